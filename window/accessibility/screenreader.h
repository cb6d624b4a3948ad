// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's side of the desktop's accessibility bus, where screen readers
// find it.
namespace screenreader {

// Before the application object is made: stay reachable by a screen reader
// that starts while the game is already running.
void beforeApplication();

// Tells the accessibility layer that the program's texts are Italian, and
// shows the answer box to it as its own kind of text box.
void prepare();

} // namespace screenreader
