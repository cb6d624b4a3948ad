// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Two days of the window left open, ticking every 500 ms on a fake clock that
// crosses midnight twice and is set back and forward by hours and by the
// daylight-saving hour, with end times entered, reached and answered along
// the way.

#include "fakes.h"

#include <QTest>
#include <functional>
#include <map>
#include <vector>

using drill::Label;
using fake::Rig;

namespace {

const QString longCaption = QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo");
const QString fine = QStringLiteral("Fine");

// Ticks come every 500 ms, so the tick that ends at an elapsed time is twice
// its seconds.
constexpr qint64 tickAt(int hours, int minutes, int seconds = 0)
{
    return 2 * (qint64(hours) * 3600 + minutes * 60 + seconds);
}

constexpr qint64 lastTick = tickAt(48, 0);

struct Expected {
    qint64 tick;   // the first tick at which the clock is at or past the end time
    int answer;    // to the new-game question that follows the announcement
};

struct Seen {
    qint64 tick;
    QString prompt;
    QString clockText;
};

QString elapsed(qint64 tick)
{
    const qint64 s = tick / 2;
    return QStringLiteral("%1:%2:%3%4")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'))
        .arg(tick % 2 ? QStringLiteral(".5") : QString());
}

} // namespace

class TstLongRun : public QObject {
    Q_OBJECT
private slots:
    void twoDaysLeftOpen();
};

void TstLongRun::twoDaysLeftOpen()
{
    Rig rig;
    rig.clock.set(6, 0, 0);

    // Each announcement, when it is due and how the teacher answers. An end
    // time entered when already passed, or met by a clock set forward, is due
    // at the next tick that sees a new second: within a second.
    const std::vector<Expected> expected = {
        {tickAt(1, 30), rt::MsgNo},      // 07:30, armed at 07:00
        {tickAt(2, 40), rt::MsgNo},      // 08:00 entered at 08:40 after clearing
        {tickAt(3, 30), rt::MsgNo},      // 10:00 overtaken by the clock set 2 h forward
        {tickAt(5, 0), rt::MsgNo},       // the same 10:00 ahead again after 3 h back
        {tickAt(7, 0), rt::MsgNo},       // 13:00, while minimized
        {tickAt(31, 0), rt::MsgYes},     // 13:00 again, the next day
        {tickAt(38, 0), rt::MsgNo},      // midnight, entered at 20:00
        {tickAt(44, 30), rt::MsgNo},     // 02:30
        {tickAt(45, 30), rt::MsgNo},     // 02:30 again, the clock put back an hour
        {tickAt(46, 10), rt::MsgYes},    // 03:15 skipped by the clock put forward an hour
    };
    for (const Expected &e : expected)
        rig.dialogs.messageAnswers.insert(rig.dialogs.messageAnswers.end(), {rt::MsgOk, e.answer});

    qint64 tick = 0;
    std::vector<Seen> seen;
    rig.dialogs.whileOpen = [&] {
        const fake::Box &box = rig.dialogs.shown.back();
        if (box.title == fine)
            seen.push_back({tick, box.prompt, rt::dateTimeText(rig.clock.now())});
    };
    auto enter = [&](const QString &text) {
        rig.dialogs.inputAnswers.push_back(text);
        rig.game.Form_Click();
    };
    auto setClock = [&](int h, int m, int s) { rig.clock.set(h, m, s); };
    auto timeUp = [&] { return int(rig.state.intTimeUp); };

    bool minimized = false;
    QString frozenTime; // lblTime while minimized
    auto minimize = [&] {
        minimized = true;
        frozenTime = rig.win().caption(Label::lblTime);
        rig.win().minimized = true;
        rig.game.Form_Resize();
        QCOMPARE(rig.win().title, rt::mediumTimeText(rig.clock.now()));
    };
    auto restore = [&] {
        minimized = false;
        rig.win().minimized = false;
        rig.game.Form_Resize();
        QCOMPARE(rig.win().title, longCaption);
    };

    // What happens after the tick that ends at each elapsed time. The clock
    // starts at 06:00, so with no setting it reads 06:00 plus the time elapsed.
    std::map<qint64, std::function<void()>> script = {
        {tickAt(1, 0), [&] { enter(QStringLiteral("7:30")); }},
        // A passed time entered after the announcement is not announced again.
        {tickAt(2, 0), [&] { enter(QStringLiteral("7:00")); }},
        {tickAt(2, 29), [&] { QCOMPARE(timeUp(), -1); }},
        {tickAt(2, 30), [&] { enter(QString()); }},
        {tickAt(2, 31), [&] { QCOMPARE(timeUp(), 0); }},
        {tickAt(2, 40), [&] { enter(QStringLiteral("8:00")); }},
        {tickAt(3, 0), [&] { enter(QStringLiteral("10:00")); }},
        {tickAt(3, 30), [&] { setClock(11, 30, 0); }},
        {tickAt(4, 0), [&] { setClock(9, 0, 0); }}, // from 12:00
        {tickAt(5, 10), [&] { minimize(); }},       // at 10:10
        {tickAt(6, 0, 20), [&] { setClock(12, 0, 20); }}, // daylight saving, from 11:00:20
        {tickAt(6, 0, 59), [&] { QCOMPARE(rig.win().title, QStringLiteral("11:00 AM")); }},
        {tickAt(6, 1, 0), [&] { QCOMPARE(rig.win().title, QStringLiteral("12:01 PM")); }},
        {tickAt(6, 30), [&] { enter(QStringLiteral("13:00")); }},
        {tickAt(8, 0), [&] { restore(); }},
        // 13:00 with no date stays passed until midnight, then is due again.
        {tickAt(17, 59, 59), [&] { QCOMPARE(timeUp(), -1); }},
        {tickAt(18, 0, 1), [&] { QCOMPARE(timeUp(), 0); }},
        {tickAt(31, 0, 1), [&] {
             QCOMPARE(rig.loads(), 2);
             QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
         }},
        {tickAt(33, 0), [&] { enter(QStringLiteral("13/12/2026 14:22")); }},
        {tickAt(38, 0), [&] { enter(QStringLiteral("0:00")); }},
        // Midnight counts as reached at every moment of the day: crossing it
        // changes nothing.
        {tickAt(42, 0, 1), [&] { QCOMPARE(timeUp(), -1); }},
        {tickAt(44, 0), [&] { enter(QStringLiteral("2:30")); }},
        {tickAt(45, 0), [&] { setClock(2, 0, 0); }},  // daylight saving ends, from 03:00
        {tickAt(46, 0), [&] { enter(QStringLiteral("3:15")); }},
        {tickAt(46, 10), [&] { setClock(4, 10, 0); }}, // daylight saving starts, from 03:10
        {tickAt(46, 10, 1), [&] {
             QCOMPARE(rig.loads(), 3);
             QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
         }},
    };

    for (tick = 1; tick <= lastTick; ++tick) {
        const rt::DateTime before = rig.clock.now();
        const QString titleBefore = rig.win().title;
        rig.clock.advanceMs(500);
        rig.game.Timer1_Timer();
        const rt::DateTime now = rig.clock.now();

        if (!minimized) {
            if (rig.win().caption(Label::lblTime) != rt::dateTimeText(now))
                QFAIL(qPrintable(QStringLiteral("at %1 the clock label reads \"%2\", the clock %3")
                                     .arg(elapsed(tick), rig.win().caption(Label::lblTime), rt::dateTimeText(now))));
        } else {
            // The caption moves with the minute, and only with it: a clock
            // set by whole hours leaves it on the old hour.
            const QString want = rt::minuteOf(now) != rt::minuteOf(before) ? rt::mediumTimeText(now) : titleBefore;
            if (rig.win().title != want)
                QFAIL(qPrintable(QStringLiteral("at %1 (clock %2) the minimized caption reads \"%3\", not \"%4\"")
                                     .arg(elapsed(tick), rt::dateTimeText(now), rig.win().title, want)));
            QCOMPARE(rig.win().caption(Label::lblTime), frozenTime);
        }

        if (const auto action = script.find(tick); action != script.end()) {
            action->second();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("the step at %1 failed").arg(elapsed(tick))));
        }
    }
    qInfo("simulated hours: %.1f in %lld ticks", double(lastTick) / 7200.0, lastTick);

    QStringList report;
    for (const Seen &s : seen)
        report << QStringLiteral("%1 \"%2\"").arg(elapsed(s.tick), s.prompt);
    QVERIFY2(seen.size() == expected.size(), qPrintable(QStringLiteral("announcements: ") + report.join(", ")));
    for (size_t i = 0; i < seen.size(); ++i) {
        const qint64 late = seen[i].tick - expected[i].tick;
        QVERIFY2(late >= 0 && late <= 2,
                 qPrintable(QStringLiteral("announcement %1 came at %2, due at %3")
                                .arg(i + 1)
                                .arg(elapsed(seen[i].tick), elapsed(expected[i].tick))));
        QCOMPARE(seen[i].prompt, QStringLiteral("Gioco fino alle ") + seen[i].clockText);
    }
    QCOMPARE(seen.front().prompt, QStringLiteral("Gioco fino alle 07:30:00"));
    QCOMPARE(seen[4].prompt, QStringLiteral("Gioco fino alle 13:00:00"));
    QCOMPARE(seen[5].prompt, QStringLiteral("Gioco fino alle 13:00:00"));
    QCOMPARE(rig.system.beeps, int(expected.size()));
    QVERIFY(rig.dialogs.messageAnswers.empty());
    QCOMPARE(rig.loads(), 3);
    QCOMPARE(rig.system.ends, 0);
}

QTEST_GUILESS_MAIN(TstLongRun)
#include "tst_longrun.moc"
