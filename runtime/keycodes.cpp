// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/keycodes.h"

namespace rt {

QString keyChar(qint16 keyAscii)
{
    return QString(QChar(static_cast<char16_t>(static_cast<quint16>(keyAscii))));
}

} // namespace rt
