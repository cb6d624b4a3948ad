// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace rt {

// The key codes that the answer box's filter tells apart. Any other typed
// character arrives as its UTF-16 unit.
namespace key {
constexpr qint16 cancelled = 0;
constexpr qint16 backspace = 8;
constexpr qint16 enter = 13;
constexpr qint16 digit0 = u'0';
constexpr qint16 digit9 = u'9';
} // namespace key

// The one-character text for a key code, taken as a UTF-16 unit.
QString keyChar(qint16 keyAscii);

} // namespace rt
