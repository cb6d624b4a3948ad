// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/heldkeyguard.h"

#include "window/platform/platform.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

HeldKeyGuard::HeldKeyGuard(QObject *application) : QObject(application)
{
    application->installEventFilter(this);
    platform::watchKeyPresses();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { keys_.forgetHeld(); });
}

bool HeldKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Each key from the platform reaches its window once, before the widget
    // with the focus; what a widget passes on to its parent comes by again.
    if (!watched->isWindowType())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const int code = key->key();
    // Ctrl+M types Enter too; its key is released whatever the modifiers.
    if (code != Qt::Key_Return && code != Qt::Key_Enter && code != Qt::Key_Space && code != Qt::Key_M)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        keys_.release(code, key->isAutoRepeat(), key->timestamp());
        return false;
    }
    if (code == Qt::Key_M && !drill::typesEnter(code, key->modifiers()))
        return false;
    // The system's word on a repeat, where it has one, over Qt's.
    const bool repeat = !platform::pressedAfresh(key->nativeVirtualKey())
                             .value_or(!key->isAutoRepeat());
    if (keys_.press(code, repeat, key->timestamp()))
        return false;
    // A held space bar still types blanks into a text box.
    if (code == Qt::Key_Space)
        return qobject_cast<QAbstractButton *>(static_cast<QWindow *>(watched)->focusObject()) != nullptr;
    return true;
}
