// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui_tavola.h"

// What a screen reader says when a control of the window takes the focus.
//
// A screen reader leaves the labels alone when their text changes, and this
// Qt has no way to announce anything else; what it does read is the control
// that takes the focus: its name, its kind and its description. So the
// control that the game moves the focus to carries what the pupil must hear
// at that moment, in names and descriptions that nobody sees: the visible
// texts and the tooltips stay as they are.
namespace spoken {

// The answer box is called by the problem on show, "3 : 4 = X : 8, Risposta",
// before it takes the focus for a new problem.
void nameAnswerBox(const Ui::Tavola &form);

// The next-problem button describes the verdict and the three tallies under
// their headings, then its tooltip, before it takes the focus after judging.
void describeVerdict(const Ui::Tavola &form);

// Has the answer box read out again, with the new problem in its name, while
// it keeps the focus. A screen reader reads a control as the focus comes to
// it and not again: it takes no notice of this Qt's news of a new name, and
// none of the focus coming back to the control it is on. So the box is shown
// to it as a new control, which the focus has just reached.
void readAnswerBoxAgain(const Ui::Tavola &form);

// Back to the tooltip alone, once the button is disabled for a new problem.
void forgetVerdict(const Ui::Tavola &form);

} // namespace spoken
