// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/restoredarea.h"

#include <algorithm>

namespace restoredarea {

namespace {

// Moves [start, start + length) as little as possible into [low, high);
// when it is longer, its start goes to `low`.
int fitted(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRect onScreen(const QRect &screen, const QRect &available, const QMargins &frame, int menuBarHeight)
{
    // The whole window on screen: frame, title bar and menu bar included.
    const QMargins around = frame + QMargins(0, menuBarHeight, 0, 0);
    const QRect outer = fixedArea.translated(screen.topLeft()) + around;
    const int left = fitted(outer.left(), outer.width(), available.left(), available.left() + available.width());
    const int top = fitted(outer.top(), outer.height(), available.top(), available.top() + available.height());
    return QRect(QPoint(left + around.left(), top + around.top()), fixedArea.size());
}

} // namespace restoredarea
