// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A broken expectation stops the run with the reason, so that the reproducer
// libFuzzer keeps comes with a readable cause.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

[[noreturn]] inline void fail(const char *file, int line, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// Shows a text with its UTF-16 units, as blanks and odd characters matter.
inline QString quoted(const QString &text)
{
    QString units;
    for (QChar c : text)
        units += QStringLiteral(" %1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    QString shown = text;
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(u'?');
    return QLatin1Char('"') + shown + QStringLiteral("\" [") + units.trimmed() + QLatin1Char(']');
}

} // namespace fuzzcheck

#define FUZZ_CHECK(cond, detail)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::fuzzcheck::fail(__FILE__, __LINE__, #cond, (detail));                                                    \
    } while (0)
