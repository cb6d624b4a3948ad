// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// For the benchmark: prints CLOCK_MONOTONIC in nanoseconds as "first-paint N"
// once the main window's first paint has been flushed.
void installFirstPaintProbe(QApplication &application);
