// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window must show after any event, whoever drives it: the fuzzer
// over the scripted window and the monkey over the real one check the same
// rules here.

#include "drill/game.h"

#include <QStringList>

namespace invariants {

// What the window shows at one moment, read off the real window or the
// scripted one.
struct Shown {
    QStringList terms;   // the four terms, left to right
    QStringList tallies; // right, wrong, total
    QString verdict;
    rt::Rgb back;
    bool nextEnabled = false;
    QString answer;
    QString caption;
    bool minimized = false;
};

// The first thing in `shown` that a pupil or a teacher could not rely on,
// given the game's fields and whether the problem on show has been judged;
// empty when everything holds.
QString broken(const Shown &shown, const drill::WindowState &state, bool judged);

} // namespace invariants
