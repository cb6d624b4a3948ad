// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>

namespace pointers {
// The cartoon face, hot spot at its centre.
QCursor windowPointer();
// A small square within a square.
QCursor iconPointer();
} // namespace pointers
