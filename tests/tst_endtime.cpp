// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The end time: entering it, the clock's tick that announces it, and when it
// is announced again, driven through the fakes: no display, no real
// clock, no user.

#include "clockrig.h"

#include <QFile>
#include <QRegularExpression>

using namespace clock_rig;

namespace {

// The guide's end-time section, built into the test as a resource.
QString guideEndTimeSection()
{
    QFile file(QStringLiteral(":/docs/guida.md"));
    // Text mode turns CRLF line ends into \n, which the heading searches below and the callers'
    // splitting into lines depend on.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("the guide is not built into the test");
    const QString guide = QString::fromUtf8(file.readAll());
    // The newlines on both sides make the search match the whole heading line, not the same words
    // inside a sentence or a longer heading.
    const qsizetype start = guide.indexOf(QStringLiteral("\n## L'orario di fine gioco\n"));
    if (start < 0)
        qFatal("the guide has no end-time section");
    // Searching from `start + 1` steps over the newline that opens the section's own heading; from
    // `start` it would find that heading again and give an empty section. Subheadings with three #
    // do not end the section, since the pattern wants a blank after the second.
    const qsizetype end = guide.indexOf(QStringLiteral("\n## "), start + 1);
    // When this is the guide's last section no further heading is found, and a length of -1 takes
    // all the text to the end.
    return guide.mid(start, end < 0 ? -1 : end - start);
}

// Splits a table row into trimmed cells: "| a | b |" falls into "", " a ", " b ", "", and the
// outer two pieces are dropped. The row must start and end with a pipe, or a real cell is lost.
// Callers pass only lines that start with one, so there are at least two pieces to remove; a lone
// "|" gives an empty list.
QStringList cellsOf(const QString &line)
{
    QStringList cells = line.split(QLatin1Char('|'));
    cells.removeFirst();
    cells.removeLast();
    for (QString &cell : cells)
        cell = cell.trimmed();
    return cells;
}

// Matches a cell that is exactly one code span and captures the text between the backticks. The
// anchors and the class without backticks make "`14.22` o `14:22`" fail as a whole instead of
// yielding its first half.
const QRegularExpression &codeSpan()
{
    static const QRegularExpression span(QStringLiteral("^`([^`]+)`$"));
    return span;
}

// An end-time example of the teachers' guide: what to type and, when the
// guide shows it accepted, the text the entry box offers back the next time.
struct GuideExample {
    QString entry;
    // Without a value when the guide shows the entry refused; the tests tell accepted from refused
    // by this alone.
    std::optional<QString> shownBack;
};

// The examples are the rows of the tables in the guide's end-time section
// whose first cell is one code span: a code span in the second cell is how
// the entry is shown back, anything else there says why it is refused.
QList<GuideExample> guideExamples()
{
    QList<GuideExample> examples;
    for (const QString &line : guideEndTimeSection().split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        const QStringList cells = cellsOf(line);
        // A row with no second cell cannot say whether its entry is accepted.
        if (cells.size() < 2)
            continue;
        // Skips header and separator rows, and with them the rows of the afternoon table, whose
        // first cell is a plain time of day that guideAfternoon reads.
        if (!cells[0].startsWith(QLatin1Char('`')))
            continue;
        const auto entry = codeSpan().match(cells[0]);
        // The cell opens a code span but is not just one. Stopping here keeps a reworded guide
        // from silently dropping an example out of the tests.
        if (!entry.hasMatch())
            qFatal("guide row with more than one entry: %s", qPrintable(line));
        const auto shown = codeSpan().match(cells[1]);
        // For instance "| `14.22` | `14:22:00` |" becomes the entry 14.22 shown back as 14:22:00,
        // while prose in the second cell leaves shownBack without a value.
        examples.append({entry.captured(1),
                         shown.hasMatch() ? std::optional(shown.captured(1)) : std::nullopt});
    }
    return examples;
}

// A row of the guide's afternoon of end times: at a time of day the teacher
// types an entry (or empties the box and confirms it), and the guide says
// whether the announcement comes at once, at a later time, or not at all,
// and how it is answered.
struct AfternoonRow {
    // AtOnce means on the tick of the next second after the entry, Later means after that tick but
    // before the next row's time, Never means neither.
    enum class Announced { AtOnce, Later, Never };
    QTime at;
    // Empty for a row in which the teacher empties the box and confirms it.
    QString entry;
    Announced announced = Announced::Never;
    // Set only when `announced` is Later; otherwise an invalid time.
    QTime laterAt;
    bool answeredYes = false;
    // The row as the guide has it, quoted in failure messages so that the sentence to look up is
    // known.
    QString line;
};

// The table headed "Alle | Si scrive | L'annuncio" in the guide's end-time
// section, its rows in the order of the clock.
QList<AfternoonRow> guideAfternoon()
{
    // Captures the time after "arriva alle"; the word boundary keeps a longer run of digits from
    // being cut down to two for the minutes.
    static const QRegularExpression later(QStringLiteral("^arriva alle (\\d{1,2}:\\d{2})\\b"));
    QList<AfternoonRow> rows;
    // True between the wanted header and the first line that is not a table row, so that rows of
    // the section's other tables are not read as times of day.
    bool inTable = false;
    for (const QString &line : guideEndTimeSection().split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        const QStringList cells = cellsOf(line);
        if (cells == QStringList{QStringLiteral("Alle"), QStringLiteral("Si scrive"), QStringLiteral("L'annuncio")}) {
            inTable = true;
            continue;
        }
        // `value(0)` gives an empty string for a row without cells, where indexing would be out of
        // range. Such a row inside the table then reaches the check for three cells.
        if (!inTable || cells.value(0).startsWith(QLatin1String("---")))
            continue;
        if (cells.size() != 3)
            qFatal("guide afternoon row without three cells: %s", qPrintable(line));
        AfternoonRow row;
        row.line = line;
        row.at = QTime::fromString(cells[0], QStringLiteral("H:mm"));
        // guideAfternoonAsPlayed moves the clock one second past each entry and then forward to
        // the next row, so each row must lie more than a second after the one before it.
        if (!row.at.isValid() || (!rows.isEmpty() && row.at <= rows.back().at.addSecs(1)))
            qFatal("guide afternoon row out of the clock's order: %s", qPrintable(line));
        // The second cell holds one code span to type, or the word "vuota" for an emptied box,
        // which leaves `entry` empty. Other wording stops the test, since it would otherwise be
        // played as an empty entry.
        if (const auto entry = codeSpan().match(cells[1]); entry.hasMatch())
            row.entry = entry.captured(1);
        else if (!cells[1].contains(QLatin1String("vuota")))
            qFatal("guide afternoon row typing neither one entry nor an empty box: %s", qPrintable(line));
        const QString &said = cells[2];
        if (said.startsWith(QLatin1String("arriva subito"))) {
            row.announced = AfternoonRow::Announced::AtOnce;
        } else if (const auto at = later.match(said); at.hasMatch()) {
            row.announced = AfternoonRow::Announced::Later;
            row.laterAt = QTime::fromString(at.captured(1), QStringLiteral("H:mm"));
        } else if (!said.startsWith(QLatin1String("non arriva"))) {
            // `announced` starts as Never, so unknown wording would pass for "no announcement" if
            // it were let through.
            qFatal("guide afternoon row saying neither when the announcement comes nor that it does not: %s",
                   qPrintable(line));
        }
        // QStringLiteral is needed for these non-ASCII characters: QLatin1String would read their
        // UTF-8 bytes as separate Latin-1 characters and never match.
        row.answeredYes = said.contains(QStringLiteral("«Sì»"));
        rows.append(row);
    }
    return rows;
}

} // namespace

// Qt Test runs a slot once for each row of the `_data` slot with the same name. The tests that
// play the game build their own StartedRig, so clock, boxes and game state do not carry over from
// one row to the next. Two of the guide tests build none: they only check what the guide's tables
// contain.
class TstEndTime : public QObject {
    Q_OBJECT
private slots:
    void endTimeEntry_data();
    void endTimeEntry();
    void guideExamplesAsTyped_data();
    void guideExamplesAsTyped();
    void guideShowsTheExamplesTeachersNeed();
    void guideAfternoonAsPlayed();
    void guideAfternoonShowsWhenPassedTimesComeAtOnce();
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
    void announcedAgainTheNextDay();
    void noAnnouncementOnTopOfABox_data();
    void noAnnouncementOnTopOfABox();
    void minimizedWindowStillAnnounces();
};

// `rejected` tells whether a message box follows the entry box, and `nextDefault` is the text
// offered when the box is opened again. Text that is no time is still kept in varEndTime as typed,
// so "parola" is offered back unchanged, while a time comes back rewritten: 14.22 as 14:22:00.
void TstEndTime::endTimeEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<drill::EndTime>("endTime");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("nextDefault");
    QTest::newRow("cancel or empty") << "" << drill::EndTime(QString()) << false << "";
    QTest::newRow("the example 14.22") << "14.22" << drill::EndTime(rt::timeOfDay(14, 22)) << false << "14:22:00";
    // A date alone stands for its midnight, so the time is added when it is shown back.
    QTest::newRow("a date") << "25/12/2024" << drill::EndTime(onDate(2024, 12, 25)) << false
                            << "25/12/2024 00:00:00";
    QTest::newRow("a date and a time") << "25/12/2024 7.05" << drill::EndTime(onDate(2024, 12, 25, 7, 5))
                                       << false << "25/12/2024 07:05:00";
    QTest::newRow("a word") << "parola" << drill::EndTime(QStringLiteral("parola")) << true << "parola";
    QTest::newRow("blanks are not empty") << "   " << drill::EndTime(QStringLiteral("   ")) << true << "   ";
}

void TstEndTime::endTimeEntry()
{
    QFETCH(QString, entry);
    QFETCH(drill::EndTime, endTime);
    QFETCH(bool, rejected);
    QFETCH(QString, nextDefault);
    StartedRig rig(rt::timeOfDay(10, 0, 0));
    // Taken before the entry to show that setting an end time leaves the problem on show alone.
    const QStringList terms = rig.win().terms();

    enterEndTime(rig, entry);
    // The entry box alone, or the entry box followed by the message that refuses the text.
    QCOMPARE(rig.dialogs.shown.size(), size_t(rejected ? 2 : 1));
    const fake::Box &box = rig.dialogs.shown.front();
    QCOMPARE(box.kind, fake::Box::Kind::Input);
    QCOMPARE(box.prompt, QStringLiteral("Immettere l'orario di fine  gioco"));
    QCOMPARE(box.title, QStringLiteral("Il gioco termina alle ore"));
    QCOMPARE(box.defaultText, QString());
    if (rejected) {
        const fake::Box &message = rig.dialogs.shown.back();
        QCOMPARE(message.kind, fake::Box::Kind::Message);
        QCOMPARE(message.prompt, QStringLiteral("L'orario immesso non è valido."));
        QCOMPARE(message.title, QStringLiteral("Orario di esempio  14.22"));
        QCOMPARE(message.buttons, 0);
    }
    QCOMPARE(rig.state.varEndTime, endTime);
    // An entry by itself announces nothing and leaves the flag alone; the clock's ticks do both.
    QCOMPARE(int(rig.state.intTimeUp), 0);
    QCOMPARE(rig.win().terms(), terms);

    // Opened a second time only to read the default text it now offers. The check on the kind
    // makes sure that the last box is this one and not a message.
    rig.game.Form_Click();
    QCOMPARE(rig.dialogs.shown.back().kind, fake::Box::Kind::Input);
    QCOMPARE(rig.dialogs.shown.back().defaultText, nextDefault);
}

// Each row is named after its entry, so a failure points to the example in the guide. A refused
// example carries an empty `shownBack`, which the test does not look at.
void TstEndTime::guideExamplesAsTyped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shownBack");
    for (const GuideExample &example : guideExamples())
        QTest::newRow(qPrintable(example.entry))
            << example.entry << example.shownBack.has_value() << example.shownBack.value_or(QString());
}

// Each example typed into the entry box as the guide tells the teacher to:
// accepted and offered back as the guide shows it, or refused with the
// message the guide quotes.
void TstEndTime::guideExamplesAsTyped()
{
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(QString, shownBack);
    StartedRig rig(rt::timeOfDay(10, 0, 0));

    enterEndTime(rig, entry);
    if (accepted) {
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
        // An accepted entry is held as a date and time, a refused one as the text itself; the
        // other branch checks that text.
        QVERIFY(std::holds_alternative<rt::DateTime>(rig.state.varEndTime));
        rig.game.Form_Click();
        QCOMPARE(rig.dialogs.shown.back().defaultText, shownBack);
    } else {
        QCOMPARE(rig.dialogs.shown.size(), size_t(2));
        QCOMPARE(rig.dialogs.shown.back().prompt, QStringLiteral("L'orario immesso non è valido."));
        QCOMPARE(rig.state.varEndTime, drill::EndTime(entry));
    }
}

// The guide must keep the examples a teacher asks about: both separators,
// the 12-hour clock, and entries that are refused.
void TstEndTime::guideShowsTheExamplesTeachersNeed()
{
    const QList<GuideExample> examples = guideExamples();
    // A refused example has no `shownBack`, and an empty optional never equals a text, so only an
    // accepted example can match.
    const auto accepted = [&](const QString &entry, const QString &shown) {
        return std::any_of(examples.begin(), examples.end(), [&](const GuideExample &e) {
            return e.entry == entry && e.shownBack == shown;
        });
    };
    QVERIFY(accepted(QStringLiteral("14.22"), QStringLiteral("14:22:00")));
    QVERIFY(accepted(QStringLiteral("14:22"), QStringLiteral("14:22:00")));
    QVERIFY(accepted(QStringLiteral("2 PM"), QStringLiteral("14:00:00")));
    QVERIFY(std::any_of(examples.begin(), examples.end(),
                        [](const GuideExample &e) { return !e.shownBack; }));
}

// The guide's afternoon played through: each entry made at its time of day,
// each announcement answered as the guide says (No unless it says Sì), and
// the announcements that come until the next row's time are those the guide
// tells of.
void TstEndTime::guideAfternoonAsPlayed()
{
    const QList<AfternoonRow> rows = guideAfternoon();
    QVERIFY2(!rows.isEmpty(), "the guide's end-time section has no afternoon of end times");
    StartedRig rig(at(rows.front().at));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AfternoonRow &row = rows[i];
        // The rig starts at the first row's time, and the run that ends each round goes up to the
        // next row's time, so the clock is moved here only if it is not there yet.
        if (rig.clock.time != at(row.at))
            runUntil(rig, at(row.at), 1000);
        // The count runs on through the whole afternoon, so each row is judged by the difference
        // from here.
        const int before = announcements(rig);
        // An announcement opens two boxes: the message, which takes the OK, then the question
        // about a new game, which takes the Yes. With nothing queued the question counts as
        // answered No.
        if (row.answeredYes)
            rig.dialogs.messageAnswers = {rt::MsgOk, rt::MsgYes};

        enterEndTime(rig, row.entry);
        tickNextSecond(rig);
        const bool atOnce = row.announced == AfternoonRow::Announced::AtOnce;
        QVERIFY2(announcements(rig) - before == (atOnce ? 1 : 0),
                 qPrintable(QStringLiteral("%1 at once, the guide says: %2")
                                .arg(announcements(rig) - before)
                                .arg(row.line)));

        // The last row is followed up to 23:59:59 and no further: at midnight the clock is before
        // most end times again, which re-arms them, and the next day is not part of the guide's
        // table.
        runUntil(rig, i + 1 < rows.size() ? at(rows[i + 1].at) : rt::timeOfDay(23, 59, 59), 1000);
        // Takes off the announcement already accounted for at once. A row marked AtOnce must
        // therefore stay silent from then on, just like a Never row.
        const int later = announcements(rig) - before - (atOnce ? 1 : 0);
        if (row.announced == AfternoonRow::Announced::Later) {
            QVERIFY2(later == 1, qPrintable(QStringLiteral("%1 later, the guide says: %2").arg(later).arg(row.line)));
            // The message gives the clock's time, so the guide's 16:00 must appear as "Gioco fino
            // alle 16:00:00".
            QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle ") + row.laterAt.toString(QStringLiteral("HH:mm:ss")));
        } else {
            QVERIFY2(later == 0, qPrintable(QStringLiteral("%1 later, the guide says: %2").arg(later).arg(row.line)));
        }
    }
}

// What the afternoon is there to show a teacher: after an announcement
// answered No, a time already passed is not announced; once the end time has
// been cleared, a passed time is announced at once again.
void TstEndTime::guideAfternoonShowsWhenPassedTimesComeAtOnce()
{
    bool answeredNo = false;
    bool clearedSince = false;
    bool passedNotAnnouncedAfterNo = false;
    bool passedAtOnceAfterClearing = false;
    for (const AfternoonRow &row : guideAfternoon()) {
        const std::optional<rt::DateTime> endTime = rt::textAsDateTime(row.entry);
        // False for an entry that cannot be read as a time, so clearing the box is not mistaken
        // for a passed time.
        const bool passed = endTime && *endTime < at(row.at);
        // Clearing counts only once an announcement has been answered No; before that there is
        // nothing to re-arm.
        if (row.entry.isEmpty() && answeredNo)
            clearedSince = true;
        if (passed && row.announced == AfternoonRow::Announced::Never && answeredNo && !clearedSince)
            passedNotAnnouncedAfterNo = true;
        if (passed && row.announced == AfternoonRow::Announced::AtOnce && clearedSince)
            passedAtOnceAfterClearing = true;
        // Updated last, so that a row is judged by what came before it and not by its own
        // announcement. A new No also cancels an earlier clearing: the next passed time needs the
        // box cleared again.
        if (row.announced != AfternoonRow::Announced::Never && !row.answeredYes) {
            answeredNo = true;
            clearedSince = false;
        }
    }
    QVERIFY2(passedNotAnnouncedAfterNo, "the guide's afternoon shows no passed time left unannounced after a No");
    QVERIFY2(passedAtOnceAfterClearing, "the guide's afternoon shows no passed time announced at once once cleared");
}

// Entries whose shown text must read back as the very same value, including those where losing the
// seconds or the date would change it.
void TstEndTime::confirmingTheDefaultKeepsTheEndTime_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a time") << "14.22";
    QTest::newRow("midnight") << "0.00";
    QTest::newRow("with seconds") << "23:59:59";
    QTest::newRow("a date and a time") << "25/12/2024 7.05";
    QTest::newRow("a date before 30/12/1899") << "29/12/1899 23.59.59";
}

void TstEndTime::confirmingTheDefaultKeepsTheEndTime()
{
    QFETCH(QString, entry);
    StartedRig rig(rt::timeOfDay(10, 0, 0), entry);
    QVERIFY(std::holds_alternative<rt::DateTime>(rig.state.varEndTime));
    const drill::EndTime endTime = rig.state.varEndTime;
    const QStringList terms = rig.win().terms();
    const QString lblTime = rig.win().caption(Label::lblTime);
    const size_t boxes = rig.dialogs.shown.size();

    // Runs while the box is open and answers it with its own default, as a teacher does who
    // presses Enter without typing. The default is known only then, so the answer cannot be queued
    // beforehand.
    rig.dialogs.whileOpen = [&rig] {
        rig.dialogs.inputAnswers.push_back(rig.dialogs.shown.back().defaultText);
    };
    rig.game.Form_Click();

    QCOMPARE(rig.state.varEndTime, endTime);
    // One more box only: the offered text was read back without the message that refuses it.
    QCOMPARE(rig.dialogs.shown.size(), boxes + 1);
    QCOMPARE(int(rig.state.intTimeUp), 0);
    QCOMPARE(rig.win().terms(), terms);
    QCOMPARE(rig.win().caption(Label::lblTime), lblTime);
    QCOMPARE(rig.system.beeps, 0);
}

void TstEndTime::earlyTest_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::newRow("shown") << false;
    // lblTime is no longer written, so every tick from the next second on
    // looks at the end time.
    QTest::newRow("minimized") << true;
}

// Shows how the check depends on lblTime. With the window shown, the tick at 14:22:00.0 writes the
// label before the end time is entered; at 14:22:00.5 the label already holds that second, so the
// end time is looked at only at 14:22:01. Minimized, the label stays at 14:21:59, differs from the
// clock on each tick, and the announcement comes at 14:22:00.5.
void TstEndTime::earlyTest()
{
    QFETCH(bool, minimized);
    StartedRig rig(rt::timeOfDay(14, 21, 59));
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:21:59"));
    if (minimized)
        minimize(rig);

    rig.run(500); // 14:22:00.0
    enterEndTime(rig, QStringLiteral("14.22"));
    rig.run(500); // 14:22:00.5
    QCOMPARE(rig.clock.time, rt::timeOfDay(14, 22, 0));
    QCOMPARE(announcements(rig), minimized ? 1 : 0);
    QCOMPARE(rig.win().caption(Label::lblTime), minimized ? QStringLiteral("14:21:59") : QStringLiteral("14:22:00"));
    QCOMPARE(int(rig.state.intTimeUp), minimized ? -1 : 0);

    rig.run(500); // 14:22:01.0
    // Still one in both cases: the minimized window has announced already, and intTimeUp at -1
    // keeps this tick from doing it again.
    QCOMPARE(announcements(rig), 1);
    QCOMPARE(lastAnnouncement(rig), minimized ? QStringLiteral("Gioco fino alle 14:22:00")
                                              : QStringLiteral("Gioco fino alle 14:22:01"));
}

void TstEndTime::announcementAtTheEndTime()
{
    StartedRig rig(rt::timeOfDay(14, 21, 58), QStringLiteral("14.22"));
    // Boxes opened while the rig entered the end time are already in the list; the checks below
    // count from here.
    const size_t boxes = rig.dialogs.shown.size();

    rig.run(1000); // up to 14:21:59.5
    QCOMPARE(rig.system.beeps, 0);
    QCOMPARE(rig.dialogs.shown.size(), boxes);

    // The time in the message is read after the beep, not before it.
    size_t boxesAtBeep = 0;
    // Lets a second pass during the beep, so the order shows in the message: read before the beep
    // it would say 14:22:00, read after it 14:22:01. The number of boxes noted here shows that the
    // beep comes before the message opens.
    rig.system.onBeep = [&] {
        boxesAtBeep = rig.dialogs.shown.size();
        rig.clock.advanceMs(1000);
    };
    rig.run(500); // 14:22:00
    QCOMPARE(rig.system.beeps, 1);
    QCOMPARE(boxesAtBeep, boxes);
    QCOMPARE(rig.dialogs.shown.size(), boxes + 2);
    const fake::Box &end = rig.dialogs.shown[boxes];
    QCOMPARE(end.kind, fake::Box::Kind::Message);
    QCOMPARE(end.prompt, QStringLiteral("Gioco fino alle 14:22:01"));
    QCOMPARE(end.title, QStringLiteral("Fine"));
    QCOMPARE(end.buttons, 0);
    const fake::Box &question = rig.dialogs.shown[boxes + 1];
    QCOMPARE(question.prompt, QStringLiteral("INIZIAMO UNA NUOVA GARA  ?"));
    QCOMPARE(question.title, QStringLiteral("INIZIARE NUOVA GARA"));
    QCOMPARE(question.buttons, 292);

    // Answered No: the game goes on, announced once.
    QCOMPARE(int(rig.state.intTimeUp), -1);
    QCOMPARE(rig.loads(), 1);
    QCOMPARE(rig.win().caption(Label::lblTime), QStringLiteral("14:22:01"));
    QCOMPARE(rig.state.varEndTime, drill::EndTime(rt::timeOfDay(14, 22)));
    // Half an hour of ticks, all past the end time, with intTimeUp holding back a second
    // announcement.
    rig.run(30 * 60 * 1000);
    QCOMPARE(rig.system.beeps, 1);
    QCOMPARE(announcements(rig), 1);
}

// `overTheNextDay` is the total after a full day and includes the announcement at the next tick.
// An end time is armed again by a tick that finds the clock before it: 14.22 is announced at
// 15:00, armed at midnight and announced again at 14:22, which makes 2.
void TstEndTime::whenEndTimesAreAnnounced_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("atNextTick");
    QTest::addColumn<int>("overTheNextDay");
    // A passed time of day is not taken as tomorrow's: announced now, and again
    // once the clock has come round to it.
    QTest::newRow("a passed time") << "14.22" << QTime(15, 0) << true << 2;
    // Announced at 14:22 and armed again at midnight, but the day ends near 14:00, before the
    // clock comes round to it.
    QTest::newRow("a time ahead") << "14.22" << QTime(14, 0) << false << 1;
    // No time of day is earlier than midnight, so once announced it is not armed again, and the
    // count stays at 1.
    QTest::newRow("midnight") << "0.00" << QTime(9, 0) << true << 1;
    QTest::newRow("midnight, entered at midnight") << "0.00" << QTime(0, 0) << true << 1;
    // The clock's times of day belong to 30/12/1899, so a later date is never reached, and an
    // earlier one is always passed.
    QTest::newRow("the day after 30/12/1899") << "31/12/1899" << QTime(9, 0) << false << 0;
    QTest::newRow("a later date and time") << "25/12/2024 14.22" << QTime(15, 0) << false << 0;
    QTest::newRow("30/12/1899 is a bare time of day") << "30/12/1899 14.22" << QTime(15, 0) << true << 2;
    QTest::newRow("a date before 30/12/1899") << "29/12/1899 23.59.59" << QTime(9, 0) << true << 1;
    QTest::newRow("a date long before") << "01/01/1800" << QTime(9, 0) << true << 1;
    QTest::newRow("no end time") << "" << QTime(15, 0) << false << 0;
    QTest::newRow("a word") << "parola" << QTime(15, 0) << false << 0;
}

void TstEndTime::whenEndTimesAreAnnounced()
{
    QFETCH(QString, entry);
    QFETCH(QTime, now);
    QFETCH(bool, atNextTick);
    QFETCH(int, overTheNextDay);
    StartedRig rig(at(now), entry);

    tickNextSecond(rig);
    QCOMPARE(announcements(rig), atNextTick ? 1 : 0);
    QCOMPARE(rig.system.beeps, atNextTick ? 1 : 0);
    QCOMPARE(int(rig.state.intTimeUp), atNextTick ? -1 : 0);

    passADay(rig);
    QCOMPARE(announcements(rig), overTheNextDay);
    QCOMPARE(rig.system.beeps, overTheNextDay);
    // Checked only where nothing is announced. After an announcement the flag's last value depends
    // on the row: a time ahead has been armed again by the end of the day, a passed one has just
    // been announced anew.
    if (overTheNextDay == 0)
        QCOMPARE(int(rig.state.intTimeUp), 0);
}

// `timeUpAfterNextTick` is 0 when the new entry arms the announcement again and -1 when it stays
// spent. At 15:00, after 14.22 was announced, 16.00 still lies ahead, so the tick sets 0 and 16:00
// is announced; 14.30 has passed, so the flag stays at -1 and nothing comes.
void TstEndTime::afterAnswerNo_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("timeUpAfterNextTick");
    QTest::addColumn<QString>("announcedAgainAt"); // before midnight; empty for never
    QTest::newRow("a later time arms again") << "14.22" << QTime(15, 0) << "16.00" << 0 << "16:00:00";
    QTest::newRow("another passed time") << "14.22" << QTime(15, 0) << "14.30" << -1 << "";
    QTest::newRow("the same time again") << "14.22" << QTime(15, 0) << "14.22" << -1 << "";
    QTest::newRow("midnight") << "14.22" << QTime(15, 0) << "0.00" << -1 << "";
    QTest::newRow("a date before 30/12/1899") << "14.22" << QTime(15, 0) << "01/01/1800" << -1 << "";
    // A date ahead clears the flag like a time ahead, yet is never reached, so arming again does
    // not by itself bring an announcement.
    QTest::newRow("a later date") << "14.22" << QTime(15, 0) << "25/12/2024" << 0 << "";
    QTest::newRow("empty text") << "14.22" << QTime(15, 0) << "" << 0 << "";
    QTest::newRow("a word") << "14.22" << QTime(15, 0) << "parola" << 0 << "";
    QTest::newRow("midnight, then a time ahead") << "0.00" << QTime(9, 0) << "10.00" << 0 << "10:00:00";
    QTest::newRow("midnight, then midnight") << "0.00" << QTime(9, 0) << "0.00" << -1 << "";
}

void TstEndTime::afterAnswerNo()
{
    QFETCH(QString, first);
    QFETCH(QTime, now);
    QFETCH(QString, entry);
    QFETCH(int, timeUpAfterNextTick);
    QFETCH(QString, announcedAgainAt);
    StartedRig rig(at(now), first);
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    enterEndTime(rig, entry);
    tickNextSecond(rig);
    QCOMPARE(int(rig.state.intTimeUp), timeUpAfterNextTick);

    // Stops short of midnight, where a passed time of day would be armed again and blur what the
    // new entry alone brings about.
    runUntil(rig, rt::timeOfDay(23, 59, 59), 1000);
    if (announcedAgainAt.isEmpty()) {
        QCOMPARE(announcements(rig), 1);
        return;
    }
    QCOMPARE(announcements(rig), 2);
    QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle ") + announcedAgainAt);
    QCOMPARE(rig.system.beeps, 2);
}

void TstEndTime::clearingLetsAPassedTimeBeAnnounced_data()
{
    QTest::addColumn<QString>("clearing");
    QTest::addColumn<bool>("tickBetween");
    QTest::newRow("empty text, then a tick") << "" << true;
    QTest::newRow("a word, then a tick") << "parola" << true;
    // Only a tick clears intTimeUp: the entry itself does not.
    QTest::newRow("empty text, no tick") << "" << false;
    QTest::newRow("a word, no tick") << "parola" << false;
}

// From 15:00 on, 14.22 is announced and answered No. If a tick sees the cleared end time, the flag
// drops to 0 and 14.30, though passed, is announced as the second. Without that tick the flag is
// still -1 when 14.30 arrives, and the count stays at 1.
void TstEndTime::clearingLetsAPassedTimeBeAnnounced()
{
    QFETCH(QString, clearing);
    QFETCH(bool, tickBetween);
    StartedRig rig(rt::timeOfDay(15, 0, 0), QStringLiteral("14.22"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    enterEndTime(rig, clearing);
    if (tickBetween) {
        tickNextSecond(rig);
        QCOMPARE(int(rig.state.intTimeUp), 0);
    }
    enterEndTime(rig, QStringLiteral("14.30"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), tickBetween ? 2 : 1);
    QCOMPARE(int(rig.state.intTimeUp), -1);
}

void TstEndTime::announcedAgainTheNextDay()
{
    StartedRig rig(rt::timeOfDay(15, 0, 0), QStringLiteral("14.22"));
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), 1);

    runUntil(rig, rt::timeOfDay(23, 59, 59));
    // At 23:59:59.5 the end time still counts as passed; the next half second brings midnight,
    // which is before 14:22, and the flag is cleared.
    rig.run(500);
    QCOMPARE(int(rig.state.intTimeUp), -1);
    rig.run(500); // midnight
    QCOMPARE(rig.clock.time, rt::timeOfDay(0, 0, 0));
    QCOMPARE(int(rig.state.intTimeUp), 0);

    runUntil(rig, rt::timeOfDay(14, 21, 59));
    // Half a second short of the end time, to show that the second announcement does not come
    // early.
    rig.run(500);
    QCOMPARE(announcements(rig), 1);
    rig.run(500);
    QCOMPARE(announcements(rig), 2);
    QCOMPARE(lastAnnouncement(rig), QStringLiteral("Gioco fino alle 14:22:00"));
    QCOMPARE(int(rig.state.intTimeUp), -1);
    QCOMPARE(rig.loads(), 1);
}

// The last two columns hold what is expected after the box has closed and two more seconds have
// ticked: the announcement held back by the box comes then, once, except after Yes to a new game,
// where none comes and the flag is 0.
void TstEndTime::noAnnouncementOnTopOfABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("announcedOnceClosed");
    QTest::addColumn<int>("timeUpOnceClosed");
    QTest::newRow("end time entry") << "entry" << 0 << 1 << -1;
    QTest::newRow("new-game question, No") << "question" << int(rt::MsgNo) << 1 << -1;
    QTest::newRow("new-game question, Yes") << "question" << int(rt::MsgYes) << 0 << 0;
    QTest::newRow("the announcement itself") << "announcement" << int(rt::MsgNo) << 1 << -1;
}

void TstEndTime::noAnnouncementOnTopOfABox()
{
    QFETCH(QString, box);
    QFETCH(int, answer);
    QFETCH(int, announcedOnceClosed);
    QFETCH(int, timeUpOnceClosed);
    StartedRig rig(rt::timeOfDay(14, 21, 59), QStringLiteral("14.22"));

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
        // Confirms the end time already set, so that 14.22 is still in force when the box closes.
        if (rig.dialogs.shown.back().kind == fake::Box::Kind::Input)
            rig.dialogs.inputAnswers.push_back(rig.dialogs.shown.back().defaultText);
        // The open box is already in the list, so the difference taken after the tick counts only
        // what the tick itself opened.
        const size_t boxes = rig.dialogs.shown.size();
        const int beeps = rig.system.beeps;
        rig.clock.advanceMs(1000);
        // Called directly, since the clock is moved here by hand; the second added takes it past
        // 14:22:00 from each of the three starting points.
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
        // The OK closes the announcement and `answer` goes to the question after it, so the hook
        // ticks inside both boxes.
        rig.dialogs.messageAnswers = {rt::MsgOk, answer};
        rig.run(500); // 14:22:00
        QCOMPARE(rig.system.beeps, 1);
    }
    // Without a tick inside a box the two zero counts below would prove nothing.
    QVERIFY(ticksInside > 0);
    QCOMPARE(boxesByTicks, 0);
    QCOMPARE(beepsByTicks, 0);

    // Removed so that the boxes of the announcement that may follow open without further ticks
    // inside them.
    rig.dialogs.whileOpen = nullptr;
    tickNextSecond(rig);
    // The second tick shows that the announcement is not repeated.
    tickNextSecond(rig);
    QCOMPARE(announcements(rig), announcedOnceClosed);
    QCOMPARE(rig.system.beeps, announcedOnceClosed);
    QCOMPARE(int(rig.state.intTimeUp), timeUpOnceClosed);
}

void TstEndTime::minimizedWindowStillAnnounces()
{
    StartedRig rig(rt::timeOfDay(14, 21, 50), QStringLiteral("14.22"));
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
    // While minimized, lblTime stays behind the clock and each tick looks at the end time, so
    // intTimeUp alone keeps the announcement from repeating through these ten minutes.
    rig.run(10 * 60 * 1000);
    QCOMPARE(announcements(rig), 1);
}

// Runs the tests without creating an application object, so the suite needs no display.
QTEST_APPLESS_MAIN(TstEndTime)
#include "tst_endtime.moc"
