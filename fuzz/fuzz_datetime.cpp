// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading an end time as typed: whatever the text, the reader takes it exactly
// when the entry rules do, and what it gives the game can show and read back.

#include "fuzz_check.h"
#include "runtime/datetime.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

using fuzzcheck::quoted;

QString show(const std::optional<rt::DateTime> &t)
{
    if (!t)
        return QStringLiteral("unreadable");
    return QStringLiteral("day %1 second %2").arg(t->day).arg(t->second);
}

// The entry rules written out once more, as a pattern, to set the reader
// against. Only ASCII can make up an entry.
std::optional<rt::DateTime> expectedReading(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    static const QString time
        = QStringLiteral("([0-9]{1,2})(?:[:.]([0-9]{1,2})(?:[:.]([0-9]{1,2}))?)?[ \\t]*(?:([AaPp])[Mm]?)?");
    static const QRegularExpression entry(
        QStringLiteral("\\A[ \\t]*(?:([0-9]{1,2})[/-]([0-9]{1,2})[/-]([0-9]{1,4})(?:[ \\t]+%1)?|%1)[ \\t]*\\z")
            .arg(time));
    const QRegularExpressionMatch m = entry.match(text);
    if (!m.hasMatch())
        return std::nullopt;

    rt::DateTime value;
    if (m.hasCaptured(1)) {
        int year = m.captured(3).toInt();
        year += year < 30 ? 2000 : year < 100 ? 1900 : 0;
        const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
        if (year < 100 || !date.isValid())
            return std::nullopt;
        value.day = date.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    }
    // The time's groups come twice in the pattern: after a date, or alone.
    const int first = m.hasCaptured(4) ? 4 : 8;
    if (!m.hasCaptured(first))
        return value;
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.captured(first + 2).toInt();
    const QString designator = m.captured(first + 3).toUpper();
    if (designator.isEmpty()) {
        if (!m.hasCaptured(first + 1) || hour > 23)
            return std::nullopt;
    } else {
        if (hour > 12)
            return std::nullopt;
        hour = hour % 12 + (designator == QLatin1String("P") ? 12 : 0);
    }
    if (minute > 59 || second > 59)
        return std::nullopt;
    value.second = hour * 3600 + minute * 60 + second;
    return value;
}

QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return out;
}

void checkText(const QString &text)
{
    const std::optional<rt::DateTime> value = rt::textAsDateTime(text);
    const std::optional<rt::DateTime> expected = expectedReading(text);
    FUZZ_CHECK(value == expected,
               quoted(text) + QStringLiteral(" is ") + show(value) + QStringLiteral(", should be ") + show(expected));

    // Blanks and tabs around the entry, and the case of its letters, do not
    // change how it reads.
    const QString padded = QStringLiteral(" \t") + text + QStringLiteral("\t ");
    FUZZ_CHECK(rt::textAsDateTime(padded) == value, quoted(text) + QStringLiteral(" is ") + show(value)
                                                        + QStringLiteral(", padded ")
                                                        + show(rt::textAsDateTime(padded)));
    const QString upper = asciiUpper(text);
    FUZZ_CHECK(rt::textAsDateTime(upper) == value, quoted(text) + QStringLiteral(" is ") + show(value)
                                                       + QStringLiteral(", upper case ")
                                                       + show(rt::textAsDateTime(upper)));

    if (!value)
        return;
    const rt::DateTime t = *value;
    const auto where = [&] { return QString(quoted(text) + QStringLiteral(" read as ") + show(value)); };

    FUZZ_CHECK(t.second >= 0 && t.second < 86400, where());
    if (t.hasDate()) {
        const int year = QDate(1899, 12, 30).addDays(t.day).year();
        FUZZ_CHECK(year >= 100 && year <= 9999, where());
    }

    // Nothing may surround a readable entry.
    FUZZ_CHECK(!rt::textAsDateTime(text + QLatin1Char('x')), where() + QStringLiteral(" but also with x after"));
    FUZZ_CHECK(!rt::textAsDateTime(QLatin1Char('x') + text), where() + QStringLiteral(" but also with x before"));

    // The end time is offered back as the default of the next entry: confirming
    // it must give the same end time.
    const QString written = rt::dateTimeText(t);
    const std::optional<rt::DateTime> back = rt::textAsDateTime(written);
    FUZZ_CHECK(back == value, where() + QStringLiteral(", written ") + quoted(written)
                                  + QStringLiteral(", read back as ") + show(back));

    // The minimized window's caption is read back for its minute.
    if (!t.hasDate()) {
        const QString caption = rt::mediumTimeText(t);
        static const QRegularExpression twelveHour(QStringLiteral("\\A(0[1-9]|1[0-2]):[0-5][0-9] [AP]M\\z"));
        FUZZ_CHECK(twelveHour.match(caption).hasMatch(), where() + QStringLiteral(", caption ") + quoted(caption));
        const std::optional<rt::DateTime> shown = rt::textAsDateTime(caption);
        FUZZ_CHECK(shown && !shown->hasDate() && rt::hourOf(*shown) == rt::hourOf(t)
                       && rt::minuteOf(*shown) == rt::minuteOf(t),
                   where() + QStringLiteral(", caption ") + quoted(caption) + QStringLiteral(" read back as ")
                       + show(shown));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256)
        return -1;
    checkText(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));

    QString units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    checkText(units);
    return 0;
}
