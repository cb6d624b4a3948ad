// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/numbers.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace rt {

namespace {
// Roughly the power of ten of the first significant digit of a well-formed
// decimal number such as "-0.0012e+5"; a nonzero digit is known to be there.
long decimalScale(const std::string &number)
{
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::size_t point = std::min(number.find('.'), e);
    const std::size_t firstDigit = number.find_first_of("123456789");
    long scale = firstDigit < point ? long(point - firstDigit) : -long(firstDigit - point);
    long exponent = 0;
    bool negativeExponent = false;
    for (std::size_t k = e + 1; k < number.size(); ++k) {
        if (number[k] == '-')
            negativeExponent = true;
        else if (number[k] != '+')
            exponent = std::min(exponent * 10 + (number[k] - '0'), 1000000L);
    }
    return scale + (negativeExponent ? -exponent : exponent);
}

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
    // from_chars reads "." as the decimal point whatever the locale, and
    // rounds correctly; it knows no "+".
    const bool negative = number[0] == '-';
    const char *first = number.data() + ((number[0] == '-' || number[0] == '+') ? 1 : 0);
    double value = 0.0;
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no from_chars for doubles. Its C
    // library's strtod rounds correctly too, and a page's program runs in the
    // C locale, whose decimal point is ".".
    errno = 0;
    value = std::strtod(first, nullptr);
    if (errno != ERANGE)
        return negative ? -value : value;
#else
    if (std::from_chars(first, number.data() + number.size(), value).ec != std::errc::result_out_of_range)
        return negative ? -value : value;
#endif
    // Too large or too small for a double: the power of ten of the first
    // significant digit tells which. A range error needs that power beyond
    // 300 either way, so a rough figure is enough.
    return (decimalScale(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0) * (negative ? -1.0 : 1.0);
}

} // namespace rt
