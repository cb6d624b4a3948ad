// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform's own clock, dialogs, beep and end, behind the services the
// rules are written against.

#include "runtime/clock.h"
#include "runtime/services.h"

#include <functional>
#include <utility>

class QWidget;

class QtClock final : public rt::Clock {
public:
    rt::DateTime now() override;
};

// Modal dialogs over the game's window, with the platform's standard buttons.
class QtDialogs final : public rt::Dialogs {
public:
    // `owner`: the window the dialogs stand over, asked as each one opens.
    explicit QtDialogs(std::function<QWidget *()> owner) : owner_(std::move(owner)) {}
    int messageBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;

private:
    std::function<QWidget *()> owner_;
};

// Qt's own words in Italian, like the rest of the game: the dialogs' standard
// buttons and the answer box's menu. Read once, on the first call; each box
// calls it before it opens.
void useQtItalian();

class QtSystem final : public rt::System {
public:
    void beep() override;
    void end() override;
};
