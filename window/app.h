// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/game.h"
#include "runtime/random.h"

#include <QPointer>
#include <QTranslator>
#include <memory>

class QApplication;
class QWidget;
class Tavola;

class QtClock final : public rt::Clock {
public:
    rt::DateTime now() override;
};

// Modal boxes over the game's window, with the platform's standard buttons.
class QtDialogs final : public rt::Dialogs {
public:
    std::function<QWidget *()> parent;
    int messageBox(const QString &prompt, int buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
};

class QtSystem final : public rt::System {
public:
    std::function<void()> beforeEnd;
    void beep() override;
    void end() override;
};

// The game and its one window, which it builds again for each new game.
class App final : public drill::WindowHost {
public:
    // Style, fonts and translations shared by every window.
    static void prepare(QApplication &application);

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
