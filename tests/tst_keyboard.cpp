// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the keys do to the answer box, and how a held key is told from a
// fresh press, without a window.

#include "drill/keyboard.h"
#include "fakes.h"

#include <QTest>
#include <vector>

using drill::AnswerKey;
using Use = drill::AnswerKey::Use;

namespace {

struct KeyEvent {
    bool press;
    bool marked; // marked by the platform as a repeat
    quint64 ms;
    int key = Qt::Key_Return;
};
using Script = std::vector<KeyEvent>;

// The ways platforms send a key held down for a while.
enum class Held { Marked, MarkedPairs, Plain, Pairs };

// Pressed at `from`, repeating after half a second every 33 ms, released
// after `forMs`.
Script held(Held form, quint64 from, quint64 forMs, int key = Qt::Key_Return)
{
    Script s{{true, false, from, key}};
    for (quint64 t = from + 500; t < from + forMs; t += 33) {
        switch (form) {
        case Held::Marked: s.push_back({true, true, t, key}); break;
        case Held::MarkedPairs: s.push_back({false, true, t, key}); s.push_back({true, true, t, key}); break;
        case Held::Plain: s.push_back({true, false, t, key}); break;
        case Held::Pairs: s.push_back({false, false, t, key}); s.push_back({true, false, t, key}); break;
        }
    }
    s.push_back({false, false, from + forMs, key});
    return s;
}

Script operator+(Script a, const Script &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Script tap(quint64 downMs, quint64 upMs, int key = Qt::Key_Return)
{
    return {{true, false, downMs, key}, {false, false, upMs, key}};
}

} // namespace

Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(Use)

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void whatAKeyDoesToTheBox_data();
    void whatAKeyDoesToTheBox();
    void theFilterDecidesEveryChord_data();
    void theFilterDecidesEveryChord();
    void noChordTypesAFraction();
    void aHeldKeyCountsOnce_data();
    void aHeldKeyCountsOnce();
    void aKeyThatOpenedABoxPressesItAfresh();
};

void TstKeyboard::whatAKeyDoesToTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Use>("use");
    QTest::addColumn<QString>("typed");
    const Qt::KeyboardModifiers none, pad = Qt::KeypadModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << Use::Typed << "7";
    QTest::newRow("keypad digit") << int(Qt::Key_7) << pad << "7" << Use::Typed << "7";
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << pad << "+" << Use::Typed << "+";
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << Use::Typed << "a";
    QTest::newRow("composed") << int(Qt::Key_unknown) << none << "é" << Use::Typed << "é";
    // Enter and backspace go by key, whatever text the platform gives them.
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << Use::Typed << "\r";
    QTest::newRow("Return, no text") << int(Qt::Key_Return) << none << QString(QChar(0)) << Use::Typed << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << pad << "" << Use::Typed << "\r";
    QTest::newRow("Backspace, no text") << int(Qt::Key_Backspace) << none << QString(QChar(0)) << Use::Typed << "\b";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << Use::Editing << "";
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << Use::Editing << "";
    // Ctrl with a letter types its control character, whatever text the
    // platform gives it; Ctrl with the keypad types nothing at all.
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << "" << Use::Typed << "\b";
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << QString(QChar(0)) << Use::Typed << "\r";
    QTest::newRow("Ctrl+Shift+M") << int(Qt::Key_M) << (ctrl | Qt::ShiftModifier) << "\r" << Use::Typed << "\r";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << Use::Typed << "\x16";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "" << Use::Typed << "\x1a";
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << ctrl << "\x1b" << Use::Typed << "\x1b";
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << ctrl << "\r" << Use::Typed << "\n";
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "\b" << Use::Typed << "\x7f";
    QTest::newRow("Ctrl+keypad +") << int(Qt::Key_Plus) << (ctrl | pad) << "+" << Use::Nothing << "";
    QTest::newRow("Ctrl+keypad *") << int(Qt::Key_Asterisk) << (ctrl | pad) << "*" << Use::Nothing << "";
    QTest::newRow("Ctrl+keypad /") << int(Qt::Key_Slash) << (ctrl | pad) << "/" << Use::Nothing << "";
    QTest::newRow("Ctrl+keypad .") << int(Qt::Key_Period) << (ctrl | pad) << "." << Use::Nothing << "";
    QTest::newRow("Ctrl+keypad 5") << int(Qt::Key_5) << (ctrl | pad) << "5" << Use::Nothing << "";
    QTest::newRow("Ctrl+Shift+keypad -") << int(Qt::Key_Minus) << (ctrl | pad | Qt::ShiftModifier) << "-"
                                         << Use::Nothing << "";
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << "1" << Use::Nothing << "";
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << "" << Use::Nothing << "";
    // The caret still moves by words with Ctrl.
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << "" << Use::Editing << "";
    // Alt and Meta chords belong to the window.
    QTest::newRow("Alt+N") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier) << "n" << Use::Elsewhere << "";
    QTest::newRow("AltGr as Ctrl+Alt") << int(Qt::Key_BracketLeft) << (ctrl | Qt::AltModifier) << "[" << Use::Elsewhere
                                       << "";
    QTest::newRow("Meta+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::MetaModifier) << "1" << Use::Elsewhere
                            << "";
}

void TstKeyboard::whatAKeyDoesToTheBox()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(Use, use);
    QFETCH(QString, typed);
    const AnswerKey got = drill::answerKey(key, modifiers, text);
    QCOMPARE(got.use, use);
    QCOMPARE(got.text, typed);
}

void TstKeyboard::theFilterDecidesEveryChord_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("judged");
    const Qt::KeyboardModifiers none, pad = Qt::KeypadModifier, ctrl = Qt::ControlModifier;
    // Struck with "12" in the box; the problem's answer is 12.
    QTest::newRow("digit") << int(Qt::Key_3) << none << "3" << "123" << false;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-" << "12-" << false;
    QTest::newRow("full stop") << int(Qt::Key_Period) << none << "." << "12" << false;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << pad << "+" << "12" << false;
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << "12" << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << "1" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << "12" << true;
    QTest::newRow("Ctrl+H erases") << int(Qt::Key_H) << ctrl << "\b" << "1" << false;
    QTest::newRow("Ctrl+M judges") << int(Qt::Key_M) << ctrl << "\r" << "12" << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << "12" << false;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << "12" << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << "12" << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << ctrl << "\r" << "12" << false;
    QTest::newRow("Ctrl+keypad 5") << int(Qt::Key_5) << (ctrl | pad) << "5" << "12" << false;
    QTest::newRow("Ctrl+keypad -") << int(Qt::Key_Minus) << (ctrl | pad) << "-" << "12" << false;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << (ctrl | pad) << "\r" << "12" << false;
}

// Each chord through the rule above and the game's own key filter, as the
// answer box strikes it.
void TstKeyboard::theFilterDecidesEveryChord()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(bool, judged);
    fake::Rig rig;
    rig.random.queueProblem(3, 4, 3, 3); // 3 : 4 = 9 : X
    rig.game.cmdNext_Click();
    QCOMPARE(rig.state.intExpected, qint16(12));
    rig.type(QStringLiteral("12"));
    const AnswerKey k = drill::answerKey(key, modifiers, text);
    if (k.use == Use::Typed)
        rig.type(k.text);
    QCOMPARE(rig.win().answer, box);
    QCOMPARE(rig.state.intRight, qint16(judged ? 1 : 0));
    QCOMPARE(rig.win().captions[drill::Label::lblMessage],
             judged ? QStringLiteral("Esatto, è incredibile!!!") : QString());
}

// The keys as a pupil strikes them, through the rule above and the game's key
// filter: with Ctrl held on the keypad, "1.5" can no longer be typed and
// judged as 2.
void TstKeyboard::noChordTypesAFraction()
{
    fake::Rig rig;
    rig.random.queueProblem(1, 1, 2, 2); // 1 : 1 = X : 2
    rig.game.cmdNext_Click();
    QCOMPARE(rig.state.intExpected, qint16(2));
    auto strike = [&](int key, Qt::KeyboardModifiers modifiers, const QString &text) {
        const AnswerKey k = drill::answerKey(key, modifiers, text);
        if (k.use == Use::Typed)
            k.text == QLatin1String("\r") ? rig.enter() : rig.type(k.text);
    };
    const Qt::KeyboardModifiers ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
    strike(Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"));
    for (auto [key, text] : {std::pair{Qt::Key_Period, "."}, {Qt::Key_Plus, "+"}, {Qt::Key_Asterisk, "*"},
                             {Qt::Key_Slash, "/"}})
        strike(key, ctrlPad, QString::fromLatin1(text));
    strike(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
    QCOMPARE(rig.win().answer, QStringLiteral("15"));
    strike(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    QCOMPARE(rig.win().captions[drill::Label::lblMessage], QStringLiteral("Sbagliato!! 2"));
}

void TstKeyboard::aHeldKeyCountsOnce_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("fresh");
    // Held two seconds, as a pupil who leans on Enter.
    QTest::newRow("repeats marked") << held(Held::Marked, 1000, 2000) << 1;
    QTest::newRow("repeats marked, with releases") << held(Held::MarkedPairs, 1000, 2000) << 1;
    QTest::newRow("repeats as plain presses") << held(Held::Plain, 1000, 2000) << 1;
    QTest::newRow("repeats as release and press at once") << held(Held::Pairs, 1000, 2000) << 1;
    QTest::newRow("held twice") << held(Held::Pairs, 1000, 2000) + held(Held::Pairs, 3200, 1000) << 2;
    QTest::newRow("three taps") << tap(1000, 1090) + tap(1200, 1280) + tap(1400, 1500) << 3;
    QTest::newRow("quick taps, 30 ms apart") << tap(1000, 1040) + tap(1070, 1110) << 2;
    QTest::newRow("scripted taps, 2 ms apart") << tap(1000, 1002) + tap(1004, 1006) + tap(1008, 1010) << 3;
    QTest::newRow("taps with no time") << tap(0, 0) + tap(0, 0) + tap(0, 0) << 3;
    QTest::newRow("presses with no time, no release") << Script{{true, false, 0}, {true, false, 0}, {false, false, 0}}
                                                      << 1;
    QTest::newRow("release went to another program") << Script{{true, false, 1000}, {true, false, 9000}} << 2;
    QTest::newRow("held before the program had the keys") << Script{{true, true, 1000}, {true, true, 1033},
                                                                    {false, false, 1100}, {true, false, 2000}}
                                                           << 1;
    // Space held on a button while Enter is tapped: each key for itself.
    Script both = held(Held::Pairs, 1000, 2000, Qt::Key_Space);
    both.insert(both.begin() + 3, KeyEvent{true, false, 1600});
    both.insert(both.begin() + 4, KeyEvent{false, false, 1700});
    QTest::newRow("two keys") << both << 2;
}

void TstKeyboard::aHeldKeyCountsOnce()
{
    QFETCH(Script, script);
    QFETCH(int, fresh);
    drill::HeldKeys keys;
    int counted = 0;
    for (const KeyEvent &e : script) {
        if (e.press)
            counted += keys.press(e.key, e.marked, e.ms);
        else
            keys.release(e.key, e.marked, e.ms);
    }
    QCOMPARE(counted, fresh);
}

void TstKeyboard::aKeyThatOpenedABoxPressesItAfresh()
{
    // Enter opens the new-game question; its release goes to the blocked
    // window and is lost. The next Enter, at the box, must answer it, while
    // the platform's marked repeats of a held Enter still count for nothing.
    drill::HeldKeys keys;
    QVERIFY(keys.press(Qt::Key_Return, false, 1000));
    keys.forgetHeld();
    QVERIFY(!keys.press(Qt::Key_Return, true, 1500));
    keys.forgetHeld();
    QVERIFY(keys.press(Qt::Key_Return, false, 1800));
}

QTEST_APPLESS_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
