// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/spoken.h"

#include <QAccessible>

namespace spoken {

// Turns the visible labels of the form into the accessible name of the answer box and the
// accessible description of the next-problem button. The functions keep no state, so the labels
// must hold their new texts before a call. For a new problem the box is named first and, if it
// already has the focus, read out again after that.
void nameAnswerBox(const Ui::Tavola &form)
{
    const QString problem = QStringList{form.lblNum1->text(), form.Label2->text(), form.lblNum2->text(),
                                        form.Label4->text(), form.lblNum3->text(), form.Label8->text(),
                                        form.lblNum4->text()}
                                .join(QLatin1Char(' '));
    const QString called = problem + QStringLiteral(", Risposta");
    // An unchanged name is not set again, which spares a needless change notice.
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
    // A description of its own takes the place of the tooltip Qt falls back on, so the tooltip is
    // added by hand.
    said << form.cmdNext->toolTip();
    form.cmdNext->setAccessibleDescription(said.join(QStringLiteral(". ")));
}

void readAnswerBoxAgain(const Ui::Tavola &form)
{
    if (!QAccessible::isActive())
        return;
    // Dropping the cached interface makes the focus event below create another, under a new id.
    if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.txtAnswer))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(box));
    QAccessibleEvent focus(form.txtAnswer, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void forgetVerdict(const Ui::Tavola &form) { form.cmdNext->setAccessibleDescription(QString()); }

} // namespace spoken
