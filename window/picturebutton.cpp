// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picturebutton.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

// Return or keypad Enter without Alt or Ctrl: the key that activates the
// button with the focus.
bool activatesButton(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        && !(key.modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

} // namespace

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

bool PictureButton::event(QEvent *event)
{
    // Qt's buttons answer their access key with an animated press that
    // clicks a tenth of a second later. Meanwhile the keys typed after it
    // went to the problem about to be replaced, and were lost with it, and
    // an Enter pressed in between clicked once more. Like Enter, the space
    // bar and the mouse, the access key clicks at once.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        if (isEnabled())
            click();
        return true;
    }
    return QToolButton::event(event);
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
    // A held Enter comes here once: HeldKeyGuard drops its repeats.
    if (activatesButton(*event)) {
        click();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}
