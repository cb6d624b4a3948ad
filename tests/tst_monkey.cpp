// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Thousands of random events on the real window: keys, pastes, input-method
// commits, drops, clicks, the menu, clock ticks, minimizing and restoring.
// After each one, what the window shows must still make sense. The run is
// seeded (MONKEY_SEED, or a fixed default) and a failure names the seed, so
// it replays.

#include "invariants.h"
#include "window/application.h"
#include "windowrig.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <deque>
#include <random>

namespace {

// Each pass tries one event and then runs all the checks, so this number sets both the coverage
// and the length of the run. Events counted out, or finding no keyboard focus, use up a pass too.
constexpr int eventCount = 5000;

// The one source of chance for the monkey and for the dialogs, which hold a reference to it. A
// replay therefore needs the same draws in the same order: a draw added, removed or moved anywhere
// changes every later event for a given seed. The standard leaves the distributions' algorithms to
// the library, so a seed may play out differently with another standard library.
class Dice {
public:
    explicit Dice(quint64 seed) : gen_(seed) {}
    // Gives 0 to n - 1. n must be at least 1, as an empty range is undefined for the distribution.
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(gen_)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
    // The list must not be empty. The result is a reference into the list, so a caller that passes
    // a temporary list has to copy the element within the same expression.
    template <typename T> const T &pick(const std::vector<T> &from) { return from[size_t(below(int(from.size())))]; }

private:
    std::mt19937_64 gen_;
};

// The program's own generator on a fixed clock reading. Posing a problem is
// the only thing that reseeds it, which tells the monkey when a new problem
// went up without asking the window.
class CountingRandom final : public rt::RandomSource {
public:
    // The clock reading handed to the inner generator is fixed at 0, so real time never enters the
    // sequence and a seed can be replayed.
    explicit CountingRandom(quint64 seed) : inner_([] { return std::uint64_t(0); }, seed) {}
    double next() override { return inner_.next(); }
    void reseed() override
    {
        // Counted before passing the call on. The test compares this with the count it last saw to
        // learn that a problem was posed during an event.
        ++reseeds;
        inner_.reseed();
    }
    int reseeds = 0;

private:
    rt::ClockedRandom inner_;
};

// A teacher who answers every box at random, at once or after letting the
// window's own events run as a modal box does.
class RandomDialogs final : public rt::Dialogs {
public:
    explicit RandomDialogs(Dice &dice) : dice_(dice) {}
    int depth = 0;
    int deepest = 0;
    int boxes = 0;

    int messageBox(const QString &, int buttons, const QString &) override
    {
        // Lives until the function returns, so the box counts as open while its answer is being
        // drawn.
        Open open(*this);
        // Only this exact set of buttons gets a random yes or no. Any other box is answered with
        // OK.
        if (buttons == rt::MsgYesNoQuestionNoDefault)
            return dice_.chance(0.5) ? rt::MsgYes : rt::MsgNo;
        return rt::MsgOk;
    }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        Open open(*this);
        // The empty entry stands twice, so it comes up in 2 of 17 draws. The rest mix times in
        // several notations with dates, words, an hour past 23 and a text of 300 characters.
        static const std::vector<QString> entries = {
            QStringLiteral("14:22"), QStringLiteral("9.5"), QStringLiteral("0:00"), QStringLiteral("23:59:59"),
            QStringLiteral("2 PM"), QStringLiteral("12 AM"), QStringLiteral(" 7:30 "), QStringLiteral("13/12/2026"),
            QStringLiteral("1/1/1800 10:00"), QString(), QString(), QStringLiteral("abc"), QStringLiteral("25:00"),
            QStringLiteral("14,22"), QStringLiteral("+14:22"), QString(300, QLatin1Char('9')), QStringLiteral("è")};
        return dice_.pick(entries);
    }

private:
    // Holds a box open for as long as the object lives: the constructor raises the depth and the
    // destructor lowers it on every way out.
    struct Open {
        explicit Open(RandomDialogs &d) : d_(d)
        {
            ++d_.boxes;
            // The depth goes up before any events are run below, so a second box opened by one of
            // those events brings deepest to 2, which the checks after the event report.
            d_.deepest = std::max(d_.deepest, ++d_.depth);
            if (d_.dice_.chance(0.3))
                QCoreApplication::processEvents();
        }
        ~Open() { --d_.depth; }
        RandomDialogs &d_;
    };
    Dice &dice_;
};

// Qt Test warns about every key or click that no widget takes (Escape, a
// click on a label), and the offscreen platform about size hints it ignores;
// a monkey makes thousands of those.
QtMessageHandler previousHandler = nullptr;
// Drops messages by how they begin and hands everything else to the handler that was in place
// before, so other warnings still come through. It relies on previousHandler, which initTestCase
// sets when installing it.
void quietKeys(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Keyboard event not accepted"))
        || message.startsWith(QLatin1String("Mouse event \""))
        || message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

enum class Act { Type, Key, AltN, Paste, Commit, Drop, Click, ClickControl, MenuNew, MenuTimer, Tick, MinimizeOrRestore };

// Walks the weights, taking each one off the roll until the rest falls inside an entry. A roll of
// 55 leaves 27 after Type and 3 after Key, then 2 after AltN, which is below 4 and so gives Paste.
Act pickAct(Dice &dice)
{
    // Mostly typing and Enter, so that many answers are judged; enough clicks,
    // ticks and menus to start games and end times now and then.
    static const std::vector<std::pair<Act, int>> mix = {
        {Act::Type, 28}, {Act::Key, 24}, {Act::AltN, 1}, {Act::Paste, 4}, {Act::Commit, 4}, {Act::Drop, 3},
        {Act::Click, 8}, {Act::ClickControl, 4}, {Act::MenuNew, 1}, {Act::MenuTimer, 1}, {Act::Tick, 19},
        {Act::MinimizeOrRestore, 3}};
    // The weights add up to 100, to match this range. If they added up to less, the remainder
    // would fall through to Tick; if to more, the last entries would lose their share.
    int roll = dice.below(100);
    for (const auto &[act, weight] : mix) {
        if (roll < weight)
            return act;
        roll -= weight;
    }
    return Act::Tick;
}

// Compares with the plain digits rather than asking for any digit, since Unicode has digits of
// other scripts that must count as foreign here.
bool isDigitOrMinus(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'); }

// A count rather than a yes or no, because the box may already hold foreign characters from an
// earlier event. Typing is then held only to not adding more of them.
int foreignCharacters(const QString &text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return !isDigitOrMinus(c); }));
}

} // namespace

class TstMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomEventsKeepTheWindowSound();
    void aCompositionLeavesNoRoomPastTheText();
};

void TstMonkey::initTestCase()
{
    // Qt Test runs this once before the test functions, so the application is set up before the
    // first window is built.
    setUpApplication(*qApp);
    previousHandler = qInstallMessageHandler(quietKeys);
}

void TstMonkey::randomEventsKeepTheWindowSound()
{
    // Stays false when the variable is unset or is not a number, and the default seed is then
    // used. A seed of 0 is accepted, as the flag decides and not the value.
    bool given = false;
    const quint64 seed = qEnvironmentVariable("MONKEY_SEED").toULongLong(&given);
    const quint64 runSeed = given ? seed : 20240611;
    Dice dice(runSeed);

    // The exclusive or gives the program's generator a seed different from the monkey's, while
    // both still follow from the one number a failure reports.
    CountingRandom random(runSeed ^ 0x9e3779b97f4a7c15ULL);
    RandomDialogs dialogs(dice);
    fake::WindowRig rig(random, dialogs, fake::WindowRig::Start::Later);
    fake::Clock &clock = rig.clock;
    const fake::System &system = rig.system;
    // The time is set between building the rig and starting it, so the window starts at a random
    // time of day.
    clock.set(dice.below(24), dice.below(60), dice.below(60));
    rig.start();

    // The monkey's own account of the problem on show.
    QPointer<QMainWindow> window = rig.win();
    // Read after the start, so the problem posed by the first window is not taken for a new one.
    int reseedsSeen = random.reseeds;
    // The right and wrong answers counted when the present problem went up. The total less this
    // number is how often the problem has been judged: 0 or 1, never more.
    int totalAtPose = 0;
    bool judged = false;

    std::deque<QString> recent; // the last events, for the failure report
    int tried = 0;
    int countedOut = 0;
    int unfocused = 0;
    int answers = 0;
    int rightAnswers = 0;
    int games = 1;

    const std::vector<QString> typed = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "-", "a", "x", "Z", "e", "è", "é", "à", "ù", "ò",
        ".", ",", "+", "/", ":", "!", "?", " ", "'", "€"};
    const std::vector<QString> texts = {
        "12", "7", "-5", "0012", "123456789", "abc", "3.5", "1e3", "1e99", "  42", "", "99999", "-32769",
        "12\n34", "é", "x3", QString(2000, QLatin1Char('8')), "4 2", "\t9"};
    const std::vector<QString> commits = {"é", "12", "x3", "-", "7\r", "ààà", "1234567", "è1", " "};

    // Gives the first broken rule as text, or an empty string if all hold. The window is tested
    // for null first because the later checks use it. It reads judged, so that has to be brought
    // up to date before the call.
    auto violation = [&]() -> QString {
        QMainWindow *w = rig.win();
        if (!w)
            return QStringLiteral("no window");
        if (!w->isMinimized() && !w->isVisible())
            return QStringLiteral("the window is hidden");
        int tavolas = 0;
        // Counts the live windows, hidden ones included. It must run after the deferred deletes,
        // or a window already replaced and waiting to be deleted would count as a second one.
        for (QWidget *top : QApplication::topLevelWidgets())
            tavolas += fake::isTavola(top);
        if (tavolas != 1)
            return QStringLiteral("%1 windows Tavola alive").arg(tavolas);
        // Events that would press Exit are counted out, so no event the monkey sends has a reason
        // to end the program.
        if (system.ends)
            return QStringLiteral("the program ended");
        // deepest never goes down, so boxes that overlapped are still noticed here after both have
        // closed.
        if (dialogs.deepest > 1)
            return QStringLiteral("a box opened on top of another");

        const fake::Form ui(w);
        const QColor back = ui.centralwidget->palette().color(QPalette::Window);
        const invariants::Shown shown{
            {ui.lblNum1->text(), ui.lblNum2->text(), ui.lblNum3->text(), ui.lblNum4->text()},
            {ui.lblScore->text(), ui.lblScore1->text(), ui.lblScore2->text()},
            ui.lblMessage->text(),
            rt::Rgb{back.red(), back.green(), back.blue()},
            ui.cmdNext->isEnabled(),
            ui.txtAnswer->text(),
            w->windowTitle(),
            w->isMinimized()};
        return invariants::broken(shown, rig.state, judged);
    };

    for (int n = 1; n <= eventCount; ++n) {
        // The window, its controls and the focus widget are those from before the event. The event
        // may start a new game and replace the window, so the checks further down fetch them
        // afresh from the rig.
        QMainWindow *w = rig.win();
        const fake::Form ui(w);
        QWidget *focus = QApplication::focusWidget();
        const QString boxBefore = ui.txtAnswer->text();
        // Counts from before the event, to be compared with those after it: a higher total means
        // the event had an answer judged, and a higher right count that it was judged right.
        const int rightBefore = rig.state.intRight;
        const int totalBefore = rightBefore + int(rig.state.intWrong);
        bool typing = false; // only digits and "-" may come in
        QString what;

        // Sends a press and a release straight to the widget that had the focus when the pass
        // began. That pointer may be null, so only the branches behind the focus test below may
        // call it.
        auto key = [&](int k, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(k), text, mods);
        };

        // A minimized window takes no input: only the clock runs, until it is restored.
        const Act act = w->isMinimized() ? (dice.chance(0.85) ? Act::Tick : Act::MinimizeOrRestore) : pickAct(dice);
        // Drops, clicks, menus and ticks name their own target, so they go ahead even when no
        // widget has the focus.
        const bool needsFocus = act == Act::Type || act == Act::Key || act == Act::AltN || act == Act::Paste
                                || act == Act::Commit;
        if (needsFocus && !focus) {
            what = QStringLiteral("no keyboard focus");
            ++unfocused;
        } else if (act == Act::Type && focus == ui.txtAnswer && dice.chance(0.1)) {
            // Now and then a pupil who knows the answer, over whatever the box held.
            const QString answer = QString::number(rig.state.intExpected);
            what = QStringLiteral("select all, type the answer \"%1\" and Return").arg(answer);
            // Home and then Shift+End select the whole text, so the first character typed replaces
            // it.
            key(Qt::Key_Home, QString());
            key(Qt::Key_End, QString(), Qt::ShiftModifier);
            // For digits and the minus sign the Qt key code equals the character code, so the
            // character serves as both key and text. A negative answer such as -5 goes in as two
            // keys.
            for (QChar digit : answer)
                key(digit.unicode(), QString(digit));
            key(Qt::Key_Return, QStringLiteral("\r"));
            typing = true;
        } else if (act == Act::Type) {
            const QString ch = dice.pick(typed);
            what = QStringLiteral("type \"%1\"").arg(ch);
            // A space presses the button that has the focus, so on Exit the event is only counted.
            if (focus == ui.cmdExit && ch == QLatin1String(" ")) {
                what += QStringLiteral(" (counted out: would press Exit)");
                ++countedOut;
            } else {
                // Qt's key codes for plain characters are those of the capital letter: "a" is sent
                // as code 0x41 with the text "a". Beyond ASCII, as for "è", the code is unknown
                // and only the text carries the character.
                const int code = ch.at(0).unicode() < 0x80 ? int(ch.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
                key(code, ch);
                typing = true;
            }
        } else if (act == Act::Key) {
            struct Named { Qt::Key key; const char *text; Qt::KeyboardModifiers mods; const char *name; };
            // Repeated entries raise the odds: Return and keypad Enter take 5 of the 19 places.
            // These keys leave typing false, as undo can bring back characters that were in the
            // box earlier.
            static const std::vector<Named> keys = {
                {Qt::Key_Return, "\r", Qt::NoModifier, "Return"}, {Qt::Key_Return, "\r", Qt::NoModifier, "Return"},
                {Qt::Key_Return, "\r", Qt::NoModifier, "Return"}, {Qt::Key_Enter, "\r", Qt::KeypadModifier, "keypad Enter"},
                {Qt::Key_Enter, "\r", Qt::KeypadModifier, "keypad Enter"}, {Qt::Key_Backspace, "\b", Qt::NoModifier, "Backspace"},
                {Qt::Key_Delete, "\x7f", Qt::NoModifier, "Delete"}, {Qt::Key_Left, "", Qt::NoModifier, "Left"},
                {Qt::Key_Right, "", Qt::NoModifier, "Right"}, {Qt::Key_Home, "", Qt::NoModifier, "Home"},
                {Qt::Key_End, "", Qt::NoModifier, "End"}, {Qt::Key_Up, "", Qt::NoModifier, "Up"},
                {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"}, {Qt::Key_Backtab, "", Qt::ShiftModifier, "Backtab"},
                {Qt::Key_Escape, "\x1b", Qt::NoModifier, "Esc"}, {Qt::Key_A, "\x01", Qt::ControlModifier, "Ctrl+A"},
                {Qt::Key_Z, "\x1a", Qt::ControlModifier, "Ctrl+Z"}, {Qt::Key_X, "\x18", Qt::ControlModifier, "Ctrl+X"},
                {Qt::Key_Left, "", Qt::ShiftModifier, "Shift+Left"}};
            const Named &k = dice.pick(keys);
            what = QString::fromLatin1(k.name);
            const bool enter = k.key == Qt::Key_Return || k.key == Qt::Key_Enter;
            if (focus == ui.cmdExit && enter) {
                what += QStringLiteral(" (counted out: would press Exit)");
                ++countedOut;
            } else {
                key(k.key, QString::fromLatin1(k.text), k.mods);
            }
        } else if (act == Act::AltN) {
            what = QStringLiteral("Alt+N");
            // The wait ends when the button is up again, or after 200 rounds of 10 ms, about two
            // seconds. The window is looked up anew in every round because the click may change
            // it.
            key(Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
            // The access key clicks a moment later, as a mouse click would
            // have: wait for it rather than race it.
            for (int wait = 0; wait < 200 && rig.win() && rig.ui().cmdNext->isDown(); ++wait)
                QTest::qWait(10);
        } else if (act == Act::Paste) {
            const QString text = dice.pick(texts);
            QApplication::clipboard()->setText(text);
            const bool ctrlV = dice.chance(0.5);
            // Only the first 20 characters go into the report, as one of the texts is 2000 long.
            what = QStringLiteral("%1 of \"%2\"").arg(ctrlV ? "Ctrl+V" : "Shift+Insert", text.left(20));
            if (ctrlV)
                key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
            else
                key(Qt::Key_Insert, QString(), Qt::ShiftModifier);
        } else if (act == Act::Commit) {
            // A dead key or an input method starts a composition, which the
            // next keys may finish, or not.
            const bool starts = dice.chance(0.4);
            // A start always shows composing text and commits nothing. Otherwise something is
            // committed, and in three cases out of ten a new composition follows in the same
            // event.
            const QString preedit = starts || dice.chance(0.3) ? dice.pick(std::vector<QString>{"´", "`", "e"}) : QString();
            QInputMethodEvent commit(preedit, {});
            const QString text = starts ? QString() : dice.pick(commits);
            const bool replace = !starts && dice.chance(0.2);
            // A start of -1 with length 1 makes the commit replace the character before the
            // cursor, as input methods do when they correct a letter. With 0 and 0 the text is
            // just inserted.
            commit.setCommitString(text, replace ? -1 : 0, replace ? 1 : 0);
            what = starts ? QStringLiteral("input method composes \"%1\"").arg(preedit)
                          : QStringLiteral("input method commits \"%1\"%2%3")
                                .arg(text, replace ? " over one character" : "",
                                     preedit.isEmpty() ? QString() : QStringLiteral(", composing \"%1\"").arg(preedit));
            QApplication::sendEvent(focus, &commit);
            typing = true;
        } else if (act == Act::Drop) {
            const QString text = dice.pick(texts);
            what = QStringLiteral("drop of \"%1\"").arg(text.left(20));
            // Can live on the stack because the three events below are sent, not posted: each is
            // handled before the next line runs. They follow the order of a real drag, which
            // enters, moves and then drops.
            QMimeData data;
            data.setText(text);
            const QPoint at(dice.below(ui.txtAnswer->width()), dice.below(ui.txtAnswer->height()));
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(ui.txtAnswer, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(ui.txtAnswer, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(ui.txtAnswer, &drop);
        } else if (act == Act::Click) {
            // Anywhere on the window: controls, labels and the bare background.
            // Each press goes to the widget under the pointer, as the window
            // system sends it, and climbs to the background from there.
            QWidget *area = ui.centralwidget;
            const QPoint at(dice.below(area->width()), dice.below(area->height()));
            QWidget *hit = area->childAt(at);
            QWidget *target = hit ? hit : area;
            // The target takes the click in its own coordinates, so the point is converted from
            // those of the area.
            const QPoint local = target->mapFrom(area, at);
            what = QStringLiteral("click at %1,%2 on %3").arg(at.x()).arg(at.y())
                       .arg(hit ? hit->objectName() : QStringLiteral("the background"));
            // The test for descendants covers a click that lands on a widget inside the button.
            if (hit == ui.cmdExit || (hit && ui.cmdExit->isAncestorOf(hit))) {
                what += QStringLiteral(" (counted out: would press Exit)");
                ++countedOut;
            } else if (dice.chance(0.1)) {
                what += QStringLiteral(", double");
                QTest::mouseDClick(target, Qt::LeftButton, {}, local);
            } else {
                const bool left = dice.chance(0.9);
                what += left ? QString() : QStringLiteral(", right button");
                QTest::mouseClick(target, left ? Qt::LeftButton : Qt::RightButton, {}, local);
            }
        } else if (act == Act::ClickControl) {
            // Every control gets clicks of its own, the small ones too.
            static const std::vector<const char *> controls = {
                "lblNum1", "lblNum2", "lblNum3", "lblNum4", "lblMessage", "lblScore", "lblScore1", "lblScore2",
                "lblTime", "Image1", "Picture1", "txtAnswer", "cmdNext", "Label1", "Label2", "Label3", "Label4",
                "Label5", "Label6", "Label8"};
            // Each name must match an object in the window, as findChild gives null for an unknown
            // one and the next line uses the result. cmdExit is left out of the list on purpose of
            // the rule above: its click is never sent.
            QWidget *target = w->findChild<QWidget *>(QString::fromLatin1(dice.pick(controls)));
            what = QStringLiteral("click on %1").arg(target->objectName());
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(dice.below(target->width()), dice.below(target->height())));
        } else if (act == Act::MenuNew) {
            what = QStringLiteral("menu nuovo");
            // actionGeometry is in the menu bar's own coordinates, which is what the click
            // expects.
            QTest::mouseClick(ui.menubar, Qt::LeftButton, {}, ui.menubar->actionGeometry(ui.Next).center());
        } else if (act == Act::MenuTimer) {
            what = QStringLiteral("menu entry about the timer");
            ui.Tmer->trigger();
        } else if (act == Act::Tick) {
            // The clock mostly runs on; now and then it is set.
            const int how = dice.below(20);
            if (how < 14) {
                clock.advanceMs(500);
                what = QStringLiteral("tick");
            } else if (how < 17) {
                clock.advanceMs(1000LL * (1 + dice.below(180)));
                what = QStringLiteral("tick after a pause");
            } else if (how < 19) {
                clock.advanceMs(3600 * 1000LL * (1 + dice.below(23)));
                what = QStringLiteral("tick after the clock was set by hours");
            } else {
                clock.set(dice.below(24), dice.below(60), dice.below(60));
                what = QStringLiteral("tick after the clock was set");
            }
            what += QStringLiteral(" at %1").arg(rt::dateTimeText(clock.now()));
            // The timer's handler is called directly after the clock has moved, so ticks follow
            // the fake clock and not the real one.
            rig.game.Timer1_Timer();
        } else {
            if (w->isMinimized()) {
                const bool normal = dice.chance(0.3);
                what = normal ? QStringLiteral("restore to normal size") : QStringLiteral("restore maximized");
                normal ? w->showNormal() : w->showMaximized();
                // Without an active window Qt reports no focus widget, and the key events that
                // follow would find nothing to go to.
                w->activateWindow();
            } else {
                what = QStringLiteral("minimize");
                w->showMinimized();
            }
        }
        ++tried;

        // Back in the event loop: pending events, then the deferred deletes.
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletes waiting, so they are asked for by name. Without
        // this a replaced window would still be alive for the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        recent.push_back(QStringLiteral("%1: %2").arg(n).arg(what));
        if (recent.size() > 12)
            recent.pop_front();
        // %3 stands twice in the text, so one argument fills in the seed both times.
        auto fail = [&](const QString &why) {
            return (QStringLiteral("%1\nafter event %2 of seed %3 (replay with MONKEY_SEED=%3); last events:\n  %4")
                                  .arg(why).arg(n).arg(runSeed).arg(QStringList(recent.begin(), recent.end()).join("\n  ")))
                .toUtf8();
        };

        // A new window is a new game with a new problem.
        if (rig.win() != window) {
            // The pointer kept from before clears itself when its window is destroyed. Finding it
            // still set here means that the old window exists beside the new one.
            if (window)
                QVERIFY2(false, fail(QStringLiteral("the old window outlived its new game")).constData());
            window = rig.win();
            ++games;
            judged = false;
            totalAtPose = 0;
            // Marks the new game's first problem as seen, so the next test does not take it for
            // one posed in the same game.
            reseedsSeen = random.reseeds;
        }
        const drill::WindowState &state = rig.state;
        const int total = int(state.intRight) + int(state.intWrong);
        if (random.reseeds != reseedsSeen) {
            // Compared with the total before the event: if the same event had judged an answer
            // too, it could not be told which of the two problems the answer belonged to.
            QVERIFY2(total == totalBefore, fail(QStringLiteral("one event both judged and posed a problem")).constData());
            reseedsSeen = random.reseeds;
            totalAtPose = total;
        }
        QVERIFY2(total - totalAtPose <= 1, fail(QStringLiteral("a problem was judged twice")).constData());
        // With 4 answers counted when the problem went up, a total of 5 means judged, and 6 would
        // already have failed above.
        judged = total > totalAtPose;
        if (total > totalBefore) {
            ++answers;
            // A plain whole number in the box is right exactly when it is the
            // missing term; judging leaves the box as it was.
            static const QRegularExpression plain(QStringLiteral("^-?\\d*$"));
            const QString answer = rig.ui().txtAnswer->text();
            if (plain.match(answer).hasMatch()) {
                // toInt gives 0 for an empty box and for a lone "-", both of which the pattern
                // lets through, so they are expected to be right when the missing term is 0.
                // "0012" counts as 12.
                const bool right = answer.toInt() == state.intExpected;
                // The message names the opposite of right, because this fails only when the
                // window's verdict differed from it.
                QVERIFY2((state.intRight > rightBefore) == right,
                         fail(QStringLiteral("\"%1\" judged %2 with X = %3")
                                  .arg(answer, right ? "wrong" : "right")
                                  .arg(state.intExpected))
                             .constData());
                rightAnswers += right;
            }
        }

        // Applies only if the keys went to the answer box and that box is still the one on show.
        if (typing && rig.ui().txtAnswer == focus) {
            const QString after = rig.ui().txtAnswer->text();
            // With "x3" in the box, typing "7" may give "x37", still one foreign character, but
            // typing "a" may not give "x3a". Fewer is fine, as typing can replace a selection.
            QVERIFY2(foreignCharacters(after) <= foreignCharacters(boxBefore),
                     fail(QStringLiteral("typing turned \"%1\" into \"%2\"").arg(boxBefore, after)).constData());
        }
        // Comes last, once judged describes the state after this event.
        const QString broken = violation();
        QVERIFY2(broken.isEmpty(), fail(broken).constData());
    }
    qInfo("monkey: %d events tried (%d counted out as pressing Exit, %d keys with no focus to take them); "
          "%d answers judged (%d of them plainly right), %d games, %d boxes answered; seed %llu",
          tried, countedOut, unfocused, answers, rightAnswers, games, dialogs.boxes, runSeed);
}

// What the monkey found once: with a composition on show, the arrow keys took
// the cursor past the end of the text, and what was typed or committed there
// came in padded with blanks, past the four characters.
void TstMonkey::aCompositionLeavesNoRoomPastTheText()
{
    fake::WindowRig rig;
    QLineEdit *box = rig.ui().txtAnswer;

    QTest::keyClicks(box, QStringLiteral("76"));
    // Carries composing text and no commit: the accent is shown in the box but is not part of
    // text().
    QInputMethodEvent compose(QStringLiteral("´"), {});
    QApplication::sendEvent(box, &compose);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_6);
    // The 6 lands directly after "76". A cursor gone past the end would have left a blank between
    // them.
    QCOMPARE(box->text(), QStringLiteral("766"));

    QApplication::sendEvent(box, &compose);
    QTest::keyClick(box, Qt::Key_Right);
    // Built without composing text, so the commit also ends the composition on show.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12"));
    QApplication::sendEvent(box, &commit);
    // Only the "1" of "12" fits: "766" has three characters and the box takes four.
    QCOMPARE(box->text(), QStringLiteral("7661"));
}

// Creates the QApplication before the tests run, which the widgets and initTestCase need.
QTEST_MAIN(TstMonkey)
#include "tst_monkey.moc"
