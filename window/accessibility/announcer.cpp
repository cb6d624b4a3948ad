// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/announcer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

void Announcer::nameAnswerBox() const
{
    QStringList problem;
    for (const QLabel *label : heard_.problem)
        problem << label->text();
    const QString called = problem.join(QLatin1Char(' ')) + QStringLiteral(", Risposta");
    if (heard_.answerBox->accessibleName() != called)
        heard_.answerBox->setAccessibleName(called);
}

void Announcer::describeVerdict() const
{
    QStringList said{heard_.verdict->text()};
    for (const auto &[heading, tally] : heard_.headedTallies)
        said << heading->text() + QLatin1Char(' ') + tally->text();
    said << heard_.nextButton->toolTip();
    heard_.nextButton->setAccessibleDescription(said.join(QStringLiteral(". ")));
}

void Announcer::forgetVerdict() const { heard_.nextButton->setAccessibleDescription(QString()); }

// A screen reader reads a control as the focus comes to it and not again: it
// takes no notice of this Qt's news of a new name, and none of the focus
// coming back to the control it is on. So the box is shown to it as a new
// control, which the focus has just reached.
void Announcer::presentAnswerBoxAfresh() const
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(heard_.answerBox))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(box));
    QAccessibleEvent focus(heard_.answerBox, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
