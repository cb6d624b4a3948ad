// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace rt {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb &) const = default;
};

// A component above 255 counts as 255; below 0 as 0.
Rgb colour(int red, int green, int blue);

} // namespace rt
