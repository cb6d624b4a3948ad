// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/colour.h"
#include "runtime/keycodes.h"
#include "runtime/numbers.h"
#include "runtime/random.h"

#include <QTest>
#include <limits>
#include <set>

// Pins down the number conversions, 16-bit arithmetic, colours, key characters and random draws
// that the runtime headers provide, by comparing results with fixed expectations. The two
// table-driven tests take their rows from the slot of the same name ending in _data, which Qt Test
// runs first, and then run once for each row. The slots share no state: each builds its own
// generators and clocks, so any one can run alone.
class TstRuntime : public QObject {
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void sixteenBitArithmeticNeverWraps();
    void numericValue_data();
    void numericValue();
    void numberText();
    void colourClampsComponents();
    void keyChar();
    void randomStaysInUnitInterval();
    void reseedsInOneClockTickRepeatNothing();
};

void TstRuntime::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected"); // -99999 for "does not fit"
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("6.4999") << 6.4999 << 6;
    // The range is judged after rounding: 32767.4 becomes 32767 and fits, while the tie 32767.5
    // goes to the even 32768 and does not. At the other end -32768.5 still fits, as its even
    // neighbour is -32768.
    QTest::newRow("largest") << 32767.4 << 32767;
    QTest::newRow("smallest") << -32768.5 << -32768;
    QTest::newRow("just over") << 32767.5 << -99999;
    QTest::newRow("just under") << -32768.6 << -99999;
    QTest::newRow("huge") << 1e300 << -99999;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << -99999;
    // NaN compares false with every bound, so a check that only rejects values below or above the
    // range would let it through to the cast.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -99999;
}

void TstRuntime::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    const auto result = rt::toInt16(value);
    // The marker lies outside the 16-bit range, so no row with a real result can be taken for it.
    if (expected == -99999)
        QVERIFY(!result.has_value());
    else
        QCOMPARE(result, std::optional<qint16>(qint16(expected)));
}

void TstRuntime::sixteenBitArithmeticNeverWraps()
{
    QCOMPARE(rt::add16(32766, 1), std::optional<qint16>(32767));
    QVERIFY(!rt::add16(32767, 1));
    QVERIFY(!rt::add16(-32768, -1));
    QCOMPARE(rt::mul16(16, 80), std::optional<qint16>(1280));
    // The product is 32768, one past the top; with the sign turned it is exactly the lowest value
    // and must be accepted.
    QVERIFY(!rt::mul16(256, 128));
    QCOMPARE(rt::mul16(-256, 128), std::optional<qint16>(-32768));
}

void TstRuntime::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("leading zero") << "012" << 12.0;
    QTest::newRow("minus first") << "-12" << -12.0;
    // Reading stops at the first character that cannot continue the number, and what came before
    // it counts; with nothing before it the value is 0.
    QTest::newRow("minus last") << "12-" << 12.0;
    QTest::newRow("minus between") << "1-2" << 1.0;
    QTest::newRow("two minus") << "--" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("digits after letters") << "x12" << 0.0;
    QTest::newRow("blanks first") << "  7" << 7.0;
    QTest::newRow("plus") << "+9" << 9.0;
    QTest::newRow("fraction") << "6.5" << 6.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("bare e") << "7e" << 7.0;
    QTest::newRow("comma ends it") << "6,5" << 6.0;
    QTest::newRow("letters after") << "12ab" << 12.0;
    QTest::newRow("beyond a double") << "1e400" << std::numeric_limits<double>::infinity();
    // The exponent itself is too big for a 32-bit integer, so it must not wrap while being read.
    QTest::newRow("beyond a double, negative") << "-0.01e999999999999" << -std::numeric_limits<double>::infinity();
    QTest::newRow("400 digits") << QString(u'9').repeated(400) << std::numeric_limits<double>::infinity();
    QTest::newRow("below a double") << "1e-400" << 0.0;
    QTest::newRow("below a double, many digits") << "123456e-500" << 0.0;
    QTest::newRow("smallest double") << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
}

void TstRuntime::numericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a relative error, which leaves none around zero: the smallest double
    // read as 0 would fail.
    QCOMPARE(rt::numericValue(text), value);
}

void TstRuntime::numberText()
{
    QCOMPARE(rt::numberText(7), QStringLiteral("7"));
    QCOMPARE(rt::numberText(128), QStringLiteral("128"));
    QCOMPARE(rt::numberText(0), QStringLiteral("0"));
    QCOMPARE(rt::numberText(32767), QStringLiteral("32767"));
    QCOMPARE(rt::numberText(-1234), QStringLiteral("-1234"));
    // This is beyond a signed 16-bit value, where it would turn into -2, so the argument must be
    // held in a wider type.
    QCOMPARE(rt::numberText(65534), QStringLiteral("65534"));
}

void TstRuntime::colourClampsComponents()
{
    QCOMPARE(rt::colour(20, 20, 50), (rt::Rgb{20, 20, 50}));
    // Too large a component stops at 255; keeping just the low byte would turn 320 into 64.
    QCOMPARE(rt::colour(200, 320, 500), (rt::Rgb{200, 255, 255}));
    QCOMPARE(rt::colour(255, 256, 0), (rt::Rgb{255, 255, 0}));
}

void TstRuntime::keyChar()
{
    QCOMPARE(rt::keyChar(45), QStringLiteral("-"));
    QCOMPARE(rt::keyChar(48), QStringLiteral("0"));
    QCOMPARE(rt::keyChar(232), QStringLiteral("è"));
    // For a code that is no character only the length is fixed: one character, whichever it is.
    QCOMPARE(rt::keyChar(-1).size(), 1);
}

void TstRuntime::randomStaysInUnitInterval()
{
    quint64 tick = 0;
    rt::ClockedRandom random([&] { return tick; });
    double lowest = 1.0, highest = 0.0;
    for (int i = 0; i < 100000; ++i) {
        if (i % 7 == 0) {
            random.reseed();
            // The clock moves on after each reseed, so the next one, seven draws later, reads a
            // new value.
            ++tick;
        }
        const double r = random.next();
        QVERIFY(r >= 0.0 && r < 1.0);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Spread over the whole interval, not stuck in a corner.
    QVERIFY(lowest < 0.001);
    // Of 100000 even draws about 100 should fall in this last thousandth, so missing it by chance
    // is practically impossible.
    QVERIFY(highest > 0.999);
}

void TstRuntime::reseedsInOneClockTickRepeatNothing()
{
    // A stopped clock: every reseed reads the same value, as two reseeds a
    // moment apart do.
    rt::ClockedRandom random([] { return quint64(1234567); });
    std::set<double> seen;
    for (int i = 0; i < 1000; ++i) {
        random.reseed();
        // The insertion reports false for a value already in the set, so all 2000 draws must
        // differ. A reseed that depended on the clock alone would restart the same sequence and
        // fail in the second round.
        QVERIFY2(seen.insert(random.next()).second, "a value came again after a reseed");
        QVERIFY(seen.insert(random.next()).second);
    }
    // And back-to-back reseeds do not cancel each other out.
    rt::ClockedRandom a([] { return quint64(99); }, 1);
    // Both generators start alike, so the extra reseed of the first is all that can set their
    // draws apart.
    rt::ClockedRandom b([] { return quint64(99); }, 1);
    a.reseed();
    a.reseed();
    b.reseed();
    QVERIFY(a.next() != b.next());
}

QTEST_APPLESS_MAIN(TstRuntime)
#include "tst_runtime.moc"
