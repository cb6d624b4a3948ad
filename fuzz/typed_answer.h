// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// What a pupil can type is digits and minus signs only, and its answer is the
// leading sign and the digits that follow it, 0 when there are none: "12-" is
// 12, "1-2" is 1, "--" is 0. nullopt when the text is not of that kind (or too
// long to work out here); an inner nullopt when the answer does not fit in
// 16 bits.
inline std::optional<std::optional<qint16>> typedAnswer(const QString &text)
{
    if (text.size() > 12)
        return std::nullopt;
    for (QChar c : text)
        if (c != u'-' && (c < u'0' || c > u'9'))
            return std::nullopt;
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] != u'-'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return std::optional<qint16>();
    return std::optional<qint16>(qint16(value));
}
