// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/announcer.h"

#include <QAccessible>

namespace {

void nameAnswerBox(const Ui::Tavola &form)
{
    const QString problem = QStringList{form.lblNum1->text(), form.Label2->text(), form.lblNum2->text(),
                                        form.Label4->text(), form.lblNum3->text(), form.Label8->text(),
                                        form.lblNum4->text()}
                                .join(QLatin1Char(' '));
    const QString called = problem + QStringLiteral(", Risposta");
    if (form.txtAnswer->accessibleName() != called)
        form.txtAnswer->setAccessibleName(called);
}

void describeVerdict(const Ui::Tavola &form)
{
    QStringList said{form.lblMessage->text()};
    const std::pair<QLabel *, QLabel *> tallies[] = {
        {form.Label6, form.lblScore}, {form.Label1, form.lblScore1}, {form.Label3, form.lblScore2}};
    for (const auto &[heading, tally] : tallies)
        said << heading->text() + QLatin1Char(' ') + tally->text();
    said << form.cmdNext->toolTip();
    form.cmdNext->setAccessibleDescription(said.join(QStringLiteral(". ")));
}

// Has the answer box read out again, with the new problem in its name, while
// it keeps the focus. A screen reader reads a control as the focus comes to
// it and not again: it takes no notice of this Qt's news of a new name, and
// none of the focus coming back to the control it is on. So the box is shown
// to it as a new control, which the focus has just reached.
void readAnswerBoxAgain(const Ui::Tavola &form)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.txtAnswer))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(box));
    QAccessibleEvent focus(form.txtAnswer, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace

QString Announcer::answerText() const { return clearWhenFocused_ ? QString() : form_.txtAnswer->text(); }

void Announcer::setAnswerText(const QString &text)
{
    // A new problem clears the box while the focus is still on the button. A
    // screen reader that hears of the box changing before the focus comes to
    // it takes the box as focused already and keeps quiet when the focus
    // arrives: the pupil would hear nothing of the new problem. So the box is
    // cleared once it has the focus, in the same handler: nothing is drawn in
    // between.
    if (text.isEmpty() && !form_.txtAnswer->hasFocus()) {
        clearWhenFocused_ = true;
        return;
    }
    // A new problem posed with the focus in the box (after Tab back from the
    // button, or a click on it) brings no focus to the box to be read: it is
    // read again once it has the problem.
    readAgain_ = text.isEmpty();
    clearWhenFocused_ = false;
    form_.txtAnswer->setText(text);
}

void Announcer::setNextEnabled(bool enabled)
{
    if (!enabled) {
        // A new problem is on show: the button's description goes back to
        // the tooltip alone, and the box is named after the problem before
        // the focus can move there.
        form_.cmdNext->setAccessibleDescription(QString());
        nameAnswerBox(form_);
    }
    form_.cmdNext->setEnabled(enabled);
}

void Announcer::focusAnswer()
{
    nameAnswerBox(form_);
    form_.txtAnswer->setFocus(Qt::OtherFocusReason);
    if (clearWhenFocused_) {
        clearWhenFocused_ = false;
        form_.txtAnswer->clear();
    }
    if (readAgain_) {
        readAgain_ = false;
        readAnswerBoxAgain(form_);
    }
}

void Announcer::focusNext()
{
    describeVerdict(form_);
    form_.cmdNext->setFocus(Qt::OtherFocusReason);
}
