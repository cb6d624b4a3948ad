// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui_tavola.h"

// What a screen reader says as the game poses a problem and judges an answer.
//
// A screen reader leaves the labels alone when their text changes, and this
// Qt has no way to announce anything else; what it does read is the control
// that takes the focus: its name, its kind and its description. So the
// control that the game moves the focus to carries what the pupil must hear
// at that moment, in names and descriptions that nobody sees (the visible
// texts and the tooltips stay as they are), and the window changes in the
// order in which a screen reader will read it.
class Announcer {
public:
    explicit Announcer(const Ui::Tavola &form) : form_(form) {}

    // The answer box's text as the game has set it.
    QString answerText() const;
    void setAnswerText(const QString &text);
    void setNextEnabled(bool enabled);
    // The focus to the answer box, called by the problem on show,
    // "3 : 4 = X : 8, Risposta".
    void focusAnswer();
    // The focus to the next-problem button, which describes the verdict and
    // the three tallies under their headings, then its tooltip.
    void focusNext();

private:
    const Ui::Tavola &form_;
    // The answer box is to be cleared once the focus has reached it.
    bool clearWhenFocused_ = false;
    // The answer box is to be read out again once it shows the new problem.
    bool readAgain_ = false;
};
