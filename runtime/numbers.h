// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace rt {

// The drill's whole numbers are 16-bit and never wrap: a result that does not
// fit is reported as nullopt instead.
std::optional<qint16> add16(qint16 a, qint16 b);
std::optional<qint16> mul16(qint16 a, qint16 b);

// Rounds to nearest with halves to even; nullopt for NaN, infinities and
// values outside the 16-bit range after rounding.
std::optional<qint16> toInt16(double value);

// Plain decimal digits, at least one, with a leading minus for negatives and
// no grouping.
QString numberText(int value);

// The value of the decimal number at the start of a text (optional blanks,
// sign, digits, fraction, exponent), 0 when the text does not start with one.
double numericValue(QStringView text);

} // namespace rt
