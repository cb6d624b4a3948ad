// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QObject;
class QString;

// The answer box as screen readers see it: an editable line of text whose
// whole text is one run of attributes, in Italian. Qt's own line edit hands
// out runs of no length, and a screen reader that reads a line run by run
// then drops its last character ("4" for "49").
QAccessibleInterface *answerBoxAccessible(const QString &className, QObject *object);
