// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the suites of the window's life and of the end time share: a game
// started at a time of day, with an end time entered or not, and the steps
// the teacher and the clock take on it.

#include "fakes.h"

#include <QTest>
#include <QTime>
#include <algorithm>
#include <optional>

Q_DECLARE_METATYPE(drill::EndTime)

namespace rt {
// Found through argument-dependent lookup (rt::DateTime is one of the
// variant's types), so a failing comparison shows the raw value rather than a
// text made by the code under test.
inline char *toString(const drill::EndTime &e)
{
    if (const auto *t = std::get_if<DateTime>(&e))
        return QTest::toString(QStringLiteral("{day %1, second %2}").arg(t->day).arg(t->second));
    return QTest::toString(QStringLiteral("text \"%1\"").arg(std::get<QString>(e)));
}
} // namespace rt

namespace clock_rig {

using drill::Label;
using fake::Rig;

inline const QString longCaption = QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo");

inline rt::DateTime at(const QTime &t) { return rt::timeOfDay(t.hour(), t.minute(), t.second()); }

inline rt::DateTime onDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    const auto value = rt::dateTime(year, month, day, hour, minute, second);
    if (!value)
        qFatal("test fixture %d-%d-%d is not a valid date", year, month, day);
    return *value;
}

// The teacher clicks the window and types `text` into the entry box.
inline void enterEndTime(Rig &rig, const QString &text)
{
    rig.dialogs.inputAnswers.push_back(text);
    rig.game.Form_Click();
}

inline int announcements(const Rig &rig)
{
    return int(std::count_if(rig.dialogs.shown.begin(), rig.dialogs.shown.end(),
                             [](const fake::Box &b) { return b.title == QStringLiteral("Fine"); }));
}

inline QString lastAnnouncement(const Rig &rig)
{
    for (auto it = rig.dialogs.shown.rbegin(); it != rig.dialogs.shown.rend(); ++it)
        if (it->title == QStringLiteral("Fine"))
            return it->prompt;
    return QString();
}

// A tick in a new second of the clock, so the early test lets it through.
inline void tickNextSecond(Rig &rig)
{
    rig.clock.advanceMs(1000);
    rig.game.Timer1_Timer();
}

// Ticks every `stepMs` up to the first tick at `target`, crossing midnight if
// need be. A step of a whole second makes every tick get past the early test.
inline void runUntil(Rig &rig, const rt::DateTime &target, int stepMs = 500)
{
    for (int guard = 0; guard <= 2 * 86400 + 2; ++guard) {
        rig.clock.advanceMs(stepMs);
        rig.game.Timer1_Timer();
        if (rig.clock.time == target)
            return;
    }
    qFatal("the clock never reached the target");
}

// A whole day in coarse ticks: each passes the early test, and an end time is
// met at the first tick at or after it, so for end times clear of the last
// few seconds before midnight the announcements are those of 500 ms ticks.
inline void passADay(Rig &rig)
{
    const int stepMs = 5000;
    for (int elapsed = 0; elapsed < 86400 * 1000; elapsed += stepMs) {
        rig.clock.advanceMs(stepMs);
        rig.game.Timer1_Timer();
    }
}

inline void minimize(Rig &rig)
{
    rig.win().minimized = true;
    rig.game.Form_Resize();
}

inline void restore(Rig &rig)
{
    rig.win().minimized = false;
    rig.game.Form_Resize();
}

// Answers three problems right and two wrong.
inline void playFive(Rig &rig)
{
    for (bool right : {true, false, true, true, false}) {
        rig.game.cmdNext_Click();
        rig.win().answer = QString::number(rig.state.intExpected + (right ? 0 : 1));
        rig.enter();
    }
}

inline QStringList tallies(fake::Window &w)
{
    return {w.caption(Label::lblScore), w.caption(Label::lblScore1), w.caption(Label::lblScore2)};
}

// A game started at `time`, its clock ticked once, and `endTime` entered
// when given. The new-game question is answered No unless a test queues
// other answers.
struct StartedRig : Rig {
    explicit StartedRig(const rt::DateTime &time, const std::optional<QString> &endTime = std::nullopt)
    {
        dialogs.messageFallback = rt::MsgNo;
        clock.time = time;
        run(500);
        if (endTime)
            enterEndTime(*this, *endTime);
    }
};

} // namespace clock_rig
