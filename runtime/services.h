// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace rt {

// Answers of the message dialog: the codes the callers compare with.
enum MsgResult : int { MsgOk = 1, MsgYes = 6, MsgNo = 7 };
// Button codes: 0 is OK alone; 292 is Yes and No with the question icon and No
// as the default button.
enum MsgButtons : int { MsgOkOnly = 0, MsgYesNoQuestionNoDefault = 292 };

// Modal dialogs. Each call returns once the user has closed the dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual int messageBox(const QString &prompt, int buttons, const QString &title) = 0;
    // The text in the dialog, or empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
};

class System {
public:
    virtual ~System() = default;
    virtual void beep() = 0;
    // The program stops; no handler runs after this one returns.
    virtual void end() = 0;
};

} // namespace rt
