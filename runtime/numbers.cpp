// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/numbers.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace rt {

namespace {
std::optional<qint16> fit16(int value)
{
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}
} // namespace

std::optional<qint16> add16(qint16 a, qint16 b) { return fit16(int(a) + int(b)); }
std::optional<qint16> mul16(qint16 a, qint16 b) { return fit16(int(a) * int(b)); }

std::optional<qint16> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Compare before converting: a double far outside int's range must not
    // reach a cast.
    const double rounded = std::nearbyint(value); // default mode: halves to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

QString numberText(int value)
{
    return QString::number(value);
}

double numericValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text[k].unicode() : char16_t(0); };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    while (at(i) == u' ' || at(i) == u'\t' || at(i) == u'\n' || at(i) == u'\r')
        ++i;
    std::string number;
    if (at(i) == u'+' || at(i) == u'-')
        number += char(text[i++].unicode());
    const qsizetype mantissaStart = i;
    while (isDigit(at(i)))
        number += char(text[i++].unicode());
    if (at(i) == u'.') {
        number += '.';
        ++i;
        while (isDigit(at(i)))
            number += char(text[i++].unicode());
    }
    const qsizetype mantissaDigits = i - mantissaStart - (number.find('.') != std::string::npos ? 1 : 0);
    if (mantissaDigits <= 0)
        return 0.0;
    if ((at(i) == u'e' || at(i) == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (at(j) == u'+' || at(j) == u'-')
            exponent += char(text[j++].unicode());
        if (isDigit(at(j))) {
            while (isDigit(at(j)))
                exponent += char(text[j++].unicode());
            number += exponent;
        }
    }
    // The decimal point is always ".", whatever locale the application runs in.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

QString keyChar(qint16 keyAscii)
{
    return QString(QChar(static_cast<char16_t>(static_cast<quint16>(keyAscii))));
}

Rgb colour(int red, int green, int blue)
{
    return {std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
}

} // namespace rt
