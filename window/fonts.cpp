// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fonts.h"

#include "window/platform/platform.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

// Fills Qt's substitution table, sets widgets directly to installed substitutes, and draws their
// texts once in advance. The steps build on each other: askForInstalledFonts reads the table
// substituteFonts fills, and warmFonts draws with whatever font each widget has by then.
void substituteFonts()
{
    for (const auto &[font, standIn] : platform::fontStandIns())
        QFont::insertSubstitution(font, standIn);
}

void askForInstalledFonts(const QList<QWidget *> &widgets)
{
    const QStringList installed = QFontDatabase::families();
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        const QString family = font.families().value(0, font.family());
        const QStringList substitutes = QFont::substitutes(family);
        // A widget keeps its font if that is installed, has no substitute, or its first substitute
        // is missing too.
        if (substitutes.isEmpty() || installed.contains(family, Qt::CaseInsensitive)
            || !installed.contains(substitutes.first(), Qt::CaseInsensitive))
            continue;
        font.setFamilies(substitutes);
        widget->setFont(font);
    }
}

void warmFonts(const QWidget &screenOf, const QList<QWidget *> &widgets)
{
    // Sized like the screen's, the scratch fonts are the ones the paint uses.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Dots per inch become dots per metre: 96 / 0.0254 rounds to 3780.
    scratch.setDotsPerMeterX(qRound(screenOf.logicalDpiX() / 0.0254));
    scratch.setDotsPerMeterY(qRound(screenOf.logicalDpiY() / 0.0254));
    scratch.setDevicePixelRatio(screenOf.devicePixelRatioF());
    QPainter painter(&scratch);
    for (QWidget *widget : widgets) {
        QString text;
        if (auto *shown = qobject_cast<QLabel *>(widget))
            text = shown->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        // Hidden widgets and those without text would load fonts for nothing.
        if (text.isEmpty() || widget->isHidden())
            continue;
        painter.setFont(widget->font());
        // The image is discarded; only the loading this drawing causes matters.
        painter.drawText(0, 0, text);
    }
}
