// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/colour.h"

#include <algorithm>

namespace rt {

Rgb colour(int red, int green, int blue)
{
    return {std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
}

} // namespace rt
