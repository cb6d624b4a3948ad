// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform.h"

#include <QApplication>
#include <QFont>

namespace platform {

void substituteFonts()
{
    // Metric-compatible faces that Debian ships stand in for the design's.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void forbidMoving(QWidget *) {}

void beep() { QApplication::beep(); }

} // namespace platform
