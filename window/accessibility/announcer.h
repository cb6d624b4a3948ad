// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <utility>

class QAbstractButton;
class QLabel;
class QLineEdit;

// What a screen reader says as the game poses a problem and judges an answer.
//
// A screen reader leaves the labels alone when their text changes, and this
// Qt has no way to announce anything else; what it does read is the control
// that takes the focus: its name, its kind and its description. So the
// control that the game moves the focus to carries what the pupil must hear
// at that moment, in names and descriptions that nobody sees (the visible
// texts and the tooltips stay as they are). The window calls these as it
// changes, in the order in which a screen reader will read it.
class Announcer {
public:
    // The widgets a screen reader hears of: the answer box, named after the
    // labels of the problem (in reading order), and the next-problem button,
    // which describes the verdict and each tally under its heading.
    struct Heard {
        QLineEdit *answerBox = nullptr;
        QList<const QLabel *> problem;
        QAbstractButton *nextButton = nullptr;
        const QLabel *verdict = nullptr;
        QList<std::pair<const QLabel *, const QLabel *>> headedTallies;
    };

    explicit Announcer(Heard heard) : heard_(std::move(heard)) {}

    // Names the answer box after the problem on show, "3 : 4 = X : 8, Risposta".
    void nameAnswerBox() const;
    // Has the next-problem button describe the verdict and the three tallies
    // under their headings, then its tooltip.
    void describeVerdict() const;
    // The button's description back to its tooltip alone.
    void forgetVerdict() const;
    // Has the answer box read out again, with the new problem in its name,
    // while it keeps the focus.
    void presentAnswerBoxAfresh() const;

private:
    Heard heard_;
};
