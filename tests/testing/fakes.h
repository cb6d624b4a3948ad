// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Scripted stand-ins for the window and the platform, so the rules run
// without a display, a clock or a user.

#include "drill/game.h"
#include "runtime/keycodes.h"

#include <QStringList>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fake {

class Window : public drill::WindowOps {
public:
    std::map<drill::Label, QString> captions;
    QString answer;
    bool nextEnabled = false;
    enum class Focus { None, Answer, Next } focus = Focus::None;
    rt::Rgb back{240, 240, 240};
    QString title = QStringLiteral("Gioca con le zinfarole");
    bool minimized = false;
    bool shown = false;
    bool unloaded = false;
    std::function<void()> resized; // the game's Form_Resize, as the real window reports it

    Window()
    {
        for (auto l : {drill::Label::lblScore, drill::Label::lblScore1, drill::Label::lblScore2})
            captions[l] = QStringLiteral("0");
    }

    QString caption(drill::Label l) const override
    {
        auto it = captions.find(l);
        return it == captions.end() ? QString() : it->second;
    }
    void setCaption(drill::Label l, const QString &t) override { captions[l] = t; }
    QString answerText() const override { return answer; }
    void setAnswerText(const QString &t) override { answer = t; }
    void setNextEnabled(bool e) override { nextEnabled = e; }
    void focusAnswer() override { focus = Focus::Answer; }
    void focusNext() override { focus = Focus::Next; }
    // The focus stays on the control the game put it on: no box here moves it.
    void focusBack() override {}
    void setBackColour(rt::Rgb c) override { back = c; }
    QString windowCaption() const override { return title; }
    void setWindowCaption(const QString &t) override { title = t; }
    bool isMinimized() const override { return minimized; }
    void showLoaded() override
    {
        // Shown maximized.
        shown = true;
        minimized = false;
        if (resized)
            resized();
    }
    void unload() override { unloaded = true; }

    QStringList terms() const
    {
        return {caption(drill::Label::lblNum1), caption(drill::Label::lblNum2),
                caption(drill::Label::lblNum3), caption(drill::Label::lblNum4)};
    }
};

class Clock : public rt::Clock {
public:
    rt::DateTime time = rt::timeOfDay(9, 0, 0);
    rt::DateTime now() override { return time; }
    void set(int h, int m, int s) { time = rt::timeOfDay(h, m, s); }
    // Moves on by `ms` milliseconds of a day that wraps at midnight.
    void advanceMs(qint64 ms)
    {
        subMs_ += ms;
        const qint64 whole = subMs_ / 1000;
        subMs_ %= 1000;
        time.second = int((time.second + whole) % 86400);
    }

private:
    qint64 subMs_ = 0;
};

// Returns the queued values, then falls back on a simple sequence; logs each
// call as "r" (a value) or "S" (a reseed).
class Random : public rt::RandomSource {
public:
    std::deque<double> values;
    QString log;
    double next() override
    {
        log += QLatin1Char('r');
        if (values.empty()) {
            fallback_ = std::fmod(fallback_ + 0.6180339887, 1.0);
            return fallback_;
        }
        const double v = values.front();
        values.pop_front();
        return v;
    }
    void reseed() override { log += QLatin1Char('S'); }

    // Values that draw the problem a : b = a·k : b·k with term h hidden.
    void queueProblem(int a, int b, int k, int h)
    {
        values.push_back((a - 1 + 0.5) / 10.0);
        values.push_back((b - 1 + 0.5) / 16.0);
        values.push_back((k - 1 + 0.5) / 8.0);
        values.push_back((h + 0.5) / 4.0);
    }

private:
    double fallback_ = 0.0;
};

struct Box {
    enum class Kind { Message, Input };
    Kind kind;
    QString prompt;
    QString title;
    int buttons = 0;
    QString defaultText;
};

class Dialogs : public rt::Dialogs {
public:
    std::vector<Box> shown;
    std::deque<int> messageAnswers;    // answers for message boxes; messageFallback when empty
    std::deque<QString> inputAnswers;  // answers for input boxes; cancel when empty
    std::function<void()> whileOpen;   // runs inside every box, as a nested event would
    int messageFallback = rt::MsgOk;   // the answer once messageAnswers runs dry

    int messageBox(const QString &prompt, int buttons, const QString &title) override
    {
        shown.push_back({Box::Kind::Message, prompt, title, buttons, {}});
        if (whileOpen)
            whileOpen();
        if (messageAnswers.empty())
            return messageFallback;
        const int a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        shown.push_back({Box::Kind::Input, prompt, title, 0, def});
        if (whileOpen)
            whileOpen();
        if (inputAnswers.empty())
            return QString();
        const QString a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
};

class System : public rt::System {
public:
    int beeps = 0;
    int ends = 0;
    std::function<void()> onBeep; // runs as the beep sounds, e.g. to let the clock move on
    void beep() override
    {
        ++beeps;
        if (onBeep)
            onBeep();
    }
    void end() override { ++ends; }
};

// A whole game over fakes, started as the program starts.
struct Rig {
    Clock clock;
    Random random;
    Dialogs dialogs;
    System system;
    // The game's fields, which a scenario may set as a long lesson would have
    // left them.
    drill::WindowState state;
    rt::RandomSource &problems; // `random`, unless the rig was given another source
    // Every window the game has loaded, the one on show last.
    std::vector<std::unique_ptr<Window>> windows;
    drill::Game game{drill::Services{clock, problems, dialogs, system}, state, [this]() -> drill::WindowOps & {
        windows.push_back(std::make_unique<Window>());
        windows.back()->resized = [this] { game.Form_Resize(); };
        return *windows.back();
    }};

    explicit Rig(bool startNow = true) : Rig(random, startNow) {}
    explicit Rig(rt::RandomSource &source, bool startNow = true) : problems(source)
    {
        if (startNow)
            game.start();
    }
    Window &win() { return *windows.back(); }
    int loads() const { return int(windows.size()); }

    void type(const QString &text)
    {
        for (QChar ch : text) {
            qint16 key = qint16(ch.unicode());
            game.txtAnswer_KeyPress(key);
            if (key != rt::key::cancelled && key != rt::key::enter) {
                if (key == rt::key::backspace)
                    win().answer.chop(1);
                else if (win().answer.size() < 4)
                    win().answer += QChar(char16_t(key));
            }
        }
    }
    void enter()
    {
        qint16 key = rt::key::enter;
        game.txtAnswer_KeyPress(key);
    }
    // One tick every 500 ms for `ms` milliseconds of the clock.
    void run(qint64 ms)
    {
        for (qint64 t = 0; t < ms; t += 500) {
            clock.advanceMs(500);
            game.Timer1_Timer();
        }
    }
};

} // namespace fake
