// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's life (load, resize, new game, exit) and the clock with its end
// time, driven through the fakes: no display, no real clock, no user.

#include "fakes.h"

#include <QTest>
#include <QTime>
#include <algorithm>

using drill::Label;
using fake::Rig;

// Registers the variant with Qt's meta-type system. Without it the test tables could not have a
// drill::EndTime column, nor could QFETCH read one back.
Q_DECLARE_METATYPE(drill::EndTime)

namespace rt {
// Found through argument-dependent lookup (rt::DateTime is one of the
// variant's types), so a failing comparison shows the raw value rather than a
// text made by the code under test.
char *toString(const drill::EndTime &e)
{
    // get_if gives null when the variant holds text, so the get below is reached only for the
    // QString alternative. The braces and quotes keep the two kinds apart in a failure message,
    // even for empty or blank text.
    if (const auto *t = std::get_if<DateTime>(&e))
        return QTest::toString(QStringLiteral("{day %1, second %2}").arg(t->day).arg(t->second));
    return QTest::toString(QStringLiteral("text \"%1\"").arg(std::get<QString>(e)));
}
} // namespace rt

namespace {

// Spelled out here instead of taken from the game's own texts, so a changed caption in the game
// makes these tests fail.
const QString longCaption = QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo");

// A bare time of day, the form the fake clock runs on. Milliseconds of the QTime are dropped.
rt::DateTime at(const QTime &t) { return rt::timeOfDay(t.hour(), t.minute(), t.second()); }

rt::DateTime onDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The conversion can fail, for example for 30 February. That would be a mistake in the test
    // itself, so the program stops at once instead of comparing against a made-up date.
    const auto value = rt::dateTime(year, month, day, hour, minute, second);
    if (!value)
        qFatal("test fixture %d-%d-%d is not a valid date", year, month, day);
    return *value;
}

// The teacher clicks the window and types `text` into the entry box.
void enterEndTime(Rig &rig, const QString &text)
{
    // The answer has to be queued before the click, because Form_Click opens the box and has dealt
    // with its answer by the time it returns.
    rig.dialogs.inputAnswers.push_back(text);
    rig.game.Form_Click();
}

// Counts end-of-game messages by their title. The new-game question that follows each one has
// another title, so one announcement that opens two boxes still counts as one.
int announcements(const Rig &rig)
{
    return int(std::count_if(rig.dialogs.shown.begin(), rig.dialogs.shown.end(),
                             [](const fake::Box &b) { return b.title == QStringLiteral("Fine"); }));
}

QString lastAnnouncement(const Rig &rig)
{
    // Searched from the back, because later boxes, at least the new-game question, lie on top of
    // the announcement. With no announcement the result is a null string, which fails a comparison
    // with any expected message.
    for (auto it = rig.dialogs.shown.rbegin(); it != rig.dialogs.shown.rend(); ++it)
        if (it->title == QStringLiteral("Fine"))
            return it->prompt;
    return QString();
}

// A tick in a new second of the clock, so the early test lets it through.
void tickNextSecond(Rig &rig)
{
    rig.clock.advanceMs(1000);
    rig.game.Timer1_Timer();
}

// Ticks every `stepMs` up to the first tick at `target`, crossing midnight if
// need be. A step of a whole second makes every tick get past the early test.
void runUntil(Rig &rig, const rt::DateTime &target, int stepMs = 500)
{
    // The bound turns a target that is never met into a failure instead of an endless loop. A day
    // is 172800 ticks of 500 ms, so 172803 passes cover a full turn of the clock. The target must
    // be a bare time of day, since the clock wraps to 0:00:00 at midnight and never carries a
    // date.
    for (int guard = 0; guard <= 2 * 86400 + 2; ++guard) {
        rig.clock.advanceMs(stepMs);
        rig.game.Timer1_Timer();
        // Checked after the tick, so on return the game has already handled the target second. The
        // clock's time holds whole seconds: 14:22:00.0 and 14:22:00.5 both equal 14:22:00, and the
        // first of them ends the loop.
        if (rig.clock.time == target)
            return;
    }
    qFatal("the clock never reached the target");
}

// A whole day in coarse ticks: each passes the early test, and an end time is
// met at the first tick at or after it, so for end times clear of the last
// few seconds before midnight the announcements are those of 500 ms ticks.
void passADay(Rig &rig)
{
    const int stepMs = 5000;
    // 86400000 ms in steps of 5000 make 17280 ticks, after which the clock stands at the time of
    // day it started from. The product still fits an int.
    for (int elapsed = 0; elapsed < 86400 * 1000; elapsed += stepMs) {
        rig.clock.advanceMs(stepMs);
        rig.game.Timer1_Timer();
    }
}

void minimize(Rig &rig)
{
    // Form_Resize gets no argument, so the window's state must be changed before the call; the
    // handler then acts as if the user had just minimized the window.
    rig.win().minimized = true;
    rig.game.Form_Resize();
}

void restore(Rig &rig)
{
    rig.win().minimized = false;
    rig.game.Form_Resize();
}

// Answers three problems right and two wrong.
void playFive(Rig &rig)
{
    // Gives tallies of 3 right, 2 wrong and 5 in total when started from zero. The expected answer
    // is read only after cmdNext_Click, which deals a new problem; read earlier, it would belong
    // to the previous one. Adding 1 to it is enough to be wrong.
    for (bool right : {true, false, true, true, false}) {
        rig.game.cmdNext_Click();
        rig.win().answer = QString::number(rig.game.state().intExpected + (right ? 0 : 1));
        rig.enter();
    }
}

QStringList tallies(fake::Window &w)
{
    // The order is right, wrong, total, so after playFive on a fresh game the list reads 3, 2, 5.
    return {w.caption(Label::lblScore), w.caption(Label::lblScore1), w.caption(Label::lblScore2)};
}

} // namespace

// Each test builds its own Rig, so no clock, queued answer or game state passes from one test or
// data row to the next. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row.
class TstClock : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void restoringKeepsTheProblem();
    void newGameQuestion_data();
    void newGameQuestion();
    void exitEndsAtOnce();
    void endTimeEntry_data();
    void endTimeEntry();
    void confirmingTheDefaultKeepsTheEndTime_data();
    void confirmingTheDefaultKeepsTheEndTime();
    void earlyTest_data();
    void earlyTest();
    void announcementAtTheEndTime();
    void whenEndTimesAreAnnounced_data();
    void whenEndTimesAreAnnounced();
    void afterAnswerNo_data();
    void afterAnswerNo();
    void clearingLetsAPassedTimeBeAnnounced_data();
    void clearingLetsAPassedTimeBeAnnounced();
    void answerYesStartsAFreshGame_data();
    void answerYesStartsAFreshGame();
    void announcedAgainTheNextDay();
    void noAnnouncementOnTopOfABox_data();
    void noAnnouncementOnTopOfABox();
    void minimizedCaptionFollowsTheMinute();
    void minimizedCaptionKeepsTheHourUntilTheMinuteMoves_data();
    void minimizedCaptionKeepsTheHourUntilTheMinuteMoves();
    void minimizedWindowStillAnnounces();
};

void TstClock::startState()
{
    Rig rig;
    fake::Window &w = rig.win();
    QCOMPARE(w.title, longCaption);
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(w.focus, fake::Window::Focus::Answer);
    QVERIFY(!w.nextEnabled);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(rig.game.state().varEndTime, drill::EndTime(QString()));
    QCOMPARE(int(rig.game.state().intTimeUp), 0);
    // The time label stays empty until the first tick writes it.
    QCOMPARE(w.caption(Label::lblTime), QString());
    QVERIFY(rig.dialogs.shown.empty());

    // Half a second after 9:05:07 is still the same second, so the first tick shows 09:05:07, with
    // leading zeros.
    rig.clock.set(9, 5, 7);
    rig.run(500);
    QCOMPARE(w.caption(Label::lblTime), QStringLiteral("09:05:07"));

    // With no end time the game runs on for ever.
    passADay(rig);
    QCOMPARE(rig.system.beeps, 0);
    QVERIFY(rig.dialogs.shown.empty());
    QCOMPARE(rig.loads(), 1);
}

void TstClock::restoringKeepsTheProblem()
{
    Rig rig;
    rig.clock.set(14, 22, 5);
    rig.type(QStringLiteral("1"));
    const QStringList terms = rig.win().terms();
    const qint16 expected = rig.game.state().intExpected;
    // The log of random draws is the strictest sign that no problem was dealt: equal terms could
    // also come from a new problem that happens to be the same, but a longer log could not.
    const QString draws = rig.random.log;

    minimize(rig);
    // The caption of the minimized window uses the twelve-hour clock, while lblTime uses
    // twenty-four hours.
    QCOMPARE(rig.win().title, QStringLiteral("02:22 PM"));
    restore(rig);
    QCOMPARE(rig.win().title, longCaption);

    QCOMPARE(rig.win().terms(), terms);
    QCOMPARE(rig.game.state().intExpected, expected);
    QCOMPARE(rig.random.log, draws);
    QCOMPARE(rig.win().answer, QStringLiteral("1"));
    QCOMPARE(rig.win().focus, fake::Window::Focus::Answer);
    QCOMPARE(rig.loads(), 1);
}

void TstClock::newGameQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("newGame");
    // Only No keeps the game. The rows for OK, 2 and 0 pin down that the answer is compared with
    // No and not with Yes, so any other way out of the box starts a new game.
    QTest::newRow("No") << int(rt::MsgNo) << false;
    QTest::newRow("Yes") << int(rt::MsgYes) << true;
    QTest::newRow("OK") << int(rt::MsgOk) << true;
    QTest::newRow("Cancel") << 2 << true;
    QTest::newRow("closed, 0") << 0 << true;
}

void TstClock::newGameQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, newGame);
    Rig rig;
    // The fallback answers message boxes for which nothing is queued. Here it serves both the
    // announcement and the question after it, which leaves the game running with its end time set.
    rig.dialogs.messageFallback = rt::MsgNo;
    // Announced and answered No, so intTimeUp is -1 and the end time is set.
    rig.clock.set(15, 0, 0);
    enterEndTime(rig, QStringLiteral("14.22"));
    tickNextSecond(rig);
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
    playFive(rig);
    // A sixth problem is opened and partly answered, so that the test can see whether the question
    // disturbs a problem under way. It is not counted until Enter, hence the total of 5 below.
    rig.game.cmdNext_Click();
    rig.type(QStringLiteral("4"));

    fake::Window &before = rig.win();
    const QStringList terms = before.terms();
    const qint16 expected = rig.game.state().intExpected;
    const rt::Rgb back = before.back;
    const size_t boxes = rig.dialogs.shown.size();

    rig.dialogs.messageAnswers.push_back(answer);
    rig.game.Next_Click();

    QCOMPARE(rig.dialogs.shown.size(), boxes + 1);
    const fake::Box &question = rig.dialogs.shown.back();
    QCOMPARE(question.kind, QStringLiteral("msg"));
    QCOMPARE(question.prompt, QStringLiteral("INIZIAMO UNA NUOVA GARA  ?"));
    QCOMPARE(question.title, QStringLiteral("INIZIARE NUOVA GARA"));
    QCOMPARE(question.buttons, 292);
    // The mark survives either answer: -1 means the end time has been announced, and a new game
    // clears the end time but not this mark. Only a later tick sets it back to 0.
    QCOMPARE(int(rig.game.state().intTimeUp), -1);

    fake::Window &w = rig.win();
    if (!newGame) {
        QCOMPARE(rig.loads(), 1);
        QCOMPARE(w.answer, QStringLiteral("4"));
        QCOMPARE(w.terms(), terms);
        QCOMPARE(rig.game.state().intExpected, expected);
        QCOMPARE(w.back, back);
        QCOMPARE(tallies(w), (QStringList{"3", "2", "5"}));
        QCOMPARE(int(rig.game.state().intRight), 3);
        QCOMPARE(int(rig.game.state().intWrong), 2);
        QCOMPARE(rig.game.state().varEndTime, drill::EndTime(rt::timeOfDay(14, 22)));
        return;
    }
    QCOMPARE(rig.loads(), 2);
    // A new game shows another window object, so a reference taken before the question no longer
    // means the window on show. Tests must ask rig.win() again after any step that may start a
    // game.
    QVERIFY(&w != &before);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(int(rig.game.state().intRight), 0);
    QCOMPARE(int(rig.game.state().intWrong), 0);
    QCOMPARE(rig.game.state().varEndTime, drill::EndTime(QString()));
    QCOMPARE(w.title, longCaption);
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(w.answer, QString());
    QVERIFY(!w.nextEnabled);
    QCOMPARE(w.focus, fake::Window::Focus::Answer);
}

void TstClock::exitEndsAtOnce()
{
    Rig rig;
    rig.clock.set(14, 21, 59);
    rig.run(500);
    // The clock stands at 14:21:59.5, so the end time is half a second ahead, and the 5 seconds
    // run after the exit would announce it if ticks still had any effect.
    enterEndTime(rig, QStringLiteral("14.22"));
    const size_t boxes = rig.dialogs.shown.size();

    rig.game.cmdExit_Click();
    QCOMPARE(rig.system.ends, 1);
    QVERIFY(rig.game.ended());
    QCOMPARE(rig.dialogs.shown.size(), boxes);

    // The end time passes, but nothing runs any more.
    rig.run(5000);
    QCOMPARE(rig.system.beeps, 0);
    QCOMPARE(rig.dialogs.shown.size(), boxes);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:59"));
    QCOMPARE(rig.system.ends, 1);
    QCOMPARE(rig.loads(), 1);
}

void TstClock::endTimeEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<drill::EndTime>("endTime");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("nextDefault");
    // An empty entry clears the end time without a complaint, so the next box opens with an empty
    // default.
    QTest::newRow("cancel or empty") << "" << drill::EndTime(QString()) << false << "";
    QTest::newRow("the example 14.22") << "14.22" << drill::EndTime(rt::timeOfDay(14, 22)) << false << "14:22:00";
    // A date without a time means its midnight, and the default then shows both parts. A bare time
    // such as 14.22 comes back as 14:22:00 with no date.
    QTest::newRow("a date") << "25/12/2024" << drill::EndTime(onDate(2024, 12, 25)) << false
                            << "25/12/2024 00:00:00";
    QTest::newRow("a date and a time") << "25/12/2024 7.05" << drill::EndTime(onDate(2024, 12, 25, 7, 5))
                                       << false << "25/12/2024 07:05:00";
    // A rejected entry is still stored, as text, and offered again as the next default for
    // correction. It also replaces an end time set before. Blanks take this path because the entry
    // is not trimmed before it is tested for emptiness.
    QTest::newRow("a word") << "parola" << drill::EndTime(QStringLiteral("parola")) << true << "parola";
    QTest::newRow("blanks are not empty") << "   " << drill::EndTime(QStringLiteral("   ")) << true << "   ";
}

void TstClock::endTimeEntry()
{
    QFETCH(QString, entry);
    QFETCH(drill::EndTime, endTime);
    QFETCH(bool, rejected);
    QFETCH(QString, nextDefault);
    Rig rig;
    rig.clock.set(10, 0, 0);
    rig.run(500);
    const QStringList terms = rig.win().terms();

    enterEndTime(rig, entry);
    QCOMPARE(rig.dialogs.shown.size(), size_t(rejected ? 2 : 1));
    const fake::Box &box = rig.dialogs.shown.front();
    QCOMPARE(box.kind, QStringLiteral("input"));
    QCOMPARE(box.prompt, QStringLiteral("Immettere l'orario di fine  gioco"));
    QCOMPARE(box.title, QStringLiteral("Il gioco termina alle ore"));
    QCOMPARE(box.defaultText, QString());
    if (rejected) {
        const fake::Box &message = rig.dialogs.shown.back();
        QCOMPARE(message.kind, QStringLiteral("msg"));
        QCOMPARE(message.prompt, QStringLiteral("L'orario immesso non è valido."));
        QCOMPARE(message.title, QStringLiteral("Orario di esempio  14.22"));
        QCOMPARE(message.buttons, 0);
    }
    QCOMPARE(rig.game.state().varEndTime, endTime);
    QCOMPARE(int(rig.game.state().intTimeUp), 0);
    QCOMPARE(rig.win().terms(), terms);

    // The second click is there only for the default text its box opens with, which is made from
    // the end time just stored.
    rig.game.Form_Click();
    QCOMPARE(rig.dialogs.shown.back().kind, QStringLiteral("input"));
    QCOMPARE(rig.dialogs.shown.back().defaultText, nextDefault);
}

void TstClock::confirmingTheDefaultKeepsTheEndTime_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a time") << "14.22";
    QTest::newRow("midnight") << "0.00";
    QTest::newRow("with seconds") << "23:59:59";
    QTest::newRow("a date and a time") << "25/12/2024 7.05";
    // The date before the one that bare times stand for, at its last second, checks that the date
    // and the time part both come through the default text unchanged on that side of the boundary
    // too.
    QTest::newRow("a date before 30/12/1899") << "29/12/1899 23.59.59";
}

void TstClock::confirmingTheDefaultKeepsTheEndTime()
{
    QFETCH(QString, entry);
    Rig rig;
    rig.clock.set(10, 0, 0);
    rig.run(500);
    enterEndTime(rig, entry);
    QVERIFY(std::holds_alternative<rt::DateTime>(rig.game.state().varEndTime));
    const drill::EndTime endTime = rig.game.state().varEndTime;
    const QStringList terms = rig.win().terms();
    const QString lblTime = rig.win().caption(Label::lblTime);
    const size_t boxes = rig.dialogs.shown.size();

    // The hook runs after the box is recorded and before its answer is taken, so back() is the box
    // now open and its own default becomes the answer. For 14.22 the text 14:22:00 goes out, is
    // parsed again and must give the same value.
    rig.dialogs.whileOpen = [&rig] {
        rig.dialogs.inputAnswers.push_back(rig.dialogs.shown.back().defaultText);
    };
    rig.game.Form_Click();

    QCOMPARE(rig.game.state().varEndTime, endTime);
    QCOMPARE(rig.dialogs.shown.size(), boxes + 1);
    QCOMPARE(int(rig.game.state().intTimeUp), 0);
    QCOMPARE(rig.win().terms(), terms);
    QCOMPARE(rig.win().caption(Label::lblTime), lblTime);
    QCOMPARE(rig.system.beeps, 0);
}

void TstClock::earlyTest_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::newRow("shown") << false;
    // lblTime is no longer written, so every tick from the next second on
    // looks at the end time.
    QTest::newRow("minimized") << true;
}

// The early test stops a tick when lblTime already shows the present second. Shown, the tick at
// 14:22:00.0 writes 14:22:00, so the one at 14:22:00.5 stops before it looks at the end time
// entered in between, and the announcement waits for 14:22:01. Minimized, lblTime still reads
// 14:21:59, so the tick at 14:22:00.5 goes through and announces.
void TstClock::earlyTest()
{
    QFETCH(bool, minimized);
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(14, 21, 59);
    rig.run(500);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:59"));
    if (minimized)
        minimize(rig);

    rig.run(500); // 14:22:00.0
    enterEndTime(rig, QStringLiteral("14.22"));
    rig.run(500); // 14:22:00.5
    QCOMPARE(rig.clock.time, rt::timeOfDay(14, 22, 0));
    QCOMPARE(announcements(rig), minimized ? 1 : 0);
    QCOMPARE(rig.win().caption(Label::lblTime), minimized ? QStringLiteral("14:21:59") : QStringLiteral("14:22:00"));
    QCOMPARE(int(rig.game.state().intTimeUp), minimized ? -1 : 0);

    rig.run(500); // 14:22:01.0
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(lastAnnouncement(rig), minimized ? QStringLiteral("Gioco fino alle 14:22:00")
                                              : QStringLiteral("Gioco fino alle 14:22:01"));
}

void TstClock::announcementAtTheEndTime()
{
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(14, 21, 58);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));
    const size_t boxes = rig.dialogs.shown.size();

    // Two ticks, at 14:21:59.0 and 14:21:59.5: the last moments at which nothing may happen yet.
    rig.run(1000); // up to 14:21:59.5
    QCOMPARE(rig.system.beeps, 0);
    QCOMPARE(rig.dialogs.shown.size(), boxes);

    // The time in the message is read after the beep, not before it.
    size_t boxesAtBeep = 0;
    // Moving the clock on during the beep tells apart a time read before it, 14:22:00, from one
    // read after it, 14:22:01. The hook also notes how many boxes were open, which shows that the
    // beep comes before the message.
    rig.system.onBeep = [&] {
        boxesAtBeep = rig.dialogs.shown.size();
        rig.clock.advanceMs(1000);
    };
    rig.run(500); // 14:22:00
    QCOMPARE(rig.system.beeps, 1);
    QCOMPARE(boxesAtBeep, boxes);
    QCOMPARE(rig.dialogs.shown.size(), boxes + 2);
    const fake::Box &end = rig.dialogs.shown[boxes];
    QCOMPARE(end.kind, QStringLiteral("msg"));
    QCOMPARE(end.prompt, QStringLiteral("Gioco fino alle 14:22:01"));
    QCOMPARE(end.title, QStringLiteral("Fine"));
    QCOMPARE(end.buttons, 0);
    const fake::Box &question = rig.dialogs.shown[boxes + 1];
    QCOMPARE(question.prompt, QStringLiteral("INIZIAMO UNA NUOVA GARA  ?"));
    QCOMPARE(question.title, QStringLiteral("INIZIARE NUOVA GARA"));
    QCOMPARE(question.buttons, 292);

    // Answered No: the game goes on, announced once.
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
    QCOMPARE(rig.loads(), 1);
    // The label is written at the end of the tick with a fresh reading of the clock, so it too
    // shows the second added during the beep.
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:22:01"));
    QCOMPARE(rig.game.state().varEndTime, drill::EndTime(rt::timeOfDay(14, 22)));
    rig.run(30 * 60 * 1000);
    QCOMPARE(rig.system.beeps, 1);
    QCOMPARE(announcements(rig), 1);
}

void TstClock::whenEndTimesAreAnnounced_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("atNextTick");
    // Counts every announcement since the entry, the one at the next tick included, so a passed
    // time that comes round again gives 2.
    QTest::addColumn<int>("overTheNextDay");
    // A passed time of day is not taken as tomorrow's: announced now, and again
    // once the clock has come round to it.
    QTest::newRow("a passed time") << "14.22" << QTime(15, 0) << true << 2;
    QTest::newRow("a time ahead") << "14.22" << QTime(14, 0) << false << 1;
    // No time of day is earlier than 0.00, so the end time counts as passed at every tick. The
    // mark is never cleared and the announcement comes only once, unlike 14.22, which lies ahead
    // again after midnight.
    QTest::newRow("midnight") << "0.00" << QTime(9, 0) << true << 1;
    QTest::newRow("midnight, entered at midnight") << "0.00" << QTime(0, 0) << true << 1;
    // The clock carries bare times of day, which count as 30/12/1899. A later date is therefore
    // never reached, and an earlier one, as in the rows below, has always passed.
    QTest::newRow("the day after 30/12/1899") << "31/12/1899" << QTime(9, 0) << false << 0;
    QTest::newRow("a later date and time") << "25/12/2024 14.22" << QTime(15, 0) << false << 0;
    QTest::newRow("30/12/1899 is a bare time of day") << "30/12/1899 14.22" << QTime(15, 0) << true << 2;
    QTest::newRow("a date before 30/12/1899") << "29/12/1899 23.59.59" << QTime(9, 0) << true << 1;
    QTest::newRow("a date long before") << "01/01/1800" << QTime(9, 0) << true << 1;
    QTest::newRow("no end time") << "" << QTime(15, 0) << false << 0;
    QTest::newRow("a word") << "parola" << QTime(15, 0) << false << 0;
}

void TstClock::whenEndTimesAreAnnounced()
{
    QFETCH(QString, entry);
    QFETCH(QTime, now);
    QFETCH(bool, atNextTick);
    QFETCH(int, overTheNextDay);
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.time = at(now);
    rig.run(500);
    enterEndTime(rig, entry);

    tickNextSecond(rig);
    QCOMPARE(announcements(rig), atNextTick ? 1 : 0);
    QCOMPARE(rig.system.beeps, atNextTick ? 1 : 0);
    QCOMPARE(int(rig.game.state().intTimeUp), atNextTick ? -1 : 0);

    passADay(rig);
    QCOMPARE(announcements(rig), overTheNextDay);
    QCOMPARE(rig.system.beeps, overTheNextDay);
    if (overTheNextDay == 0)
        QCOMPARE(int(rig.game.state().intTimeUp), 0);
}

void TstClock::afterAnswerNo_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("timeUpAfterNextTick");
    QTest::addColumn<QString>("announcedAgainAt"); // before midnight; empty for never
    QTest::newRow("a later time arms again") << "14.22" << QTime(15, 0) << "16.00" << 0 << "16:00:00";
    // The mark is cleared only by a tick that finds the end time still ahead, or finds none set.
    // At 15:00 the time 14.30 has passed as well, so the mark stays at -1 and the new entry is
    // never announced that day; 16.00 lies ahead, so it clears the mark and is announced when it
    // comes.
    QTest::newRow("another passed time") << "14.22" << QTime(15, 0) << "14.30" << -1 << "";
    QTest::newRow("the same time again") << "14.22" << QTime(15, 0) << "14.22" << -1 << "";
    QTest::newRow("midnight") << "14.22" << QTime(15, 0) << "0.00" << -1 << "";
    QTest::newRow("a date before 30/12/1899") << "14.22" << QTime(15, 0) << "01/01/1800" << -1 << "";
    QTest::newRow("a later date") << "14.22" << QTime(15, 0) << "25/12/2024" << 0 << "";
    QTest::newRow("empty text") << "14.22" << QTime(15, 0) << "" << 0 << "";
    QTest::newRow("a word") << "14.22" << QTime(15, 0) << "parola" << 0 << "";
    QTest::newRow("midnight, then a time ahead") << "0.00" << QTime(9, 0) << "10.00" << 0 << "10:00:00";
    QTest::newRow("midnight, then midnight") << "0.00" << QTime(9, 0) << "0.00" << -1 << "";
}

void TstClock::afterAnswerNo()
{
    QFETCH(QString, first);
    QFETCH(QTime, now);
    QFETCH(QString, entry);
    QFETCH(int, timeUpAfterNextTick);
    QFETCH(QString, announcedAgainAt);
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.time = at(now);
    rig.run(500);
    enterEndTime(rig, first);
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    enterEndTime(rig, entry);
    tickNextSecond(rig);
    QCOMPARE(int(rig.game.state().intTimeUp), timeUpAfterNextTick);

    // Stops short of midnight on purpose: from 0:00:00 on, a time such as 14.30 lies ahead again
    // and would be announced the next day, which is not what this table counts.
    runUntil(rig, rt::timeOfDay(23, 59, 59), 1000);
    if (announcedAgainAt.isEmpty()) {
        QCOMPARE(announcements(rig), 1);
        return;
    }
    QCOMPARE(announcements(rig), 2);
    QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle ") + announcedAgainAt);
    QCOMPARE(rig.system.beeps, 2);
}

void TstClock::clearingLetsAPassedTimeBeAnnounced_data()
{
    QTest::addColumn<QString>("clearing");
    QTest::addColumn<bool>("tickBetween");
    QTest::newRow("empty text, then a tick") << "" << true;
    QTest::newRow("a word, then a tick") << "parola" << true;
    // Only a tick clears intTimeUp: the entry itself does not.
    QTest::newRow("empty text, no tick") << "" << false;
    QTest::newRow("a word, no tick") << "parola" << false;
}

void TstClock::clearingLetsAPassedTimeBeAnnounced()
{
    QFETCH(QString, clearing);
    QFETCH(bool, tickBetween);
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(15, 0, 0);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    enterEndTime(rig, clearing);
    // With a tick in between, the game sees that there is no valid end time and sets the mark back
    // to 0, so 14.30 is announced as a passed time. Without it the mark is still -1 from 14.22,
    // and 14.30 stays silent.
    if (tickBetween) {
        tickNextSecond(rig);
        QCOMPARE(int(rig.game.state().intTimeUp), 0);
    }
    enterEndTime(rig, QStringLiteral("14.30"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), tickBetween ? 2 : 1);
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
}

void TstClock::answerYesStartsAFreshGame_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::newRow("shown") << false;
    QTest::newRow("minimized") << true;
}

void TstClock::answerYesStartsAFreshGame()
{
    QFETCH(bool, minimized);
    Rig rig;
    rig.clock.set(14, 21, 59);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));
    playFive(rig);
    if (minimized)
        minimize(rig);
    // The first answer goes to the announcement and the second to the new-game question. The order
    // matters: any later message box would get the fallback No.
    rig.dialogs.messageAnswers = {rt::MsgOk, rt::MsgYes};
    rig.dialogs.messageFallback = rt::MsgNo;

    rig.run(500); // 14:22:00
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(rig.loads(), 2);
    // The rest of the tick works on the window shown again.
    fake::Window &w = rig.win();
    QCOMPARE(w.caption(Label::lblTime), QStringLiteral("14:22:00"));
    QCOMPARE(w.title, longCaption);
    QCOMPARE(tallies(w), (QStringList{"0", "0", "0"}));
    QCOMPARE(w.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(rig.game.state().varEndTime, drill::EndTime(QString()));
    // The mark is -1 although the new game has no end time, because it belongs to the tick that
    // announced. The next tick to pass the early test finds no end time and clears it, as the
    // steps below follow.
    QCOMPARE(int(rig.game.state().intTimeUp), -1);

    rig.run(500); // 14:22:00.5: stopped by the early test
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
    rig.run(500); // 14:22:01
    QCOMPARE(int(rig.game.state().intTimeUp), 0);

    runUntil(rig, rt::timeOfDay(23, 59, 59), 1000);
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(rig.loads(), 2);
}

void TstClock::announcedAgainTheNextDay()
{
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(15, 0, 0);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    runUntil(rig, rt::timeOfDay(23, 59, 59));
    rig.run(500);
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
    rig.run(500); // midnight
    QCOMPARE(rig.clock.time, rt::timeOfDay(0, 0, 0));
    // At midnight the time of day falls below 14:22, so the end time lies ahead again and the mark
    // is cleared. This is what lets the same entry be announced every day without being typed
    // again.
    QCOMPARE(int(rig.game.state().intTimeUp), 0);

    runUntil(rig, rt::timeOfDay(14, 21, 59));
    rig.run(500);
    QCOMPARE(announcements(rig), 1);
    rig.run(500);
    QCOMPARE(announcements(rig), 2);
    QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle 14:22:00"));
    QCOMPARE(int(rig.game.state().intTimeUp), -1);
    QCOMPARE(rig.loads(), 1);
}

void TstClock::noAnnouncementOnTopOfABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("announcedOnceClosed");
    QTest::addColumn<int>("timeUpOnceClosed");
    QTest::newRow("end time entry") << "entry" << 0 << 1 << -1;
    QTest::newRow("new-game question, No") << "question" << int(rt::MsgNo) << 1 << -1;
    // Yes starts a game without an end time, so once the box is closed there is nothing left to
    // announce. After No, or after the entry is confirmed, the time has passed unannounced and the
    // next tick makes up for it.
    QTest::newRow("new-game question, Yes") << "question" << int(rt::MsgYes) << 0 << 0;
    QTest::newRow("the announcement itself") << "announcement" << int(rt::MsgNo) << 1 << -1;
}

void TstClock::noAnnouncementOnTopOfABox()
{
    QFETCH(QString, box);
    QFETCH(int, answer);
    QFETCH(int, announcedOnceClosed);
    QFETCH(int, timeUpOnceClosed);
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(14, 21, 59);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));

    // The timer fires while a box is open, past the end time; the guard
    // against re-entry keeps a faulty game from recursing without end.
    int ticksInside = 0;
    int boxesByTicks = 0;
    int beepsByTicks = 0;
    bool inside = false;
    rig.dialogs.whileOpen = [&] {
        if (inside)
            return;
        inside = true;
        // Confirms the entry with its own default, so that 14.22 remains the end time after the
        // box closes and can still be announced.
        if (rig.dialogs.shown.back().kind == QStringLiteral("input"))
            rig.dialogs.inputAnswers.push_back(rig.dialogs.shown.back().defaultText);
        const size_t boxes = rig.dialogs.shown.size();
        const int beeps = rig.system.beeps;
        // The clock goes from 14:21:59.5 to 14:22:00.5 in the first two cases, so this tick is
        // past the end time and in a new second. Only the open box can be what holds the
        // announcement back.
        rig.clock.advanceMs(1000);
        rig.game.Timer1_Timer();
        ++ticksInside;
        boxesByTicks += int(rig.dialogs.shown.size() - boxes);
        beepsByTicks += rig.system.beeps - beeps;
        inside = false;
    };

    if (box == QStringLiteral("entry")) {
        rig.game.Form_Click();
    } else if (box == QStringLiteral("question")) {
        rig.dialogs.messageAnswers.push_back(answer);
        rig.game.Next_Click();
    } else {
        rig.dialogs.messageAnswers = {rt::MsgOk, answer};
        rig.run(500); // 14:22:00
        QCOMPARE(rig.system.beeps, 1);
    }
    // Without a tick inside a box the two zeros below would hold for no reason.
    QVERIFY(ticksInside > 0);
    QCOMPARE(boxesByTicks, 0);
    QCOMPARE(beepsByTicks, 0);

    rig.dialogs.whileOpen = nullptr;
    // The first tick catches up on the announcement held back; the second shows that it is not
    // made twice.
    tickNextSecond(rig);
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), announcedOnceClosed);
    QCOMPARE(rig.system.beeps, announcedOnceClosed);
    QCOMPARE(int(rig.game.state().intTimeUp), timeUpOnceClosed);
}

void TstClock::minimizedCaptionFollowsTheMinute()
{
    Rig rig;
    rig.clock.set(14, 21, 30);
    rig.run(500);
    minimize(rig);
    QCOMPARE(rig.win().title, QStringLiteral("02:21 PM"));

    // Checks the caption at every half second, so a change that came a tick early or late would be
    // caught. It must turn with the tick at 14:22:00.0.
    while (rig.clock.time < rt::timeOfDay(14, 22, 0)) {
        rig.run(500);
        QCOMPARE(rig.win().title,
                 rig.clock.time < rt::timeOfDay(14, 22, 0) ? QStringLiteral("02:21 PM") : QStringLiteral("02:22 PM"));
    }
    runUntil(rig, rt::timeOfDay(15, 5, 0));
    QCOMPARE(rig.win().title, QStringLiteral("03:05 PM"));
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:30"));

    restore(rig);
    QCOMPARE(rig.win().title, longCaption);
    rig.run(1000);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("15:05:01"));
    QCOMPARE(rig.win().title, longCaption);
}

void TstClock::minimizedCaptionKeepsTheHourUntilTheMinuteMoves_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("nextMinute");
    // Each row moves the hour but leaves the minute at 21. The caption is renewed only when the
    // minute differs, so the old hour stays until minute 22.
    QTest::newRow("one hour forward") << 1 << "03:22 PM";
    QTest::newRow("three hours forward") << 3 << "05:22 PM";
    QTest::newRow("two hours back") << -2 << "12:22 PM";
    QTest::newRow("twelve hours forward") << 12 << "02:22 AM";
}

void TstClock::minimizedCaptionKeepsTheHourUntilTheMinuteMoves()
{
    QFETCH(int, hours);
    QFETCH(QString, nextMinute);
    Rig rig;
    rig.clock.set(14, 21, 30);
    rig.run(500);
    minimize(rig);

    // Adding 24 before the remainder keeps the hour in range for steps back as well as forward:
    // two back gives 36 % 24 = 12, twelve forward gives 50 % 24 = 2.
    const int hour = (14 + hours + 24) % 24;
    rig.clock.set(hour, 21, 31);
    rig.run(14000);
    QCOMPARE(rig.clock.time, rt::timeOfDay(hour, 21, 45));
    QCOMPARE(rig.win().title, QStringLiteral("02:21 PM"));

    runUntil(rig, rt::timeOfDay(hour, 22, 0));
    QCOMPARE(rig.win().title, nextMinute);
}

void TstClock::minimizedWindowStillAnnounces()
{
    Rig rig;
    rig.dialogs.messageFallback = rt::MsgNo;
    rig.clock.set(14, 21, 50);
    rig.run(500);
    enterEndTime(rig, QStringLiteral("14.22"));
    minimize(rig);

    runUntil(rig, rt::timeOfDay(14, 21, 59));
    rig.run(500);
    QCOMPARE(announcements(rig), 0);
    rig.run(500); // 14:22:00
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle 14:22:00"));
    QCOMPARE(rig.system.beeps, 1);

    // Answered No: still minimized, the caption moved on with the minute and
    // lblTime still holds the time of minimizing.
    QVERIFY(rig.win().minimized);
    QCOMPARE(rig.loads(), 1);
    QCOMPARE(rig.win().title, QStringLiteral("02:22 PM"));
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:50"));
    // While minimized, lblTime stands still and no longer stops any tick, so for these ten minutes
    // the mark alone prevents a second announcement.
    rig.run(10 * 60 * 1000);
    QCOMPARE(announcements(rig), 1);
}

// Runs without an application object or event loop, so no real timer can fire: the game's clock
// moves and ticks only where a test makes it.
QTEST_APPLESS_MAIN(TstClock)
#include "tst_clock.moc"
