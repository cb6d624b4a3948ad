// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/screenreader.h"

#include "window/accessibility/answerboxaccessible.h"

#include <QAccessible>
#include <QLocale>
#include <QtGlobal>

namespace screenreader {

void beforeApplication()
{
    // Qt reads the desktop's accessibility switch once, when the program
    // starts, and never again: a game started before the screen reader would
    // stay invisible to it for good. Staying on the accessibility bus from the
    // start costs nothing while no screen reader listens: Qt sends an event
    // only to the listeners that asked for its kind.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void prepare()
{
    // The accessibility bridge gives the default locale as the program's
    // language. Nothing on screen depends on it: numbers and times are
    // written by the game's own rules.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    static const bool installed = [] {
        QAccessible::installFactory(answerBoxAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace screenreader
