// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's life: start, minimizing and restoring with the time in the
// caption, the new-game question and the game that follows, and exit, driven through the fakes: no display, no real
// clock, no user.

#include "clockrig.h"

using namespace clock_rig;

// Each test builds its own rig, so no state passes from one to the next, and time moves only when
// a test sets the clock or runs the rig. A slot with a matching _data slot runs once for each of
// its rows.
class TstLifecycle : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void restoringKeepsTheProblem();
    void newGameQuestion_data();
    void newGameQuestion();
    void exitEndsAtOnce();
    void answerYesStartsAFreshGame_data();
    void answerYesStartsAFreshGame();
    void minimizedCaptionFollowsTheMinute();
    void minimizedCaptionKeepsTheHourUntilTheMinuteMoves_data();
    void minimizedCaptionKeepsTheHourUntilTheMinuteMoves();
};

// Checks the window before any tick, then after one. The time label starts empty and is filled by
// the first tick, with the hour padded: 9:05:07 shows as 09:05:07.
void TstLifecycle::startState()
{
    Rig rig;
    fake::Window &w = rig.win();
    QCOMPARE(w.title, longCaption);
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(w.focus, fake::Window::Focus::Answer);
    QVERIFY(!w.nextEnabled);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
    QCOMPARE(int(rig.state.intTimeUp), 0);
    QCOMPARE(w.caption(Label::lblTime), QString());
    QVERIFY(rig.dialogs.shown.empty());

    rig.clock.set(9, 5, 7);
    rig.run(500);
    QCOMPARE(w.caption(Label::lblTime), QStringLiteral("09:05:07"));

    // With no end time the game runs on for ever.
    passADay(rig);
    QCOMPARE(rig.system.beeps, 0);
    QVERIFY(rig.dialogs.shown.empty());
    QCOMPARE(rig.loads(), 1);
}

void TstLifecycle::restoringKeepsTheProblem()
{
    Rig rig;
    rig.clock.set(14, 22, 5);
    // A half-typed answer, so that there is something to lose if restoring the window set a new
    // problem.
    rig.type(QStringLiteral("1"));
    const QStringList terms = rig.win().terms();
    const qint16 expected = rig.state.intExpected;
    // The log of random draws is compared as well as the terms: a problem drawn again could by
    // chance have the same terms, but it would lengthen the log.
    const QString draws = rig.random.log;

    minimize(rig);
    QCOMPARE(rig.win().title, QStringLiteral("02:22 PM"));
    restore(rig);
    QCOMPARE(rig.win().title, longCaption);

    QCOMPARE(rig.win().terms(), terms);
    QCOMPARE(rig.state.intExpected, expected);
    QCOMPARE(rig.random.log, draws);
    QCOMPARE(rig.win().answer, QStringLiteral("1"));
    QCOMPARE(rig.win().focus, fake::Window::Focus::Answer);
    QCOMPARE(rig.loads(), 1);
}

// Only No keeps the game going. Every other row, Cancel and the closed box's 0 included, must
// start a new one.
void TstLifecycle::newGameQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("newGame");
    QTest::newRow("No") << int(rt::MsgNo) << false;
    QTest::newRow("Yes") << int(rt::MsgYes) << true;
    QTest::newRow("OK") << int(rt::MsgOk) << true;
    QTest::newRow("Cancel") << 2 << true;
    QTest::newRow("closed, 0") << 0 << true;
}

void TstLifecycle::newGameQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, newGame);
    // Announced and answered No, so intTimeUp is -1 and the end time is set.
    StartedRig rig(rt::timeOfDay(15, 0, 0), QStringLiteral("14.22"));
    // At 15:00:00 the end time 14.22 is already past, so the announcement comes with this tick,
    // with no need to run up to it.
    tickNextSecond(rig);
    QCOMPARE(int(rig.state.intTimeUp), -1);
    // Leaves 3 right and 2 wrong out of 5. With the next problem open and a 4 typed, every value
    // checked below differs from that of a fresh game.
    playFive(rig);
    rig.game.cmdNext_Click();
    rig.type(QStringLiteral("4"));

    fake::Window &before = rig.win();
    const QStringList terms = before.terms();
    const qint16 expected = rig.state.intExpected;
    const rt::Rgb back = before.back;
    // The announcement has already shown boxes, so only the increase by one is checked.
    const size_t boxes = rig.dialogs.shown.size();

    // Queued before the click, because the question is asked and answered inside Next_Click.
    rig.dialogs.messageAnswers.push_back(answer);
    rig.game.Next_Click();

    QCOMPARE(rig.dialogs.shown.size(), boxes + 1);
    const fake::Box &question = rig.dialogs.shown.back();
    QCOMPARE(question.kind, fake::Box::Kind::Message);
    QCOMPARE(question.prompt, QStringLiteral("INIZIAMO UNA NUOVA GARA  ?"));
    QCOMPARE(question.title, QStringLiteral("INIZIARE NUOVA GARA"));
    QCOMPARE(question.buttons, 292);
    // Neither answer touches intTimeUp: a new game clears the end time and the tallies but leaves
    // the -1 standing.
    QCOMPARE(int(rig.state.intTimeUp), -1);

    // The window is fetched again, since a new game loads another one and `before` still refers to
    // the old.
    fake::Window &w = rig.win();
    if (!newGame) {
        QCOMPARE(rig.loads(), 1);
        QCOMPARE(w.answer, QStringLiteral("4"));
        QCOMPARE(w.terms(), terms);
        QCOMPARE(rig.state.intExpected, expected);
        QCOMPARE(w.back, back);
        QCOMPARE(tallies(w), (QStringList{"3", "2", "5"}));
        QCOMPARE(int(rig.state.intRight), 3);
        QCOMPARE(int(rig.state.intWrong), 2);
        QCOMPARE(rig.state.varEndTime, drill::EndTime(rt::timeOfDay(14, 22)));
        return;
    }
    QCOMPARE(rig.loads(), 2);
    QVERIFY(&w != &before);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(int(rig.state.intRight), 0);
    QCOMPARE(int(rig.state.intWrong), 0);
    QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
    QCOMPARE(w.title, longCaption);
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(w.answer, QString());
    QVERIFY(!w.nextEnabled);
    QCOMPARE(w.focus, fake::Window::Focus::Answer);
}

void TstLifecycle::exitEndsAtOnce()
{
    // One second short of the end time, so that the run after the exit would cross 14:22:00 and
    // announce it if ticks still had any effect.
    StartedRig rig(rt::timeOfDay(14, 21, 59), QStringLiteral("14.22"));
    const size_t boxes = rig.dialogs.shown.size();

    rig.game.cmdExit_Click();
    QCOMPARE(rig.system.ends, 1);
    QVERIFY(rig.win().unloaded);
    QCOMPARE(rig.dialogs.shown.size(), boxes);

    // The end time passes, but nothing runs any more.
    rig.run(5000);
    QCOMPARE(rig.system.beeps, 0);
    QCOMPARE(rig.dialogs.shown.size(), boxes);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:59"));
    QCOMPARE(rig.system.ends, 1);
    QCOMPARE(rig.loads(), 1);
}

void TstLifecycle::answerYesStartsAFreshGame_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::newRow("shown") << false;
    QTest::newRow("minimized") << true;
}

// The new game starts from within the tick that announces the end time, and that tick then goes
// on. intTimeUp is -1 at 14:22:00 and at 14:22:00.5, and returns to 0 only at 14:22:01.
void TstLifecycle::answerYesStartsAFreshGame()
{
    QFETCH(bool, minimized);
    StartedRig rig(rt::timeOfDay(14, 21, 59), QStringLiteral("14.22"));
    playFive(rig);
    if (minimized)
        minimize(rig);
    // OK closes the announcement, and Yes answers the new-game question that follows it.
    rig.dialogs.messageAnswers = {rt::MsgOk, rt::MsgYes};
    rig.dialogs.messageFallback = rt::MsgNo;

    rig.run(500); // 14:22:00
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(rig.loads(), 2);
    // The rest of the tick works on the window shown again.
    fake::Window &w = rig.win();
    QCOMPARE(w.caption(Label::lblTime), QStringLiteral("14:22:00"));
    // Holds for the minimized row too: the new game's window carries the long caption, not the
    // time.
    QCOMPARE(w.title, longCaption);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
    QCOMPARE(int(rig.state.intTimeUp), -1);

    rig.run(500); // 14:22:00.5: stopped by the early test
    QCOMPARE(int(rig.state.intTimeUp), -1);
    rig.run(500); // 14:22:01
    QCOMPARE(int(rig.state.intTimeUp), 0);

    // The new game has no end time, so the rest of the day must bring no second announcement and
    // no further load.
    runUntil(rig, rt::timeOfDay(23, 59, 59), 1000);
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(rig.loads(), 2);
}

void TstLifecycle::minimizedCaptionFollowsTheMinute()
{
    StartedRig rig(rt::timeOfDay(14, 21, 30));
    minimize(rig);
    QCOMPARE(rig.win().title, QStringLiteral("02:21 PM"));

    // Checked every half second, so a caption that changes before 14:22:00 or lags behind it
    // fails.
    while (rig.clock.time < rt::timeOfDay(14, 22, 0)) {
        rig.run(500);
        QCOMPARE(rig.win().title,
                 rig.clock.time < rt::timeOfDay(14, 22, 0) ? QStringLiteral("02:21 PM") : QStringLiteral("02:22 PM"));
    }
    runUntil(rig, rt::timeOfDay(15, 5, 0));
    QCOMPARE(rig.win().title, QStringLiteral("03:05 PM"));
    // The time label is not written while the window is minimized: it still shows the 14:21:30
    // from before, and catches up on the first ticks after restoring.
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:30"));

    restore(rig);
    QCOMPARE(rig.win().title, longCaption);
    rig.run(1000);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("15:05:01"));
    QCOMPARE(rig.win().title, longCaption);
}

void TstLifecycle::minimizedCaptionKeepsTheHourUntilTheMinuteMoves_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("nextMinute");
    QTest::newRow("one hour forward") << 1 << "03:22 PM";
    QTest::newRow("three hours forward") << 3 << "05:22 PM";
    QTest::newRow("two hours back") << -2 << "12:22 PM";
    QTest::newRow("twelve hours forward") << 12 << "02:22 AM";
}

// The minimized caption is rewritten when the minute changes, not when the hour alone does. With
// the clock moved from 14:21 to 17:21 it still reads 02:21 PM, and turns to 05:22 PM at 17:22:00.
void TstLifecycle::minimizedCaptionKeepsTheHourUntilTheMinuteMoves()
{
    QFETCH(int, hours);
    QFETCH(QString, nextMinute);
    StartedRig rig(rt::timeOfDay(14, 21, 30));
    minimize(rig);

    // Adding 24 keeps the remainder from going negative when the shift goes back past midnight.
    // Twelve hours forward gives 50 % 24 = 2, hence 02:22 AM.
    const int hour = (14 + hours + 24) % 24;
    rig.clock.set(hour, 21, 31);
    // Runs from second 31 to second 45, so many ticks pass without leaving minute 21.
    rig.run(14000);
    QCOMPARE(rig.clock.time, rt::timeOfDay(hour, 21, 45));
    QCOMPARE(rig.win().title, QStringLiteral("02:21 PM"));

    runUntil(rig, rt::timeOfDay(hour, 22, 0));
    QCOMPARE(rig.win().title, nextMinute);
}

// No application object is created: these tests use only the fakes and need no event loop.
QTEST_APPLESS_MAIN(TstLifecycle)
#include "tst_lifecycle.moc"
