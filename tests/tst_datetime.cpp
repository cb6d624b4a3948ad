// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/datetime.h"

#include <QTest>

using rt::DateTime;

// Checks a date-time value held as a day number and a second of the day: how it is built, ordered,
// taken apart, written as text and read back. Qt Test pairs a function with the one of the same
// name ending in _data, which fills a table, and runs the test once per row, fetching the columns
// by name. The tables hold expected results as literals, while the read-back tests feed the
// writer's output to the reader and compare values. The tests share no state and need no order
// among themselves. The metatype declaration lets the value type serve as a table column.
Q_DECLARE_METATYPE(rt::DateTime)

namespace rt {
// Found by QCOMPARE through argument-dependent lookup, so a failure shows the
// raw fields rather than a text produced by the code under test.
char *toString(const DateTime &t)
{
    // QTest::toString returns a heap-allocated string that QCOMPARE frees, so a pointer to a local
    // buffer would not do here. 13 December 2026 at 09:05 prints as {day 46369, second 32700}.
    return QTest::toString(QStringLiteral("{day %1, second %2}").arg(t.day).arg(t.second));
}
} // namespace rt

namespace {

// Builds fixtures for the tables and loops. The Qt check macros leave by a plain return, which
// does not compile in a function with a result, so a bad fixture ends the whole run through qFatal
// instead of failing one row.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    const auto value = rt::dateTime(year, month, day, hour, minute, second);
    if (!value)
        qFatal("test fixture %d-%d-%d is not a valid date", year, month, day);
    // The dereference is valid because qFatal does not return when the value is empty.
    return *value;
}

QString repeated(QChar c, int count)
{
    // QString takes the count first and the character second, the reverse of this helper's
    // parameters.
    return QString(count, c);
}

} // namespace

// Private slots are what Qt Test discovers, so a new test must be declared here as well as
// defined. A slot whose name ends in _data is not run as a test but called ahead of its partner to
// fill the table.
class TestDateTime : public QObject {
    Q_OBJECT

private slots:
    void dayNumbers_data();
    void dayNumbers();
    void dateTimeRejects_data();
    void dateTimeRejects();
    void ordering_data();
    void ordering();
    void fields_data();
    void fields();
    void dateTimeText_data();
    void dateTimeText();
    void dateTimeTextReadsBack_data();
    void dateTimeTextReadsBack();
    void everySecondOfTheDayReadsBack();
    void datesAcrossTheWholeRangeReadBack();
    void mediumTimeText_data();
    void mediumTimeText();
    void mediumTimeTextReadsBackAsHourAndMinute();
    void reads_data();
    void reads();
    void rejects_data();
    void rejects();
};

// Day numbers count from 30 December 1899 as zero and go negative before it. The 1800 row follows
// from the 1900 one: those hundred years hold 24 leap days, thus 36524 days, and 2 - 36524 =
// -36522.
void TestDateTime::dayNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<qint64>("day");

    // The casts to qint64 are needed because Qt Test checks each value against its column's type,
    // and a plain int would not match.
    QTest::newRow("epoch has no date part") << 1899 << 12 << 30 << qint64(0);
    QTest::newRow("day after epoch") << 1899 << 12 << 31 << qint64(1);
    QTest::newRow("day before epoch") << 1899 << 12 << 29 << qint64(-1);
    QTest::newRow("1900 starts on day 2") << 1900 << 1 << 1 << qint64(2);
    QTest::newRow("2000-01-01") << 2000 << 1 << 1 << qint64(36526);
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << qint64(36585);
    QTest::newRow("2026-12-13") << 2026 << 12 << 13 << qint64(46369);
    QTest::newRow("1800-01-01") << 1800 << 1 << 1 << qint64(-36522);
    // This row and the next pin both ends of the supported range.
    QTest::newRow("first day of year 100") << 100 << 1 << 1 << qint64(-657434);
    QTest::newRow("last day of year 9999") << 9999 << 12 << 31 << qint64(2958465);
}

void TestDateTime::dayNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, dayOfMonth);
    QFETCH(qint64, day);

    // One fixed time accompanies each date, so the checks also show that the time leaves the day
    // number alone.
    const auto value = rt::dateTime(year, month, dayOfMonth, 10, 20, 30);
    // QVERIFY leaves the function on failure, so the dereferences below are not reached with an
    // empty value.
    QVERIFY(value);
    QCOMPARE(value->day, day);
    // 10:20:30 is 37230 seconds. The rows before the epoch expect the same number, so seconds
    // count forward from midnight even when the day is negative.
    QCOMPARE(value->second, 10 * 3600 + 20 * 60 + 30);
}

// Each row spoils a single argument and keeps the others valid, so a failing row points at the one
// range check that let it through.
void TestDateTime::dateTimeRejects_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("dayOfMonth");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");

    QTest::newRow("31 February") << 2026 << 2 << 31 << 0 << 0 << 0;
    QTest::newRow("29 February, common year") << 2025 << 2 << 29 << 0 << 0 << 0;
    // 2100 divides by 100 but not by 400, so it is a common year in the Gregorian calendar, unlike
    // 2000, whose leap day is accepted in the day number table.
    QTest::newRow("29 February 2100") << 2100 << 2 << 29 << 0 << 0 << 0;
    QTest::newRow("31 April") << 2026 << 4 << 31 << 0 << 0 << 0;
    QTest::newRow("day 0") << 2026 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("month 0") << 2026 << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("month 13") << 2026 << 13 << 1 << 0 << 0 << 0;
    // 31 December 99 and 1 January 10000 are the direct neighbours of the accepted range, one day
    // outside it at either end.
    QTest::newRow("year 99") << 99 << 12 << 31 << 0 << 0 << 0;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("negative year") << -2026 << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("hour 24") << 2026 << 1 << 1 << 24 << 0 << 0;
    QTest::newRow("minute 60") << 2026 << 1 << 1 << 0 << 60 << 0;
    QTest::newRow("second 60") << 2026 << 1 << 1 << 0 << 0 << 60;
    QTest::newRow("negative hour") << 2026 << 1 << 1 << -1 << 0 << 0;
    QTest::newRow("negative minute") << 2026 << 1 << 1 << 0 << -1 << 0;
    QTest::newRow("negative second") << 2026 << 1 << 1 << 0 << 0 << -1;
}

void TestDateTime::dateTimeRejects()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, dayOfMonth);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);

    QVERIFY(!rt::dateTime(year, month, dayOfMonth, hour, minute, second));
}

void TestDateTime::ordering_data()
{
    QTest::addColumn<DateTime>("earlier");
    QTest::addColumn<DateTime>("later");

    // Both values lack a date, so the seconds alone decide: 51719 against 51720.
    QTest::newRow("same day, a second apart")
        << rt::timeOfDay(14, 21, 59) << rt::timeOfDay(14, 22, 0);
    // The day must be compared before the second. Here 86399 on day 46369 comes before 0 on day
    // 46370, which a comparison led by the seconds would reverse.
    QTest::newRow("later day wins over later time")
        << at(2026, 12, 13, 23, 59, 59) << at(2026, 12, 14, 0, 0, 0);
    // A time alone counts as day 0, so its last second still precedes the start of day 1.
    QTest::newRow("a time alone lies before any date after 1899")
        << rt::timeOfDay(23, 59, 59) << at(1899, 12, 31);
    // Day -36522 is below day 0 whatever the time, so the sign of the day has to take part in the
    // comparison.
    QTest::newRow("dates before 1899 lie before a time alone")
        << at(1800, 1, 1, 23, 59, 59) << rt::timeOfDay(0, 0, 0);
}

void TestDateTime::ordering()
{
    QFETCH(DateTime, earlier);
    QFETCH(DateTime, later);

    // Each operator is checked by itself, since a type may define them separately and one could be
    // wrong while the others hold.
    QVERIFY(earlier < later);
    QVERIFY(later > earlier);
    QVERIFY(earlier != later);
}

void TestDateTime::fields_data()
{
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");

    QTest::newRow("midnight") << rt::timeOfDay(0, 0, 0) << 0 << 0 << 0;
    QTest::newRow("last second of the day") << rt::timeOfDay(23, 59, 59) << 23 << 59 << 59;
    QTest::newRow("afternoon") << rt::timeOfDay(14, 22, 5) << 14 << 22 << 5;
    // Leaves out the third argument on purpose, to pin its default.
    QTest::newRow("seconds default to zero") << rt::timeOfDay(9, 5) << 9 << 5 << 0;
    QTest::newRow("with a date") << at(2026, 12, 13, 9, 5, 7) << 9 << 5 << 7;
    // A negative day must not leak into the time, as it could if day and second were merged into
    // one signed count and split with a truncating remainder.
    QTest::newRow("with a date before 1899") << at(1800, 1, 1, 10, 20, 30) << 10 << 20 << 30;
}

// Hour and minute come from their accessors, while the second is cut from the written text:
// 09:05:07 yields "07", read as 7. A change to the end of that text format would therefore break
// this test too.
void TestDateTime::fields()
{
    QFETCH(DateTime, value);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);

    QCOMPARE(rt::hourOf(value), hour);
    QCOMPARE(rt::minuteOf(value), minute);
    // The seconds are only ever shown, at the end of the clock text.
    QCOMPARE(rt::dateTimeText(value).right(2).toInt(), second);
}

// Day 0 is written as a time without a date; other days get day, month and year in front. The
// read-back test reuses this table, so a row added here must also survive being read.
void TestDateTime::dateTimeText_data()
{
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("midnight") << rt::timeOfDay(0, 0, 0) << "00:00:00";
    QTest::newRow("afternoon") << rt::timeOfDay(14, 22, 0) << "14:22:00";
    QTest::newRow("single-digit fields") << rt::timeOfDay(9, 5, 7) << "09:05:07";
    QTest::newRow("last second") << rt::timeOfDay(23, 59, 59) << "23:59:59";
    QTest::newRow("date and time") << at(2026, 12, 13, 9, 5, 0) << "13/12/2026 09:05:00";
    // A date at midnight keeps its 00:00:00, in contrast to the reader, which accepts a date with
    // no time.
    QTest::newRow("date at midnight") << at(2026, 12, 13) << "13/12/2026 00:00:00";
    // This row and the next sit directly on either side of day 0 and must both show their date, so
    // a test for "day greater than zero" would not be enough to decide whether to write it.
    QTest::newRow("day after epoch") << at(1899, 12, 31, 12, 0, 0) << "31/12/1899 12:00:00";
    QTest::newRow("day before epoch") << at(1899, 12, 29, 12, 0, 0) << "29/12/1899 12:00:00";
    QTest::newRow("before 1899") << at(1800, 1, 1, 6, 30, 15) << "01/01/1800 06:30:15";
    // The year is padded to four digits. The reader still takes 0100 as the year 100, because its
    // two-digit rule stops at 99.
    QTest::newRow("year 100") << at(100, 1, 1) << "01/01/0100 00:00:00";
    QTest::newRow("year 9999") << at(9999, 12, 31, 23, 59, 59) << "31/12/9999 23:59:59";
    QTest::newRow("leap day") << at(2024, 2, 29, 0, 0, 1) << "29/02/2024 00:00:01";
}

void TestDateTime::dateTimeText()
{
    QFETCH(DateTime, value);
    QFETCH(QString, text);

    QCOMPARE(rt::dateTimeText(value), text);
}

void TestDateTime::dateTimeTextReadsBack_data()
{
    dateTimeText_data();
}

// Uses only the value column; the text is produced afresh by the writer, so this checks that
// writer and reader agree rather than what the text looks like.
void TestDateTime::dateTimeTextReadsBack()
{
    QFETCH(DateTime, value);

    const auto read = rt::textAsDateTime(rt::dateTimeText(value));
    QVERIFY(read);
    QCOMPARE(*read, value);
}

void TestDateTime::everySecondOfTheDayReadsBack()
{
    for (int s = 0; s < 86400; ++s) {
        // Splits the count into clock fields: 51750 gives 51750 / 3600 = 14, 862 % 60 = 22 and
        // 51750 % 60 = 30, so 14:22:30.
        const DateTime value = rt::timeOfDay(s / 3600, s / 60 % 60, s % 60);
        const QString text = rt::dateTimeText(value);
        const auto read = rt::textAsDateTime(text);
        // A loop has no row name to identify a failure, so the text itself is passed as the
        // message.
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(*read, value);
    }
}

void TestDateTime::datesAcrossTheWholeRangeReadBack()
{
    const qint64 first = at(100, 1, 1).day;
    const qint64 last = at(9999, 12, 31).day;
    // A prime stride visits every day of the month and month of the year
    // many times over without walking all three million days.
    for (qint64 day = first; day <= last; day += 997) {
        // The value is filled in directly from the day number, without the calendar conversion.
        // Taking the offset from the first day keeps the remainder from going negative, and it
        // moves the time along with the date: the second value falls at second 997, or 00:16:37,
        // and the sequence wraps after 86400.
        const DateTime value{day, int((day - first) % 86400)};
        const QString text = rt::dateTimeText(value);
        const auto read = rt::textAsDateTime(text);
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(*read, value);
    }
}

// On the twelve-hour clock, hour 0 is written as 12 AM, hour 12 as 12 PM and hour 14 as 02 PM. The
// hour is padded to two digits.
void TestDateTime::mediumTimeText_data()
{
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("midnight") << rt::timeOfDay(0, 0) << "12:00 AM";
    QTest::newRow("just after midnight") << rt::timeOfDay(0, 5) << "12:05 AM";
    QTest::newRow("morning") << rt::timeOfDay(9, 5) << "09:05 AM";
    QTest::newRow("last morning minute") << rt::timeOfDay(11, 59) << "11:59 AM";
    QTest::newRow("noon") << rt::timeOfDay(12, 0) << "12:00 PM";
    QTest::newRow("afternoon") << rt::timeOfDay(14, 22) << "02:22 PM";
    QTest::newRow("last minute") << rt::timeOfDay(23, 59) << "11:59 PM";
    // Rounding 12:59:59 to the nearest minute would give 01:00 PM, so this row tells the two
    // behaviours apart.
    QTest::newRow("seconds are dropped, not rounded") << rt::timeOfDay(12, 59, 59) << "12:59 PM";
    QTest::newRow("date part ignored") << at(2026, 12, 13, 14, 22, 0) << "02:22 PM";
}

void TestDateTime::mediumTimeText()
{
    QFETCH(DateTime, value);
    QFETCH(QString, text);

    QCOMPARE(rt::mediumTimeText(value), text);
}

void TestDateTime::mediumTimeTextReadsBackAsHourAndMinute()
{
    for (int minuteOfDay = 0; minuteOfDay < 24 * 60; ++minuteOfDay) {
        const int hour = minuteOfDay / 60;
        const int minute = minuteOfDay % 60;
        // The date and the 59 seconds are there to be lost: neither appears in the medium text, so
        // neither may come back.
        const DateTime value = at(2026, 12, 13, hour, minute, 59);
        const QString text = rt::mediumTimeText(value);
        const auto read = rt::textAsDateTime(text);
        QVERIFY2(read, qPrintable(text));
        // For minute 862 the text is 02:22 PM, and the expected value is 14:22:00 with no date,
        // not the value that was written.
        QCOMPARE(*read, rt::timeOfDay(hour, minute, 0));
    }
}

// Lists the accepted spellings with the value each must give. A text may hold a time, a date, or a
// date followed by blanks and a time.
void TestDateTime::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTime>("value");

    // Times: no date part.
    QTest::newRow("colon") << "14:22" << rt::timeOfDay(14, 22);
    QTest::newRow("dot") << "14.22" << rt::timeOfDay(14, 22);
    QTest::newRow("single digits") << "9.5" << rt::timeOfDay(9, 5);
    QTest::newRow("leading zeros") << "09:05" << rt::timeOfDay(9, 5);
    QTest::newRow("with seconds") << "14:22:30" << rt::timeOfDay(14, 22, 30);
    QTest::newRow("seconds after dots") << "14.22.30" << rt::timeOfDay(14, 22, 30);
    QTest::newRow("mixed separators") << "14:22.30" << rt::timeOfDay(14, 22, 30);
    QTest::newRow("midnight") << "0:0" << rt::timeOfDay(0, 0);
    QTest::newRow("last second") << "23:59:59" << rt::timeOfDay(23, 59, 59);
    QTest::newRow("hour and designator") << "2 PM" << rt::timeOfDay(14, 0);
    QTest::newRow("designator without blank") << "2PM" << rt::timeOfDay(14, 0);
    QTest::newRow("lower case") << "2 pm" << rt::timeOfDay(14, 0);
    QTest::newRow("mixed case") << "2 pM" << rt::timeOfDay(14, 0);
    QTest::newRow("short designator P") << "2 p" << rt::timeOfDay(14, 0);
    QTest::newRow("short designator A") << "7a" << rt::timeOfDay(7, 0);
    QTest::newRow("tab before designator") << "2\tPM" << rt::timeOfDay(14, 0);
    QTest::newRow("many blanks before designator") << "2   PM" << rt::timeOfDay(14, 0);
    QTest::newRow("minutes and designator") << "2:30 PM" << rt::timeOfDay(14, 30);
    QTest::newRow("seconds and designator") << "11:59:59 PM" << rt::timeOfDay(23, 59, 59);
    // With a designator, 12 counts as 0 before PM adds its twelve hours: 12 AM gives 0 and 12 PM
    // gives 12. An hour written as 0 follows the same sum, so 0 PM is noon.
    QTest::newRow("12 AM is midnight") << "12 AM" << rt::timeOfDay(0, 0);
    QTest::newRow("12:30 AM") << "12:30 am" << rt::timeOfDay(0, 30);
    QTest::newRow("12 PM is noon") << "12 PM" << rt::timeOfDay(12, 0);
    QTest::newRow("12:59 PM") << "12:59 PM" << rt::timeOfDay(12, 59);
    QTest::newRow("0 AM") << "0 AM" << rt::timeOfDay(0, 0);
    QTest::newRow("0 PM") << "0 PM" << rt::timeOfDay(12, 0);
    QTest::newRow("11 AM") << "11 AM" << rt::timeOfDay(11, 0);
    QTest::newRow("surrounding blanks") << "  14:22  " << rt::timeOfDay(14, 22);
    QTest::newRow("surrounding tabs") << "\t14:22\t" << rt::timeOfDay(14, 22);
    QTest::newRow("blanks after designator") << "2 PM  " << rt::timeOfDay(14, 0);

    // Dates: day first.
    QTest::newRow("date alone is midnight") << "13/12/2026" << at(2026, 12, 13);
    QTest::newRow("dashes") << "13-12-2026" << at(2026, 12, 13);
    QTest::newRow("mixed date separators") << "13/12-2026" << at(2026, 12, 13);
    // Both numbers could be a month, so this row settles the order: 1 February, not 2 January.
    QTest::newRow("single digits") << "1/2/2026" << at(2026, 2, 1);
    QTest::newRow("leap day") << "29/02/2024" << at(2024, 2, 29);
    QTest::newRow("year 0 is 2000") << "1/1/0" << at(2000, 1, 1);
    QTest::newRow("one-digit year") << "1/1/3" << at(2003, 1, 1);
    // Years 0 to 29 land in the 2000s and 30 to 99 in the 1900s. This row and the next hold the
    // two sides of that split, and year 100 below is the first taken as written.
    QTest::newRow("year 29 is 2029") << "1/1/29" << at(2029, 1, 1);
    QTest::newRow("year 30 is 1930") << "1/1/30" << at(1930, 1, 1);
    QTest::newRow("year 99 is 1999") << "31/12/99" << at(1999, 12, 31);
    QTest::newRow("year 100 as written") << "1/1/100" << at(100, 1, 1);
    QTest::newRow("padded year 100") << "01/01/0100" << at(100, 1, 1);
    QTest::newRow("year 9999") << "31/12/9999" << at(9999, 12, 31);
    QTest::newRow("before 1899") << "1/1/1800" << at(1800, 1, 1);
    QTest::newRow("date with blanks around") << " \t13/12/2026 \t" << at(2026, 12, 13);

    // Date and time.
    QTest::newRow("date and time") << "13/12/2026 14:22" << at(2026, 12, 13, 14, 22);
    QTest::newRow("date and seconds") << "13/12/2026 14:22:30" << at(2026, 12, 13, 14, 22, 30);
    // A dot is accepted between the fields of a time but not between those of a date; 13.12.2026
    // is among the rejected texts.
    QTest::newRow("date and dotted time") << "13/12/2026 9.5" << at(2026, 12, 13, 9, 5);
    QTest::newRow("date and designator") << "13/12/2026 2 PM" << at(2026, 12, 13, 14, 0);
    QTest::newRow("date, tab, time") << "13/12/2026\t14:22" << at(2026, 12, 13, 14, 22);
    QTest::newRow("several blanks between") << "13/12/2026 \t  14:22" << at(2026, 12, 13, 14, 22);
    QTest::newRow("two-digit year and time") << "1-1-30 12 AM" << at(1930, 1, 1);
    QTest::newRow("last second of the range")
        << "31/12/9999 23:59:59" << at(9999, 12, 31, 23, 59, 59);

    // Long texts that are still well formed.
    QTest::newRow("long leading blanks")
        << repeated(u' ', 100000) + "14:22" << rt::timeOfDay(14, 22);
    QTest::newRow("long trailing tabs")
        << "14:22" + repeated(u'\t', 100000) << rt::timeOfDay(14, 22);
    // Blanks are unlimited in number at the start, at the end and in the gap, so a length limit on
    // the whole text would break these rows.
    QTest::newRow("long gap between date and time")
        << "13/12/2026" + repeated(u' ', 100000) + "14:22" << at(2026, 12, 13, 14, 22);
}

void TestDateTime::reads()
{
    QFETCH(QString, text);
    QFETCH(DateTime, value);

    const auto read = rt::textAsDateTime(text);
    QVERIFY(read);
    QCOMPARE(*read, value);
}

// Many rows are one small step away from an accepted text, so that a looser reader shows up. A
// rejected text must give an empty result, not a partial reading of its valid beginning.
void TestDateTime::rejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("tabs only") << "\t\t";
    QTest::newRow("word") << "domani";
    // A bare number is ambiguous and is refused; it takes a minute or a designator, as in 2 PM, to
    // make it a time.
    QTest::newRow("hour alone") << "14";
    QTest::newRow("hour alone with blanks") << " 14 ";
    QTest::newRow("comma") << "14,22";
    QTest::newRow("trailing separator") << "14:22:";
    QTest::newRow("missing hour") << ":22";
    QTest::newRow("missing minute") << "14:";
    QTest::newRow("blank inside time") << "14: 22";
    QTest::newRow("too many fields") << "14:22:30:10";
    // The value 14 would be in range, so this must fail on the width of the field: times take at
    // most two digits per field.
    QTest::newRow("three-digit hour") << "014:22";
    QTest::newRow("three-digit minute") << "14:022";
    QTest::newRow("three-digit second") << "14:22:001";
    QTest::newRow("hour 24") << "24:00";
    QTest::newRow("hour 99") << "99:00";
    QTest::newRow("minute 60") << "12:60";
    QTest::newRow("second 60") << "12:00:60";
    // A designator narrows the hour to 0 through 12, although 13:00 without one is a normal time.
    QTest::newRow("13 PM") << "13 PM";
    QTest::newRow("13:00 PM") << "13:00 PM";
    QTest::newRow("0:60 AM") << "0:60 AM";
    QTest::newRow("plus sign") << "+14:22";
    QTest::newRow("minus sign") << "-14:22";
    QTest::newRow("negative minute") << "14:-22";
    QTest::newRow("letter after time") << "14:22x";
    QTest::newRow("letter before time") << "x14:22";
    QTest::newRow("designator then letter") << "2 PMX";
    QTest::newRow("doubled M") << "2 AMM";
    QTest::newRow("M alone") << "2 M";
    QTest::newRow("spaced designator") << "2 P M";
    QTest::newRow("dotted designator") << "2 P.M.";
    QTest::newRow("two designators") << "2 AM PM";
    QTest::newRow("designator first") << "PM 2";
    // Blank means space or tab here. A general whitespace trim would also strip this newline, or
    // the non-breaking space below, and accept the text.
    QTest::newRow("newline after time") << "14:22\n";
    QTest::newRow("non-breaking space before time") << QString(QChar(0x00A0)) + "14:22";
    // Unicode classes these characters as decimal digits, so a check such as QChar::isDigit would
    // let them through; the reader must limit itself to 0 through 9.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0664:\u0662\u0662");
    QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF14:\uFF12\uFF12");

    QTest::newRow("31 February") << "31/02/2026";
    QTest::newRow("29 February, common year") << "29/02/2025";
    QTest::newRow("month 13") << "13/13/2026";
    // The month is 13 when read day first. The reader must not swap the two numbers to rescue the
    // date.
    QTest::newRow("month first") << "12/13/2026";
    QTest::newRow("day 0") << "0/12/2026";
    QTest::newRow("month 0") << "1/0/2026";
    QTest::newRow("no year") << "13/12";
    QTest::newRow("empty year") << "13/12/";
    QTest::newRow("five-digit year") << "13/12/20260";
    QTest::newRow("three-digit day") << "013/12/2026";
    QTest::newRow("dotted date") << "13.12.2026";
    QTest::newRow("ISO order") << "2026-12-13";
    // Without a blank the digits run together as 202614, which is too long for a year.
    QTest::newRow("time glued to year") << "13/12/202614:22";
    QTest::newRow("comma before time") << "13/12/2026,14:22";
    QTest::newRow("hour alone after date") << "13/12/2026 14";
    QTest::newRow("bad time after date") << "13/12/2026 24:00";
    QTest::newRow("two dates") << "13/12/2026 14/12/2026";
    QTest::newRow("time before date") << "14:22 13/12/2026";
    QTest::newRow("garbage after date and time") << "13/12/2026 14:22 x";
    QTest::newRow("newline between date and time") << "13/12/2026\n14:22";

    // A number this long fits no built-in integer type, so the reader has to stop on the digit
    // count rather than convert first and check the range later.
    QTest::newRow("long digit run") << repeated(u'9', 100000);
    QTest::newRow("long digit run as hour") << repeated(u'9', 100000) + ":00";
    // The zeros add up to 0, a valid minute, so a range check cannot catch this one; only the
    // field width can.
    QTest::newRow("long digit run as minute") << "14:" + repeated(u'0', 100000);
    QTest::newRow("long digit run as year") << "13/12/" + repeated(u'2', 100000);
    QTest::newRow("long run of letters") << repeated(u'a', 100000);
    QTest::newRow("long run of separators") << repeated(u':', 100000);
    QTest::newRow("long garbage after a time") << "14:22 " + repeated(u'P', 100000);
    // Builds 100000 characters of repeated "1:". The start, 1:1:1, is a valid time, so the reader
    // has to notice the surplus fields, and it must do so without recursing or backtracking its
    // way through the chain.
    QString pairs;
    for (int i = 0; i < 50000; ++i)
        pairs += QStringLiteral("1:");
    QTest::newRow("long chain of fields") << pairs;
}

void TestDateTime::rejects()
{
    QFETCH(QString, text);

    const auto read = rt::textAsDateTime(text);
    // The message shows what the text was wrongly read as. The conditionals guard the dereference,
    // so that the message can also be built when the result is empty, which is the passing case.
    QVERIFY2(!read, qPrintable(QStringLiteral("read as {day %1, second %2}")
                                   .arg(read ? read->day : 0)
                                   .arg(read ? read->second : 0)));
}

// Supplies a main without an application object, as these tests need no event loop. The moc output
// included after it is required because the Q_OBJECT class is defined in a source file rather than
// a header.
QTEST_APPLESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
