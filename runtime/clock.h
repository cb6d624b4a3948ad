// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/datetime.h"

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // The time of day, to the second, with no date part.
    virtual DateTime now() = 0;
};

} // namespace rt
