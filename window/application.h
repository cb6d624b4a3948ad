// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/game.h"
#include "runtime/random.h"
#include "window/qtservices.h"

#include <QMainWindow>
#include <QPointer>

class QApplication;

class Tavola;

// Makes the game's windows, each one a Tavola built from its form. Making
// one lets the last one go: it is destroyed once the handler that unloaded it
// has returned.
class TavolaFactory {
public:
    TavolaFactory() = default;
    ~TavolaFactory();
    TavolaFactory(const TavolaFactory &) = delete;
    TavolaFactory &operator=(const TavolaFactory &) = delete;

    Tavola &make();
    // The window made last, until it is destroyed.
    QMainWindow *current() const { return current_; }

private:
    QPointer<QMainWindow> current_;
};

// The game in its windows: each window the game loads has its signals wired
// to the game's handlers, and the game acts on it through the window
// operations. The fields and the services are the caller's.
class TavolaGame {
public:
    TavolaGame(const drill::Services &services, drill::WindowState &state);

    drill::Game &game() { return game_; }
    // The window on show, until the next game's replaces it.
    QMainWindow *window() const { return windows_.current(); }

private:
    drill::WindowOps &load();

    drill::Game game_;
    // Goes first: a window being destroyed finds the game still there.
    TavolaFactory windows_;
};

// The game on the platform's own clock, random source, dialogs and beep.
class Program {
public:
    Program();
    void start() { game_.game().start(); }

private:
    drill::WindowState state_;
    QtClock clock_;
    rt::ClockedRandom random_;
    QtDialogs dialogs_;
    QtSystem system_;
    TavolaGame game_;
};

// What every window of the program shares, set once before the first one is
// built: the style, the fonts, the dialogs' language, what screen readers are
// told and the resting caret.
void setUpApplication(QApplication &application);
