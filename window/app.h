// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/game.h"
#include "runtime/random.h"
#include "window/qtservices.h"

#include <QPointer>

class Tavola;

// The game and its one window, which it builds again for each new game.
class App final : public drill::WindowHost {
public:
    explicit App(drill::Services services);
    ~App() override;

    // Loads and shows the window, as at program start.
    void start();
    void unloadAndShow() override;

    Tavola *window() const;
    drill::Game &game() { return game_; }

private:
    void load();

    drill::Game game_;
    QPointer<Tavola> window_;
};

// The game on the platform's own clock, random source, boxes and beep.
class Program {
public:
    Program();
    void start() { app_.start(); }

private:
    QtClock clock_;
    rt::ClockedRandom random_;
    QtDialogs dialogs_;
    QtSystem system_;
    App app_;
};
