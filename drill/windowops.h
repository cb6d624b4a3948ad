// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/colour.h"

#include <QString>

namespace drill {

// The labels whose captions the rules write or read.
enum class Label { lblNum1, lblNum2, lblNum3, lblNum4, lblMessage, lblScore, lblScore1, lblScore2, lblTime };

// Everything the rules may do to the window, and nothing more.
class WindowOps {
public:
    virtual ~WindowOps() = default;

    virtual QString caption(Label label) const = 0;
    virtual void setCaption(Label label, const QString &text) = 0;

    virtual QString answerText() const = 0;
    virtual void setAnswerText(const QString &text) = 0;

    virtual void setNextEnabled(bool enabled) = 0;
    virtual void focusAnswer() = 0;
    virtual void focusNext() = 0;
    // After a dialog: the focus goes back to where it was in the window, so
    // that the next key typed lands there and not on the menu bar that may
    // have opened the dialog.
    virtual void focusBack() = 0;

    virtual void setBackColour(rt::Rgb colour) = 0;

    virtual QString windowCaption() const = 0;
    virtual void setWindowCaption(const QString &text) = 0;
    virtual bool isMinimized() const = 0;

    // Shows a freshly loaded window maximized; restored, it stands at its
    // fixed place. The window reports the resize that follows.
    virtual void showLoaded() = 0;
    // The window and its timer stop and vanish, and from then on the window
    // sends the game no event. Whoever made it destroys it.
    virtual void unload() = 0;
};

} // namespace drill
