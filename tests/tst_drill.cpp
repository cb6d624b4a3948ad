// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The problem generator and the judging of answers, through a fake window.

#include "fakes.h"

#include <QTest>
#include <set>

using drill::Label;
using fake::Rig;

// Checks how a practice game sets proportions a : b = a*k : b*k with one term hidden as X, and how
// it judges the typed answer. Each test builds its own Rig, so no tally or answer carries over to
// the next. Where a test needs a known problem, it queues the draws before cmdNext_Click, which
// uses them up. The answer then goes in as key presses or straight into the window, and Enter
// judges it. Results are read both from rig.state and from the window's captions, which have to
// agree.
class TstDrill : public QObject {
    Q_OBJECT
private slots:
    void problemsHoldOverManyDraws();
    void drawsFourValuesAroundTwoReseeds();
    void hiddenTerm_data();
    void hiddenTerm();
    void colourFollowsFirstTwoTerms_data();
    void colourFollowsFirstTwoTerms();
    void newProblemResetsAnswerAndKeepsTallies();
    void keyFilter_data();
    void keyFilter();
    void typingBuildsTheAnswer();
    void judging_data();
    void judging();
    void talliesAfterThreeRightAndTwoWrong();
    void talliesStopAtTheLargestValue();
};

// Rather than comparing with known problems, this checks rules that must hold for whatever is
// drawn. The upper bounds fit a up to 10, b up to 16 and a factor up to 8, since 10 * 8 = 80 and
// 16 * 8 = 128.
void TstDrill::problemsHoldOverManyDraws()
{
    // The time source handed to the generator is a constant, so the run does not depend on the
    // real clock.
    rt::ClockedRandom real([] { return quint64(42); });
    Rig rig(real);
    drill::Game &game = rig.game;
    std::set<int> hiddenPlaces;
    for (int i = 0; i < 20000; ++i) {
        game.cmdNext_Click();
        const QStringList t = rig.win().terms();
        QCOMPARE(t.count(QStringLiteral("X")), 1);
        // The position of the X tells which term is hidden, and intExpected stands in for it so
        // that the proportion can be checked with four numbers.
        const int h = int(t.indexOf(QStringLiteral("X")));
        hiddenPlaces.insert(h);
        QList<int> v;
        for (int j = 0; j < 4; ++j)
            v << (j == h ? rig.state.intExpected : t[j].toInt());
        QVERIFY(v[0] >= 1 && v[0] <= 10);
        QVERIFY(v[1] >= 1 && v[1] <= 16);
        QVERIFY(v[2] >= 1 && v[2] <= 80 && v[2] % v[0] == 0);
        QVERIFY(v[3] >= 1 && v[3] <= 128);
        QCOMPARE(v[0] * v[3], v[1] * v[2]);
        // Integer division loses nothing here: the third term is a multiple of the first, so the
        // equal cross products make the fourth the same multiple of the second. For 3 : 4 = 6 : 8,
        // 3 * 8 = 4 * 6 and both quotients are 2.
        QCOMPARE(v[2] / v[0], v[3] / v[1]); // one common factor
    }
    // Over this many draws each of the four places has to have been hidden at least once.
    QCOMPARE(hiddenPlaces.size(), size_t(4));
}

void TstDrill::drawsFourValuesAroundTwoReseeds()
{
    Rig rig;
    rig.random.log.clear();
    rig.game.cmdNext_Click();
    // The order matters as well as the count: a reseed (S) comes before each pair of draws (r).
    QCOMPARE(rig.random.log, QStringLiteral("SrrSrr"));
}

// The terms are a, b, a*k and b*k, and h is the zero-based place of the one replaced by X. With
// 10, 16, 8 and 3 they are 10, 16, 80 and 128, and 128 is hidden.
void TstDrill::hiddenTerm_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("h");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("expected");
    QTest::newRow("3:4=6:8, third hidden") << 3 << 4 << 2 << 2 << QStringList{"3", "4", "X", "8"} << 6;
    QTest::newRow("largest, fourth hidden") << 10 << 16 << 8 << 3 << QStringList{"10", "16", "80", "X"} << 128;
    QTest::newRow("first hidden") << 7 << 3 << 5 << 0 << QStringList{"X", "3", "35", "15"} << 7;
    QTest::newRow("second hidden") << 7 << 3 << 5 << 1 << QStringList{"7", "X", "35", "15"} << 3;
    QTest::newRow("k = 1") << 2 << 9 << 1 << 1 << QStringList{"2", "X", "2", "9"} << 9;
    QTest::newRow("a = b") << 5 << 5 << 8 << 0 << QStringList{"X", "5", "40", "40"} << 5;
    QTest::newRow("smallest") << 1 << 1 << 1 << 3 << QStringList{"1", "1", "1", "X"} << 1;
}

void TstDrill::hiddenTerm()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, k);
    QFETCH(int, h);
    QFETCH(QStringList, shown);
    QFETCH(int, expected);
    Rig rig;
    rig.random.queueProblem(a, b, k, h);
    rig.game.cmdNext_Click();
    QCOMPARE(rig.win().terms(), shown);
    QCOMPARE(int(rig.state.intExpected), expected);
}

// Red is 20 times the first term, green 20 times the second and blue 50 times the first, each
// stopping at 255. For 5 and 12 that gives 100, 240 and 250; for 6 and 13 green would be 260 and
// blue 300, so both are held at 255.
void TstDrill::colourFollowsFirstTwoTerms_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("1,1") << 1 << 1 << 20 << 20 << 50;
    QTest::newRow("5,12") << 5 << 12 << 100 << 240 << 250;
    QTest::newRow("10,16") << 10 << 16 << 200 << 255 << 255;
    QTest::newRow("6,13") << 6 << 13 << 120 << 255 << 255;
}

void TstDrill::colourFollowsFirstTwoTerms()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    Rig rig;
    // Factor and hidden place are the same in each row, so a difference in colour can come from
    // the first two terms alone.
    rig.random.queueProblem(a, b, 3, 2);
    rig.game.cmdNext_Click();
    QCOMPARE(rig.win().back, (rt::Rgb{red, green, blue}));
}

void TstDrill::newProblemResetsAnswerAndKeepsTallies()
{
    Rig rig;
    // 999 is wrong whatever the problem, because no term goes above 128.
    rig.type(QStringLiteral("999"));
    rig.enter();
    QVERIFY(rig.win().nextEnabled);
    rig.win().answer = QStringLiteral("12");
    rig.game.cmdNext_Click();
    QCOMPARE(rig.win().answer, QString());
    QCOMPARE(rig.win().caption(Label::lblMessage), QString());
    QVERIFY(!rig.win().nextEnabled);
    QCOMPARE(rig.win().focus, fake::Window::Focus::Answer);
    QCOMPARE(rig.win().caption(Label::lblScore1), QStringLiteral("1"));
    QCOMPARE(rig.win().caption(Label::lblScore2), QStringLiteral("1"));
    QCOMPARE(int(rig.state.intWrong), 1);
}

void TstDrill::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passes");
    for (char c = '0'; c <= '9'; ++c)
        QTest::addRow("digit %c", c) << int(c) << true;
    QTest::newRow("minus") << int('-') << true;
    QTest::newRow("backspace") << int(rt::key::backspace) << true;
    QTest::newRow("letter") << int('a') << false;
    QTest::newRow("capital") << int('Z') << false;
    QTest::newRow("space") << int(' ') << false;
    QTest::newRow("full stop") << int('.') << false;
    QTest::newRow("comma") << int(',') << false;
    QTest::newRow("plus") << int('+') << false;
    QTest::newRow("accented") << 0xE8 << false;
    QTest::newRow("tab") << 9 << false;
    QTest::newRow("escape") << 27 << false;
    QTest::newRow("ctrl+v") << 22 << false;
    QTest::newRow("delete") << 127 << false;
    QTest::newRow("negative code") << -3 << false;
    QTest::newRow("minus sign look-alike") << 0x2212 << false;
}

void TstDrill::keyFilter()
{
    QFETCH(int, key);
    QFETCH(bool, passes);
    Rig rig;
    const int wrongBefore = rig.state.intWrong;
    // The handler takes the code by reference and swallows a key by setting it to 0, so it needs a
    // qint16 variable it can write to.
    qint16 keyAscii = qint16(key);
    rig.game.txtAnswer_KeyPress(keyAscii);
    QCOMPARE(int(keyAscii), passes ? key : 0);
    QCOMPARE(int(rig.state.intWrong), wrongBefore);
    QVERIFY(!rig.win().nextEnabled);
}

void TstDrill::typingBuildsTheAnswer()
{
    Rig rig;
    rig.type(QStringLiteral("1a2 .,+"));
    QCOMPARE(rig.win().answer, QStringLiteral("12"));
    rig.type(QStringLiteral("\b"));
    QCOMPARE(rig.win().answer, QStringLiteral("1"));
    rig.type(QStringLiteral("-2-"));
    QCOMPARE(rig.win().answer, QStringLiteral("1-2-"));

    // Enter judges and is left as it is; the text stays.
    qint16 enter = rt::key::enter;
    rig.game.txtAnswer_KeyPress(enter);
    QCOMPARE(enter, rt::key::enter);
    QCOMPARE(rig.win().answer, QStringLiteral("1-2-"));
    QVERIFY(rig.win().nextEnabled);
}

void TstDrill::judging_data()
{
    // 3 : 4 = X : 16, 12 expected, on the problem's colour (60, 80, 150).
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QList<int>>("background");
    QTest::addColumn<QStringList>("tallies"); // right, wrong, all
    const QString right = QStringLiteral("Esatto, è incredibile!!!");
    const QString wrong = QStringLiteral("Sbagliato!! 12");
    const QList<int> problem{60, 80, 150};
    const QList<int> black{0, 0, 0};
    const QStringList oneRight{"1", "0", "1"};
    const QStringList oneWrong{"0", "1", "1"};
    QTest::newRow("12") << "12" << right << problem << oneRight;
    QTest::newRow("012") << "012" << right << problem << oneRight;
    QTest::newRow("12-") << "12-" << right << problem << oneRight;
    QTest::newRow("pasted 12.4") << "12.4" << right << problem << oneRight;
    // Fractions are rounded to a whole number before comparing: 12.5 and 11.5 both become 12,
    // while 13.5 becomes 14 and is wrong.
    QTest::newRow("pasted 12.5, halves to even") << "12.5" << right << problem << oneRight;
    QTest::newRow("pasted 11.5, halves to even") << "11.5" << right << problem << oneRight;
    QTest::newRow("pasted 13.5") << "13.5" << wrong << black << oneWrong;
    QTest::newRow("13") << "13" << wrong << black << oneWrong;
    QTest::newRow("-12") << "-12" << wrong << black << oneWrong;
    QTest::newRow("1-2") << "1-2" << wrong << black << oneWrong;
    QTest::newRow("--") << "--" << wrong << black << oneWrong;
    QTest::newRow("empty") << "" << wrong << black << oneWrong;
    QTest::newRow("pasted letters") << "abcd" << wrong << black << oneWrong;
    QTest::newRow("pasted too big for 16 bits") << "99999" << wrong << black << oneWrong;
    QTest::newRow("pasted 9e99") << "9e99" << wrong << black << oneWrong;
    // 65548 is 65536 + 12, so cutting it to 16 bits would leave 12 and pass for the right answer.
    QTest::newRow("pasted 65548 (12 when wrapped)") << "65548" << wrong << black << oneWrong;
}

void TstDrill::judging()
{
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QFETCH(QList<int>, background);
    QFETCH(QStringList, tallies);
    Rig rig;
    rig.random.queueProblem(3, 4, 4, 2);
    rig.game.cmdNext_Click();
    QCOMPARE(int(rig.state.intExpected), 12);
    // The answer is put straight into the box, past the key filter, as pasted text would be; that
    // is how letters and full stops get this far.
    rig.win().answer = answer;
    rig.enter();
    fake::Window &w = rig.win();
    QCOMPARE(w.caption(Label::lblMessage), verdict);
    QCOMPARE((QList<int>{w.back.red, w.back.green, w.back.blue}), background);
    QCOMPARE((QStringList{w.caption(Label::lblScore), w.caption(Label::lblScore1), w.caption(Label::lblScore2)}),
             tallies);
    QCOMPARE(int(rig.state.intRight), tallies[0].toInt());
    QCOMPARE(int(rig.state.intWrong), tallies[1].toInt());
    // The answer stays; the next problem is a key away.
    QCOMPARE(w.answer, answer);
    QVERIFY(w.nextEnabled);
    QCOMPARE(w.focus, fake::Window::Focus::Next);
}

void TstDrill::talliesAfterThreeRightAndTwoWrong()
{
    Rig rig;
    const bool rights[] = {true, false, true, false, true};
    for (bool right : rights) {
        rig.game.cmdNext_Click();
        const int expected = rig.state.intExpected;
        // One more than the expected value is sure to be wrong, so the tallies are known without
        // queueing any draws.
        rig.win().answer = QString::number(right ? expected : expected + 1);
        rig.enter();
    }
    QCOMPARE(rig.win().caption(Label::lblScore), QStringLiteral("3"));
    QCOMPARE(rig.win().caption(Label::lblScore1), QStringLiteral("2"));
    QCOMPARE(rig.win().caption(Label::lblScore2), QStringLiteral("5"));
}

// Both counters start at 32767, the largest signed 16-bit value, and must stay there after one
// more right and one more wrong answer. The total shown is 32767 + 32767 = 65534, so it has to be
// added up in something wider than 16 bits.
void TstDrill::talliesStopAtTheLargestValue()
{
    Rig rig;
    rig.state.intRight = 32767;
    rig.state.intWrong = 32767;
    rig.game.cmdNext_Click();
    rig.win().answer = QString::number(rig.state.intExpected);
    rig.enter();
    rig.game.cmdNext_Click();
    rig.win().answer = QStringLiteral("-1");
    rig.enter();
    QCOMPARE(int(rig.state.intRight), 32767);
    QCOMPARE(int(rig.state.intWrong), 32767);
    QCOMPARE(rig.win().caption(Label::lblScore), QStringLiteral("32767"));
    QCOMPARE(rig.win().caption(Label::lblScore2), QStringLiteral("65534"));
}

// The generated main creates no application object. The moc output is included because the
// Q_OBJECT class is declared in this .cpp file rather than in a header.
QTEST_APPLESS_MAIN(TstDrill)
#include "tst_drill.moc"
