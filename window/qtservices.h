// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform's own clock, boxes, beep and end, behind the services the
// rules are written against.

#include "runtime/clock.h"
#include "runtime/services.h"

#include <functional>

class QWidget;

class QtClock final : public rt::Clock {
public:
    rt::DateTime now() override;
};

// Modal boxes over the game's window, with the platform's standard buttons.
class QtDialogs final : public rt::Dialogs {
public:
    std::function<QWidget *()> parent;
    int messageBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
};

class QtSystem final : public rt::System {
public:
    void beep() override;
    void end() override;
};
