// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picturebutton.h"

#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

PictureButton::PictureButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(false);
}

void PictureButton::setPictures(const QIcon &pictures, const QIcon &pressed)
{
    setIcon(pictures);
    pressed_ = pressed;
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (isDown() && !pressed_.isNull())
        option.icon = pressed_;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}
