// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/program.h"

#include "window/tavola.h"
#include "window/warmandtrim.h"

#include <QDateTime>
#include <chrono>

TavolaFactory::~TavolaFactory() { delete current_; }

drill::WindowOps &TavolaFactory::make(drill::Game &game)
{
    if (QMainWindow *old = current_) {
        // The old window may be the one whose handler is running right now.
        old->deleteLater();
        trimMemoryAfter(old);
    }
    auto *window = new Tavola(game);
    current_ = window;
    return *window;
}

Program::Program()
    : random_([] {
          return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
      }),
      game_(drill::Services{clock_, random_, dialogs_, system_},
            [this]() -> drill::WindowOps & { return windows_.make(game_); })
{
    dialogs_.parent = [this]() -> QWidget * { return windows_.current(); };
}
