// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Judging an answer: whatever text is in the answer box when Enter comes (a
// paste can put anything there), the verdict and the tallies follow its value.

#include "fakes.h"
#include "fuzz_check.h"
#include "runtime/numbers.h"
#include "typed_answer.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using drill::Label;
using fuzzcheck::quoted;

// Both verdicts are spelled out here instead of taken from drill::texts, so a changed wording in
// the game fails the checks below.
const QString rightVerdict = QStringLiteral("Esatto, è incredibile!!!");
const QString wrongVerdict = QStringLiteral("Sbagliato!! ");

// Seventeen significant digits tell any two different doubles apart.
QString number(double v) { return QString::number(v, 'g', 17); }

// Reads the text as the game's judge() does, numericValue then toInt16, checks each step against
// its own rule and returns the result, empty when the value does not fit 16 bits.
std::optional<qint16> checkValue(const QString &text)
{
    const double v = rt::numericValue(text);
    FUZZ_CHECK(!std::isnan(v), quoted(text));
    // The number ends where the text stops looking like one: nothing after it
    // counts.
    const double followed = rt::numericValue(text + QLatin1Char('x'));
    FUZZ_CHECK(followed == v, quoted(text) + QStringLiteral(" is ") + number(v) + QStringLiteral(", with x after ")
                                  + number(followed));

    const std::optional<qint16> answer = rt::toInt16(v);
    const auto where = [&] { return QString(quoted(text) + QStringLiteral(" is ") + number(v)); };
    // The range is tested after rounding, and nearbyint takes halves to the even neighbour by
    // default: 2.5 must give 2, 32767.4 still fits, while 32767.5 becomes 32768 and must give
    // nothing.
    if (std::isfinite(v) && std::nearbyint(v) >= -32768.0 && std::nearbyint(v) <= 32767.0)
        FUZZ_CHECK(answer && *answer == std::nearbyint(v), where());
    else
        FUZZ_CHECK(!answer, where() + QStringLiteral(" gives ") + QString::number(answer.value_or(0)));

    // Two optionals are nested: an empty outer one means there is no second reading to compare
    // with, an empty inner one that the typed number is too large.
    if (const auto typed = typedAnswer(text))
        FUZZ_CHECK(answer == *typed, where() + QStringLiteral(", typed it is ")
                                         + (*typed ? QString::number(**typed) : QStringLiteral("too large")));
    return answer;
}

qint16 preload(int choice)
{
    // 32766 can still take one step up, and 32767 must stay where it is.
    static const qint16 tallies[] = {0, 7, 32766, 32767};
    return tallies[choice & 3];
}

} // namespace

// Bytes 0 to 2 choose the problem, byte 3 the text's encoding (bit 4: UTF-16
// units, else UTF-8) and the tallies to start from; the rest is the box's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Returning -1 keeps the input out of libFuzzer's corpus.
    if (size < 4 || size > 512)
        return -1;
    // The ranges are those cmdNext_Click draws from, so the largest term is 16 * 8 = 128. Byte 2
    // serves twice: 26 gives k = 26 % 8 + 1 = 3 and h = 3.
    const int a = data[0] % 10 + 1;
    const int b = data[1] % 16 + 1;
    const int k = data[2] % 8 + 1;
    const int h = (data[2] >> 3) % 4;
    const std::uint8_t flags = data[3];
    const char *rest = reinterpret_cast<const char *>(data + 4);
    const std::size_t restSize = size - 4;

    QString text;
    if (flags & 0x10) {
        // Units are read low byte first; an odd last byte is dropped, and unpaired surrogates can
        // occur.
        for (std::size_t i = 0; i + 1 < restSize; i += 2)
            text += QChar(char16_t(std::uint8_t(rest[i]) | (std::uint8_t(rest[i + 1]) << 8)));
    } else {
        text = QString::fromUtf8(rest, qsizetype(restSize));
    }
    const std::optional<qint16> answer = checkValue(text);

    fake::Rig rig(false);
    // The problem has to be queued before start(), which draws it through Form_Activate.
    rig.random.queueProblem(a, b, k, h);
    rig.game.start();
    fake::Window &win = rig.win();

    // With a = 3, b = 5, k = 4 the terms are 3, 5, 12, 20; hiding the third expects 3 * 20 / 5 =
    // 12.
    const int terms[] = {a, b, a * k, b * k};
    const qint16 expected = qint16(terms[h]);
    for (int i = 0; i < 4; ++i)
        FUZZ_CHECK(win.terms()[i] == (i == h ? QStringLiteral("X") : QString::number(terms[i])),
                   win.terms().join(QLatin1Char(' ')));
    FUZZ_CHECK(rig.state.intExpected == expected, QString::number(rig.state.intExpected));

    // A long session: the tallies near their top, shown as the window would.
    drill::WindowState &state = rig.state;
    // Set only after start(), because Form_Load clears both tallies. Flags of 11 start right at
    // 32767 and wrong at 32766.
    state.intRight = preload(flags);
    state.intWrong = preload(flags >> 2);
    win.captions[Label::lblScore] = QString::number(state.intRight);
    win.captions[Label::lblScore1] = QString::number(state.intWrong);
    win.captions[Label::lblScore2] = QString::number(int(state.intRight) + int(state.intWrong));

    const qint16 right0 = state.intRight;
    const qint16 wrong0 = state.intWrong;
    const rt::Rgb back0 = win.back;
    const QStringList terms0 = win.terms();
    const QString wrongShown0 = win.caption(Label::lblScore1);

    // The text goes straight into the box, past the key filter, as a paste would.
    win.answer = text;
    qint16 key = 13;
    rig.game.txtAnswer_KeyPress(key);
    FUZZ_CHECK(key == 13, QString::number(key));

    const qint16 right = rig.state.intRight;
    const qint16 wrong = rig.state.intWrong;
    const auto where = [&] {
        return QString(quoted(text) + QStringLiteral(" against ") + QString::number(expected) + QStringLiteral(", ")
                       + QString::number(right0) + QLatin1Char('/') + QString::number(wrong0) + QStringLiteral(" -> ")
                       + QString::number(right) + QLatin1Char('/') + QString::number(wrong)
                       + QStringLiteral(", verdict ") + quoted(win.caption(Label::lblMessage)));
    };

    auto plusOne = [](qint16 t) { return qint16(t == std::numeric_limits<qint16>::max() ? t : t + 1); };
    // An empty answer equals no number, so a value too large for 16 bits takes the wrong branch.
    if (answer == expected) {
        FUZZ_CHECK(win.caption(Label::lblMessage) == rightVerdict, where());
        FUZZ_CHECK(right == plusOne(right0) && wrong == wrong0, where());
        FUZZ_CHECK(win.back == back0, where());
        FUZZ_CHECK(win.caption(Label::lblScore1) == wrongShown0, where());
    } else {
        FUZZ_CHECK(win.caption(Label::lblMessage) == wrongVerdict + QString::number(expected), where());
        FUZZ_CHECK(wrong == plusOne(wrong0) && right == right0, where());
        FUZZ_CHECK(win.back == (rt::Rgb{0, 0, 0}), where());
        FUZZ_CHECK(win.caption(Label::lblScore1) == QString::number(wrong), where());
    }
    FUZZ_CHECK(win.caption(Label::lblScore) == QString::number(right), where());
    // The sum is made in int, since two full tallies give 65534.
    FUZZ_CHECK(win.caption(Label::lblScore2) == QString::number(int(right) + int(wrong)), where());

    FUZZ_CHECK(win.nextEnabled && win.focus == fake::Window::Focus::Next, where());
    // Judging leaves the answer and the terms, X included, in place; only cmdNext_Click replaces
    // them.
    FUZZ_CHECK(win.answer == text, where());
    FUZZ_CHECK(win.terms() == terms0, where());
    FUZZ_CHECK(rig.loads() == 1 && rig.dialogs.shown.empty(), where());
    return 0;
}
