// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QObject;

// The program stays small over a lesson: a new game's window is built while
// the old one still stands, and the heap would keep that peak for good.
// Gives the heap's free pages back once `old` has been destroyed.
void trimMemoryAfter(QObject *old);
