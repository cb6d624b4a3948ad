// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/keyboard.h"

#include <QObject>

// A held key counts once. Only a fresh press of Enter (or Ctrl+M) reaches the
// program's windows, and of the space bar while a button has the focus: the
// repeats of a held one are dropped here, and only here, whether or not the
// platform marks them, so holding Enter neither judges an empty box after a
// new problem, nor answers the next dialog with its default button.
class HeldKeyGuard final : public QObject {
public:
    // Watches every key of the application from now on.
    explicit HeldKeyGuard(QObject *application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    drill::HeldKeys keys_;
};
