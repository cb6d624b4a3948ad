// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/clock.h"
#include "runtime/random.h"
#include "runtime/services.h"

namespace drill {

// What the rules use of the platform besides the window: its clock, a random
// source, its dialogs, its beep and its end. Whoever runs the game plugs them
// in: the program the platform's own, the tests scripted ones.
struct Services {
    rt::Clock &clock;
    rt::RandomSource &random;
    rt::Dialogs &dialogs;
    rt::System &system;
};

} // namespace drill
