// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

// Where the restored window stands: geometry alone, no widget. The window's
// fixed place and size are those of its client area, the part below the
// menu bar, in pixels at 96 dpi; Qt's device-independent pixels carry them
// to screens of any scale factor.
namespace restoredarea {

// The client area's fixed place and size, from the screen's top-left corner.
inline constexpr QRect fixedArea{136, 88, 722, 554};

// The restored client area on the screen `screen`, whose available area
// (without panels) is `available`, for a window whose frame adds `frame`
// around it and whose menu bar, above the client area, is `menuBarHeight`
// high. The fixed place, measured from the screen's top-left corner, where
// the whole window fits in the available area; otherwise the nearest place
// where it does, and where it cannot fit at all, one that keeps its title bar
// and its left edge on the screen.
QRect onScreen(const QRect &screen, const QRect &available, const QMargins &frame, int menuBarHeight);

} // namespace restoredarea
