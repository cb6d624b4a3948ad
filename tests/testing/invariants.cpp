// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "invariants.h"

#include <QRegularExpression>
#include <algorithm>

namespace invariants {

namespace {

// Checks one snapshot of the window against the game's fields and returns a text describing the
// first rule that fails, or an empty string when all hold. The checks run in a fixed order: the
// terms come first because parsing them fills the values that the proportion and background colour
// checks use later. Nothing is modified, so a caller can run it after every event.
const QString longCaption = QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo");
const QString rightVerdict = QStringLiteral("Esatto, è incredibile!!!");
const QString wrongVerdict = QStringLiteral("Sbagliato!! ");

QString rgb(const rt::Rgb &c) { return QStringLiteral("(%1, %2, %3)").arg(c.red).arg(c.green).arg(c.blue); }

} // namespace

QString broken(const Shown &shown, const drill::WindowState &state, bool judged)
{
    // The problem on show: one term hidden, each term within the range it is
    // drawn from, the proportion exact.
    const QString proportion = shown.terms.join(QLatin1Char(' '));
    // The size test protects the fixed loop over four terms below. The count compares whole
    // strings, so exactly one term must be "X".
    if (shown.terms.size() != 4 || shown.terms.count(QStringLiteral("X")) != 1)
        return QStringLiteral("terms %1").arg(proportion);
    // The third and fourth terms are the first two times a common factor of up to 8, hence 10 * 8
    // = 80 and 16 * 8 = 128.
    static const int highest[4] = {10, 16, 80, 128};
    qint64 v[4];
    for (int i = 0; i < 4; ++i) {
        const QString &t = shown.terms[i];
        bool ok = true;
        // The hidden term takes the expected answer, so that value goes through the same range and
        // proportion checks as the visible ones.
        v[i] = t == QLatin1String("X") ? state.intExpected : t.toLongLong(&ok);
        // Converting back to text rejects spellings that parse but differ from the game's own,
        // such as "07" for 7.
        if (!ok || (t != QLatin1String("X") && t != QString::number(v[i])))
            return QStringLiteral("terms %1: \"%2\" is not a number as the game writes one").arg(proportion, t);
        if (v[i] < 1 || v[i] > highest[i])
            return QStringLiteral("terms %1 with X = %2: term %3 is outside 1 to %4")
                .arg(proportion)
                .arg(state.intExpected)
                .arg(i + 1)
                .arg(highest[i]);
    }
    // Cross-multiplying avoids division: 3 4 6 8 passes because 3 * 8 = 4 * 6 = 24.
    if (v[0] * v[3] != v[1] * v[2])
        return QStringLiteral("%1 is no proportion with X = %2").arg(proportion).arg(state.intExpected);

    // The tallies as shown are the tallies counted, and they never wrap.
    if (state.intRight < 0 || state.intWrong < 0)
        return QStringLiteral("a tally wrapped: %1 right, %2 wrong").arg(state.intRight).arg(state.intWrong);
    // The total is added as int, so tallies of 32767 and 1 must show 32768.
    const QStringList counted = {QString::number(state.intRight), QString::number(state.intWrong),
                                 QString::number(int(state.intRight) + int(state.intWrong))};
    if (shown.tallies != counted)
        return QStringLiteral("tallies shown %1, counted %2")
            .arg(shown.tallies.join(QLatin1Char(' ')), counted.join(QLatin1Char(' ')));

    // "Nuovo calcolo" is offered exactly when the problem has its verdict; an
    // open problem wears its own colour, a wrong answer black.
    if (shown.nextEnabled != judged)
        return QStringLiteral("Nuovo calcolo is %1 on a problem %2")
            .arg(shown.nextEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                 judged ? QStringLiteral("judged") : QStringLiteral("open"));
    if (!judged) {
        // Each channel is capped at 255: first terms 6 and 14 give (120, 255, 255).
        const rt::Rgb own{int(std::min<qint64>(255, 20 * v[0])), int(std::min<qint64>(255, 20 * v[1])),
                          int(std::min<qint64>(255, 50 * v[0]))};
        if (!shown.verdict.isEmpty() || shown.back != own)
            return QStringLiteral("the open problem %1 shows \"%2\" on %3").arg(proportion, shown.verdict, rgb(shown.back));
    } else if (shown.verdict != rightVerdict
               && (shown.verdict != wrongVerdict + QString::number(state.intExpected)
                   || shown.back != rt::Rgb{0, 0, 0})) {
        // A right verdict passes on any background; a wrong one must end in the expected answer,
        // as in "Sbagliato!! 12", and be on black.
        return QStringLiteral("the judged problem %1 shows \"%2\" on %3").arg(proportion, shown.verdict, rgb(shown.back));
    }

    if (state.intTimeUp != 0 && state.intTimeUp != -1)
        return QStringLiteral("intTimeUp is %1").arg(state.intTimeUp);

    if (shown.answer.size() > 4)
        return QStringLiteral("the answer box holds \"%1\"").arg(shown.answer);

    // Minimized, the caption is the time of day; otherwise the long caption.
    static const QRegularExpression shortTime(QStringLiteral("^(0[1-9]|1[0-2]):[0-5]\\d [AP]M$"));
    // Only the form of the time is checked, not its agreement with a clock: "02:22 PM" passes,
    // "00:15 AM" does not.
    if (shown.minimized ? !shortTime.match(shown.caption).hasMatch() : shown.caption != longCaption)
        return QStringLiteral("the %1 window's caption reads \"%2\"")
            .arg(shown.minimized ? QStringLiteral("minimized") : QStringLiteral("open"), shown.caption);
    return QString();
}

} // namespace invariants
