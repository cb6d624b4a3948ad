// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>

// The window's own mouse cursors, drawn for a screen of `ratio` device pixels to
// each device-independent one: on a denser screen they are drawn at twice the
// size rather than enlarged, and keep their size to the eye.
namespace cursors {
// The cartoon face, hot spot at its centre.
QCursor windowCursor(qreal ratio);
// A small square within a square, hot spot at its centre.
QCursor squaresCursor(qreal ratio);
} // namespace cursors
