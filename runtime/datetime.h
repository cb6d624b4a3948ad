// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace rt {

// A day and a time of day, to the second. Day 0 is 30 December 1899, which is
// also where a value with no date part lies; earlier days are negative.
struct DateTime {
    qint64 day = 0;
    int second = 0; // of the day, 0 .. 86399

    bool hasDate() const { return day != 0; }
    auto operator<=>(const DateTime &) const = default;
};

DateTime timeOfDay(int hour, int minute, int second = 0);
// nullopt for a day that is not in the calendar or a year outside 100..9999.
std::optional<DateTime> dateTime(int year, int month, int dayOfMonth, int hour = 0,
                                 int minute = 0, int second = 0);

int hourOf(const DateTime &t);
int minuteOf(const DateTime &t);

// The long time format "HH:mm:ss", preceded by the short date "dd/MM/yyyy" and
// a blank when the value has a date part. Equal values give equal texts, and
// textAsDateTime reads every such text back to the same value.
QString dateTimeText(const DateTime &t);

// Hours and minutes on a 12-hour clock, with AM or PM: "02:22 PM".
QString mediumTimeText(const DateTime &t);

// Reads an end time as typed by a teacher. The forms it accepts are in
// docs/design.md; the guide's examples, which tst_endtime checks, in
// docs/guida.md.
std::optional<DateTime> textAsDateTime(QStringView text);

} // namespace rt
