#pragma once

#include <QCursor>

namespace pointers {
// The cartoon face, hot spot at its centre.
QCursor windowPointer();
// A small square within a square.
QCursor iconPointer();
} // namespace pointers
