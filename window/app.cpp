// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/app.h"

#include "window/platform.h"
#include "window/tavola.h"
#include "window/warmandtrim.h"

#include <QDateTime>
#include <chrono>

// Joins the game to its window and replaces that window for a new game. The game is attached to a
// window before its load handler runs, and detached before that window is unloaded or deleted.
// Program supplies the services, and its hooks ask for the window at the time of the call, so they
// follow each replacement.
App::App(drill::Services services) : game_(services, *this) {}

App::~App()
{
    game_.attach(nullptr);
    delete window_;
}

Tavola *App::window() const { return window_; }

void App::start() { load(); }

void App::load()
{
    window_ = new Tavola(game_);
    game_.attach(window_);
    game_.Form_Load();
    // Set before maximizing, this is the place and size the window returns to when restored.
    window_->setGeometry(QRect(Tavola::restoredPlace, QSize(722, 554)));
    platform::forbidMoving(window_);
    window_->showMaximized();
    game_.Form_Activate();
}

void App::unloadAndShow()
{
    game_.attach(nullptr);
    if (Tavola *old = window_) {
        old->unload();
        // The old window may be the one whose handler is running right now.
        old->deleteLater();
        trimMemoryAfter(old);
    }
    // The old window still exists here, as deleteLater waits for the event loop; load simply
    // points window_ at the new one.
    load();
}

Program::Program()
    : random_([] {
          return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
      }),
      app_(drill::Services{clock_, random_, dialogs_, system_})
{
    dialogs_.parent = [this]() -> QWidget * { return app_.window(); };
    system_.beforeEnd = [this] {
        // Null until start has built a window.
        if (Tavola *window = app_.window())
            window->unload();
    };
}
