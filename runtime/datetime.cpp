// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/datetime.h"

#include <QDate>

#include <algorithm>

namespace rt {

namespace {

constexpr int secondsPerDay = 86400;
constexpr int firstYear = 100;
constexpr int lastYear = 9999;

qint64 epochJulianDay()
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return epoch;
}

// Values built here always hold a second inside the day, but the struct is
// open, so anything read back is clamped rather than trusted.
int secondInDay(const DateTime &t)
{
    return std::clamp(t.second, 0, secondsPerDay - 1);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString longTimeText(int secondOfDay)
{
    return twoDigits(secondOfDay / 3600) + QLatin1Char(':') + twoDigits(secondOfDay / 60 % 60)
        + QLatin1Char(':') + twoDigits(secondOfDay % 60);
}

// The readable range is the one dateTime() accepts; a day beyond it cannot
// come from this module, and clamping keeps the Julian-day arithmetic in range.
QDate dateOfDay(qint64 day)
{
    static const qint64 minDay = QDate(firstYear, 1, 1).toJulianDay() - epochJulianDay();
    static const qint64 maxDay = QDate(lastYear, 12, 31).toJulianDay() - epochJulianDay();
    return QDate::fromJulianDay(std::clamp(day, minDay, maxDay) + epochJulianDay());
}

// Every digit run is capped, so no value read here comes near int's range and
// a run of any length is rejected after at most cap + 1 characters.
class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    qsizetype skipBlanks()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (peek() == u' ' || peek() == u'\t'))
            ++m_pos;
        return m_pos - start;
    }

    bool acceptOneOf(char16_t a, char16_t b)
    {
        if (atEnd() || (peek() != a && peek() != b))
            return false;
        ++m_pos;
        return true;
    }

    bool acceptLetter(char16_t upper)
    {
        const char16_t lower = upper - u'A' + u'a';
        return acceptOneOf(upper, lower);
    }

    std::optional<int> number(int maxDigits)
    {
        int value = 0;
        int count = 0;
        while (!atEnd() && isAsciiDigit(peek())) {
            if (++count > maxDigits)
                return std::nullopt;
            value = value * 10 + (peek() - u'0');
            ++m_pos;
        }
        if (count == 0)
            return std::nullopt;
        return value;
    }

private:
    // QChar::isDigit would let Arabic-Indic and full-width digits through.
    static bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    char16_t peek() const { return m_text[m_pos].unicode(); }

    QStringView m_text;
    qsizetype m_pos = 0;
};

enum class Designator { None, Am, Pm };

Designator readDesignator(Scanner &s)
{
    Designator d = Designator::None;
    if (s.acceptLetter(u'A'))
        d = Designator::Am;
    else if (s.acceptLetter(u'P'))
        d = Designator::Pm;
    else
        return d;
    s.acceptLetter(u'M');
    return d;
}

std::optional<int> readTime(Scanner &s)
{
    const auto hour = s.number(2);
    if (!hour)
        return std::nullopt;
    int minute = 0;
    int second = 0;
    bool separated = false;
    if (s.acceptOneOf(u':', u'.')) {
        separated = true;
        const auto m = s.number(2);
        if (!m)
            return std::nullopt;
        minute = *m;
        if (s.acceptOneOf(u':', u'.')) {
            const auto sec = s.number(2);
            if (!sec)
                return std::nullopt;
            second = *sec;
        }
    }

    // Only trailing blanks may follow a time, so blanks eaten while looking for
    // a designator that is not there need no giving back.
    s.skipBlanks();
    const Designator designator = readDesignator(s);

    // A lone number is too likely to be a slip (a minute count, a typo) to be
    // taken as an hour.
    if (!separated && designator == Designator::None)
        return std::nullopt;

    int h = *hour;
    if (designator == Designator::None) {
        if (h > 23)
            return std::nullopt;
    } else {
        if (h > 12)
            return std::nullopt;
        if (h == 12)
            h = 0;
        if (designator == Designator::Pm)
            h += 12;
    }
    if (minute > 59 || second > 59)
        return std::nullopt;
    return h * 3600 + minute * 60 + second;
}

std::optional<qint64> readDate(Scanner &s)
{
    const auto d = s.number(2);
    if (!d || !s.acceptOneOf(u'/', u'-'))
        return std::nullopt;
    const auto m = s.number(2);
    if (!m || !s.acceptOneOf(u'/', u'-'))
        return std::nullopt;
    const auto y = s.number(4);
    if (!y)
        return std::nullopt;
    int year = *y;
    if (year < 30)
        year += 2000;
    else if (year < 100)
        year += 1900;
    const auto value = dateTime(year, *m, *d);
    if (!value)
        return std::nullopt;
    return value->day;
}

bool onlyBlanksLeft(Scanner &s)
{
    s.skipBlanks();
    return s.atEnd();
}

} // namespace

DateTime timeOfDay(int hour, int minute, int second)
{
    // Callers pass fields they already know are valid; clamping only keeps a
    // slip from producing a second outside the day.
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    return DateTime{0, hour * 3600 + minute * 60 + second};
}

std::optional<DateTime> dateTime(int year, int month, int dayOfMonth, int hour, int minute,
                                 int second)
{
    if (year < firstYear || year > lastYear || !QDate::isValid(year, month, dayOfMonth))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const qint64 day = QDate(year, month, dayOfMonth).toJulianDay() - epochJulianDay();
    return DateTime{day, hour * 3600 + minute * 60 + second};
}

int hourOf(const DateTime &t)
{
    return secondInDay(t) / 3600;
}

int minuteOf(const DateTime &t)
{
    return secondInDay(t) / 60 % 60;
}

QString dateTimeText(const DateTime &t)
{
    const QString time = longTimeText(secondInDay(t));
    if (!t.hasDate())
        return time;
    // Built by hand rather than with QDate::toString so that no locale can
    // change the digits, the order or the year's padding.
    const QDate date = dateOfDay(t.day);
    return twoDigits(date.day()) + QLatin1Char('/') + twoDigits(date.month()) + QLatin1Char('/')
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(' ')
        + time;
}

QString mediumTimeText(const DateTime &t)
{
    const int hour = hourOf(t);
    const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(clockHour) + QLatin1Char(':') + twoDigits(minuteOf(t))
        + (hour < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

std::optional<DateTime> textAsDateTime(QStringView text)
{
    Scanner s(text);
    s.skipBlanks();
    const qsizetype start = s.position();

    if (const auto day = readDate(s)) {
        const qsizetype gap = s.skipBlanks();
        if (s.atEnd())
            return DateTime{*day, 0};
        if (gap == 0)
            return std::nullopt;
        const auto second = readTime(s);
        if (!second || !onlyBlanksLeft(s))
            return std::nullopt;
        return DateTime{*day, *second};
    }

    s.rewind(start);
    const auto second = readTime(s);
    if (!second || !onlyBlanksLeft(s))
        return std::nullopt;
    return DateTime{0, *second};
}

} // namespace rt
