// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole game driven by any sequence of the window's events: keys, Enter, the
// "Nuovo calcolo" button, clicks for an end time, timer ticks, a clock that is
// set forward and back, answers to the boxes, the "nuovo" menu, minimizing and
// restoring. After every event the window must still show what a pupil and a
// teacher rely on.

#include "fakes.h"
#include "fuzz_check.h"
#include "invariants.h"
#include "typed_answer.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace {

using drill::Label;
using fuzzcheck::quoted;

const QString rightVerdict = QStringLiteral("Esatto, è incredibile!!!");
// The game appends the expected answer to this text, so enter() compares with the two joined;
// timeUpPrompt is likewise followed by the time of the tick.
const QString wrongVerdict = QStringLiteral("Sbagliato!! ");
const QString badTimePrompt = QStringLiteral("L'orario immesso non è valido.");
const QString timeUpPrompt = QStringLiteral("Gioco fino alle ");
const QString newGamePrompt = QStringLiteral("INIZIAMO UNA NUOVA GARA  ?");

// A second bound beside the end of the data: an event can be a single byte, so an input of 8192
// bytes could otherwise run to 8192 events. Bytes left over after the last event are ignored.
constexpr int maxEvents = 2000;

// Hands out the input front to back without owning it; the buffer must outlive this object. Past
// the end it yields zeros, so an event cut short by the end of the data still runs to completion.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return pos_ >= size_; }
    std::uint8_t next() { return atEnd() ? 0 : data_[pos_++]; }
    qint16 next16()
    {
        // The low byte is read in a statement of its own because the operands of | may be
        // evaluated in either order. Bytes 0x0D 0x00 give 13, and 0xFF 0xFF give -1.
        const int low = next();
        return qint16(std::uint16_t(low | (next() << 8)));
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// For failure messages: the leading word tells a stored time from a text with the same characters.
QString endTimeText(const drill::EndTime &end)
{
    if (const auto *t = std::get_if<rt::DateTime>(&end))
        return QStringLiteral("time ") + rt::dateTimeText(*t);
    return QStringLiteral("text ") + quoted(std::get<QString>(end));
}

// Plays one game on the scripted rig. Each step turns bytes into an event, predicts from the state
// before it what may change, calls the game's handler and compares. The session keeps its own
// record of the loads seen and of whether a verdict is showing, so that the window is judged
// against something other than itself. The callback set in the constructor holds this object's
// address, so a session must stay where it was built.
class Session {
public:
    explicit Session(Bytes &bytes) : in_(bytes), rig_(false)
    {
        const int h = in_.next() % 24;
        const int m = in_.next() % 60;
        const int s = in_.next() % 60;
        rig_.clock.set(h, m, s);
        // The platform keeps ticking while a box is open; such a tick must not
        // announce anything on top of the box, nor change the game.
        rig_.dialogs.whileOpen = [this] { tickInsideBox(); };
        rig_.game.start();
        // Loads made while starting are counted as seen, or the first event would be taken for a
        // new game.
        seenLoads_ = rig_.loads();
        check(QStringLiteral("start"));
    }

    void run()
    {
        for (int n = 0; n < maxEvents && !in_.atEnd(); ++n)
            step();
    }

private:
    fake::Window &win() { return rig_.win(); }
    const drill::WindowState &state() const { return rig_.state; }
    rt::DateTime now() const { return rig_.clock.time; }

    // The tallies are saved first, because the checks after the switch depend on how far the event
    // moved them. Handlers report through judged whether an answer was marked.
    void step()
    {
        const qint16 right0 = state().intRight;
        const qint16 wrong0 = state().intWrong;
        bool judged = false;
        QString what;

        // The remainder picks the event, so several byte values mean the same one: 5 and 21 both
        // click "Nuovo calcolo". The default branch is 15.
        switch (in_.next() % 16) {
        case 0: {
            const char16_t digit = char16_t(u'0' + in_.next() % 10);
            judged = typeKey(qint16(digit));
            what = QStringLiteral("type ") + QChar(digit);
            break;
        }
        case 1: {
            // Any 16-bit code, negative ones included; 13 is passed on to enter(), which is why
            // this case can be judged.
            const qint16 key = in_.next16();
            judged = typeKey(key);
            what = QStringLiteral("key ") + QString::number(key);
            break;
        }
        case 2: {
            const char16_t key = in_.next() & 1 ? u'-' : u'\b';
            judged = typeKey(qint16(key));
            what = QStringLiteral("key ") + QString::number(int(key));
            break;
        }
        case 3:
            judged = enter();
            what = QStringLiteral("Enter");
            break;
        // The digits are added to whatever the box already holds, and Enter is left to a later
        // event. With "1" in the box and 12 expected, the box ends up as "112", so this need not
        // lead to a right answer.
        case 4:
            // The pupil who knows the answer.
            for (QChar c : QString::number(state().intExpected))
                typeKey(qint16(c.unicode()));
            what = QStringLiteral("type the answer");
            break;
        case 5:
            // A disabled button takes no click.
            if (win().nextEnabled) {
                rig_.game.cmdNext_Click();
                judgedModel_ = false;
            }
            what = QStringLiteral("click Nuovo calcolo");
            break;
        case 6:
            what = QStringLiteral("click the window");
            formClick();
            break;
        case 7:
        case 8: {
            const int ticks = in_.next() % 8 + 1;
            for (int i = 0; i < ticks; ++i) {
                rig_.clock.advanceMs(500);
                tick();
            }
            what = QStringLiteral("ticks");
            break;
        }
        case 9:
            tick();
            what = QStringLiteral("tick, clock still");
            break;
        case 10:
            moveClock();
            what = QStringLiteral("clock set to ") + rt::dateTimeText(now());
            break;
        case 11: {
            // Bit 0 is the answer, bit 1 switches ticks inside boxes on or off: 3 queues Yes and
            // switches, 0 queues No and leaves the switch alone.
            const int choice = in_.next();
            rig_.dialogs.messageAnswers.push_back(choice & 1 ? rt::MsgYes : rt::MsgNo);
            if (choice & 2)
                ticksInBoxes_ = !ticksInBoxes_;
            what = QStringLiteral("box answer queued");
            break;
        }
        case 12:
            menuNew();
            what = QStringLiteral("menu nuovo");
            break;
        case 13:
            // The flag changes before the handler is called, so that Form_Resize finds the window
            // already in its new state.
            win().minimized = !win().minimized;
            rig_.game.Form_Resize();
            what = win().minimized ? QStringLiteral("minimize") : QStringLiteral("restore");
            break;
        case 14:
            queueRandom();
            what = QStringLiteral("random values queued");
            break;
        // Returns early because it sets the tallies itself; the comparison with right0 and wrong0
        // below would fail. It runs check() on its own.
        default:
            longSession();
            what = QStringLiteral("long session");
            return;
        }

        // Tested before the tallies are compared, since a new game sets them back to 0 and drops
        // the end time to an empty text, whichever event brought it about.
        if (rig_.loads() != seenLoads_) {
            seenLoads_ = rig_.loads();
            judgedModel_ = false;
            FUZZ_CHECK(state().intRight == 0 && state().intWrong == 0, what);
            FUZZ_CHECK(std::get_if<QString>(&state().varEndTime) && std::get<QString>(state().varEndTime).isEmpty(),
                       what + QLatin1Char(' ') + endTimeText(state().varEndTime));
        } else if (judged) {
            // One answer, one count, and a count at its top stays there.
            const int grew = (state().intRight - right0) + (state().intWrong - wrong0);
            // With 32767 right and 5 wrong, another right answer leaves both as they were and is
            // accepted; a wrong one must still raise the 5 to 6.
            const bool stuck
                = (state().intRight == 32767 && right0 == 32767) || (state().intWrong == 32767 && wrong0 == 32767);
            FUZZ_CHECK(grew == 1 || (grew == 0 && stuck), what);
            // The sum alone would miss opposite changes: two more right and one fewer wrong also
            // adds up to 1.
            FUZZ_CHECK(state().intRight >= right0 && state().intWrong >= wrong0, what);
        } else {
            // Whatever was neither a judged answer nor a new game must leave both tallies alone.
            FUZZ_CHECK(state().intRight == right0 && state().intWrong == wrong0, what);
        }
        check(what);
    }

    // The box takes what the key handler lets through, up to four characters.
    bool typeKey(qint16 key)
    {
        if (key == 13)
            return enter();
        // The handler changes its argument, setting a refused key to 0, so the key is kept here
        // for the comparison.
        const qint16 typed = key;
        rig_.game.txtAnswer_KeyPress(key);
        const bool passes = typed == 8 || typed == u'-' || (typed >= u'0' && typed <= u'9');
        FUZZ_CHECK(key == (passes ? typed : 0), QStringLiteral("key %1 became %2").arg(typed).arg(key));
        // The scripted box does not edit itself; the key that came back is applied here. Backspace
        // on an empty box does nothing.
        if (key == 8)
            win().answer.chop(1);
        else if (key != 0 && win().answer.size() < 4)
            win().answer += QChar(char16_t(key));
        return false;
    }

    // Enter goes to the default button while it is enabled, so only an open
    // problem is judged.
    bool enter()
    {
        if (win().nextEnabled) {
            rig_.game.cmdNext_Click();
            judgedModel_ = false;
            return false;
        }
        // Both are copied before the handler runs: the verdict must concern the problem that was
        // open, and the box must still hold the same text afterwards.
        const QString answer = win().answer;
        const qint16 expected = state().intExpected;
        qint16 key = 13;
        rig_.game.txtAnswer_KeyPress(key);
        judgedModel_ = true;

        // An empty outer result would mean that something other than digits and minus signs got
        // into the box. The inner one is compared as it is: "12-" against 12 is right, "1-2" reads
        // as 1 and is wrong, and an empty box counts as 0.
        const auto typed = typedAnswer(answer);
        FUZZ_CHECK(typed, quoted(answer));
        const QString verdict = win().caption(Label::lblMessage);
        const auto where = [&] {
            return QString(quoted(answer) + QStringLiteral(" against ") + QString::number(expected)
                           + QStringLiteral(": ") + quoted(verdict));
        };
        if (*typed == expected)
            FUZZ_CHECK(verdict == rightVerdict, where());
        else
            FUZZ_CHECK(verdict == wrongVerdict + QString::number(expected) && win().back == (rt::Rgb{0, 0, 0}),
                       where());
        FUZZ_CHECK(win().answer == answer, where());
        return true;
    }

    void formClick()
    {
        // A copy, not a reference, since the click overwrites the stored end time.
        const drill::EndTime end0 = state().varEndTime;
        const QString offered = std::holds_alternative<rt::DateTime>(end0)
                                    ? rt::dateTimeText(std::get<rt::DateTime>(end0))
                                    : std::get<QString>(end0);

        // Stays empty for Annulla, which must then be stored as an empty text with no complaint.
        QString entry;
        bool confirmDefault = false;
        switch (in_.next() % 8) {
        case 0: // Annulla
            break;
        case 1:
            // Confirming the offered text must change nothing, so a time written out has to read
            // back as the same time.
            entry = offered;
            confirmDefault = true;
            break;
        case 2:
        case 3: { // a time of day a little before or after the clock
            rt::DateTime t = now();
            // The offset is up to about 327,680 seconds either way, hence the double remainder,
            // which keeps the result inside the day. From second 100, a value of -200 gives -1900,
            // then 84500, which is 23:28:20.
            t.second = int(((t.second + qint64(in_.next16()) * 10) % 86400 + 86400) % 86400);
            // The second form is the 12-hour one with AM or PM; it drops the seconds, so the
            // stored time may be up to 59 seconds earlier than t.
            entry = in_.next() & 1 ? rt::dateTimeText(t) : rt::mediumTimeText(t);
            break;
        }
        case 4: { // a date, before or after the day of a bare time
            // Bare times are stored as day 0, which is 30/12/1899, so the entries around it give
            // days -1, 0 and 1. The years 100 and 9999 are the ends of the accepted range, and 30
            // is the first two-digit year read as 19xx.
            static const char *dates[] = {"0:00",    "29/12/1899",       "30/12/1899 23:59:59", "31/12/1899",
                                          "1/1/100", "13/12/2026 14:22", "31/12/9999",          "1/1/30"};
            entry = QString::fromLatin1(dates[in_.next() % 8]);
            break;
        }
        default: { // anything at all
            const int length = in_.next() % 24;
            QByteArray raw;
            for (int i = 0; i < length; ++i)
                raw += char(in_.next());
            // Bytes that are not valid UTF-8 become replacement characters, so any bytes make a
            // usable text.
            entry = QString::fromUtf8(raw);
            break;
        }
        }

        const std::size_t boxes0 = rig_.dialogs.shown.size();
        // Answers left from before are dropped, so the box opened by this click gets this entry.
        rig_.dialogs.inputAnswers.clear();
        rig_.dialogs.inputAnswers.push_back(entry);
        rig_.game.Form_Click();

        const auto &shown = rig_.dialogs.shown;
        FUZZ_CHECK(shown.size() > boxes0 && shown[boxes0].kind == fake::Box::Kind::Input, quoted(entry));
        FUZZ_CHECK(shown[boxes0].defaultText == offered,
                   quoted(shown[boxes0].defaultText) + QStringLiteral(" offered for ") + endTimeText(end0));

        const drill::EndTime &end = state().varEndTime;
        const auto where = [&] { return QString(quoted(entry) + QStringLiteral(" stored as ") + endTimeText(end)); };
        // The same reader decides which outcome is due. Readable text must be stored as a time
        // with no further box; other text is kept as typed.
        const std::optional<rt::DateTime> read = rt::textAsDateTime(entry);
        if (confirmDefault)
            FUZZ_CHECK(end == end0, where() + QStringLiteral(", was ") + endTimeText(end0));
        if (read) {
            FUZZ_CHECK(end == drill::EndTime(*read), where());
            FUZZ_CHECK(shown.size() == boxes0 + 1, where());
        } else {
            FUZZ_CHECK(end == drill::EndTime(entry), where());
            const bool complained = shown.size() == boxes0 + 2 && shown.back().prompt == badTimePrompt;
            // An empty entry is unreadable too, but it must pass without the second box.
            FUZZ_CHECK(entry.isEmpty() ? shown.size() == boxes0 + 1 : complained, where());
        }
    }

    // Works out from the state before the tick whether the end of the game is due, then runs the
    // timer handler and checks beeps, boxes, loads and the time-up mark against that.
    void tick()
    {
        const rt::DateTime at = now();
        // A tick counts only when the time on show differs from the clock; otherwise no
        // announcement is expected and the mark stays as it is.
        const bool lookedAt = win().caption(Label::lblTime) != rt::dateTimeText(at);
        const drill::EndTime end0 = state().varEndTime;
        // Points into the local copy, so it stays valid when the tick starts a new game and the
        // stored end time is replaced.
        const auto *end = std::get_if<rt::DateTime>(&end0);
        const bool reached = end && at >= *end;
        const bool due = lookedAt && reached && state().intTimeUp == 0;
        const qint16 timeUp0 = state().intTimeUp;
        const int beeps0 = rig_.system.beeps;
        const std::size_t boxes0 = rig_.dialogs.shown.size();
        const int loads0 = rig_.loads();
        // Read before the tick, while the answers are still queued. A due tick opens two boxes,
        // the time-up notice and then the question, so the second answer decides.
        const bool newGame = boxAnswer(1) != rt::MsgNo;
        // Kept to compare addresses and not to be dereferenced: a new game may put another window
        // in its place.
        fake::Window *const window0 = &win();
        const auto where = [&] {
            return QString(QStringLiteral("tick at ") + rt::dateTimeText(at) + QStringLiteral(", end ")
                           + endTimeText(end0) + QStringLiteral(", timeUp ") + QString::number(timeUp0));
        };

        rig_.game.Timer1_Timer();

        FUZZ_CHECK(rig_.system.beeps == beeps0 + (due ? 1 : 0), where());
        if (due) {
            const auto &shown = rig_.dialogs.shown;
            FUZZ_CHECK(shown.size() == boxes0 + 2, where());
            FUZZ_CHECK(shown[boxes0].prompt == timeUpPrompt + rt::dateTimeText(at), where());
            FUZZ_CHECK(shown[boxes0 + 1].prompt == newGamePrompt && shown[boxes0 + 1].buttons == 292, where());
            // The mark must be set even when a new game was chosen, so a new load does not clear
            // it.
            FUZZ_CHECK(state().intTimeUp == -1, where());
            FUZZ_CHECK(rig_.loads() == loads0 + (newGame ? 1 : 0), where());
        } else {
            FUZZ_CHECK(rig_.dialogs.shown.size() == boxes0, where());
            // The mark goes back to 0 once a tick sees a new time short of the end, or no end time
            // at all. With the end at 10:00:00, a tick at 10:00:01 stays silent after the
            // announcement; setting the clock to 09:59:00 and ticking allows another.
            FUZZ_CHECK(state().intTimeUp == (lookedAt && !reached ? 0 : timeUp0), where());
        }

        // A tick inside a box may have moved the clock on: the clock text is
        // that of the time when it is written.
        if (!win().minimized) {
            FUZZ_CHECK(win().caption(Label::lblTime) == rt::dateTimeText(now()), where());
        } else if (lookedAt && &win() == window0) {
            // The caption follows the clock's minute; its hour may lag behind.
            const auto shown = rt::textAsDateTime(win().title);
            FUZZ_CHECK(shown && rt::minuteOf(*shown) == rt::minuteOf(now()),
                       where() + QStringLiteral(", caption ") + quoted(win().title));
        }
    }

    // The answer the n-th message box from now will get.
    int boxAnswer(std::size_t n) const
    {
        const auto &queued = rig_.dialogs.messageAnswers;
        // With nothing queued the reply is MsgOk, which callers count as yes because it is not
        // MsgNo.
        return n < queued.size() ? queued[n] : rt::MsgOk;
    }

    void menuNew()
    {
        const int reply = boxAnswer(0);
        const bool yes = reply != rt::MsgNo;
        const int loads0 = rig_.loads();
        const QStringList terms0 = win().terms();
        const QString answer0 = win().answer;
        const QString verdict0 = win().caption(Label::lblMessage);
        const drill::EndTime end0 = state().varEndTime;

        rig_.game.Next_Click();

        // Looks at the last box, which holds because a tick inside the box may not open another.
        FUZZ_CHECK(rig_.dialogs.shown.back().prompt == newGamePrompt, QString());
        FUZZ_CHECK(rig_.loads() == loads0 + (yes ? 1 : 0), QStringLiteral("answer ") + QString::number(reply));
        // No leaves everything as it was, a half-typed answer included.
        if (!yes)
            FUZZ_CHECK(win().terms() == terms0 && win().answer == answer0
                           && win().caption(Label::lblMessage) == verdict0 && state().varEndTime == end0,
                       quoted(answer0));
    }

    void tickInsideBox()
    {
        // insideBox_ keeps a tick that opened a box from starting a further tick within it, and so
        // on without end.
        if (!ticksInBoxes_ || insideBox_)
            return;
        insideBox_ = true;
        const std::size_t boxes0 = rig_.dialogs.shown.size();
        const int beeps0 = rig_.system.beeps;
        const qint16 timeUp0 = state().intTimeUp;
        const QString time0 = win().caption(Label::lblTime);
        // The clock moves first, so the handler has a new time in front of it and must still leave
        // the time on show, the mark and the beeps untouched.
        rig_.clock.advanceMs(500);
        rig_.game.Timer1_Timer();
        FUZZ_CHECK(rig_.dialogs.shown.size() == boxes0 && rig_.system.beeps == beeps0 && state().intTimeUp == timeUp0
                       && win().caption(Label::lblTime) == time0,
                   QStringLiteral("tick inside a box at ") + rt::dateTimeText(now()));
        insideBox_ = false;
    }

    void moveClock()
    {
        const int kind = in_.next();
        const int amount = in_.next();
        int delta = 0;
        switch (kind % 8) {
        case 0: delta = amount; break;
        case 1: delta = -amount; break;
        case 2: delta = amount * 60; break;
        case 3: delta = -amount * 60; break;
        case 4: delta = (amount % 24) * 3600; break;
        case 5: delta = -(amount % 24) * 3600; break;
        case 6: // just before midnight, to cross it with the next ticks
            // From 23:59:52 to 23:59:59; an amount of 3 gives second 86396, or 23:59:56.
            rig_.clock.time.second = 86400 - 1 - amount % 8;
            return;
        default: rig_.clock.time.second = (amount % 24) * 3600; return;
        }
        // Wraps within the day in both directions and leaves the day number alone: second 10 moved
        // back by 60 gives -50, then 86350, which is 23:59:10.
        rig_.clock.time.second = ((rig_.clock.time.second + delta) % 86400 + 86400) % 86400;
    }

    void queueRandom()
    {
        const int kind = in_.next();
        if (kind & 1) {
            rig_.random.queueProblem(in_.next() % 10 + 1, in_.next() % 16 + 1, in_.next() % 8 + 1, in_.next() % 4);
            return;
        }
        // The extremes that the generator may give.
        const int count = kind / 2 % 5 + 1;
        for (int i = 0; i < count; ++i) {
            const int v = in_.next();
            // Values lie from 0 up to but not including 1. Dividing 255 by 255 would give exactly
            // 1, so that byte stands for the largest double below it; 51 gives 0.2.
            rig_.random.values.push_back(v == 255 ? std::nextafter(1.0, 0.0) : v / 255.0);
        }
    }

    // A game that has gone on for a very long time: the window shows the
    // tallies that the fields hold.
    void longSession()
    {
        drill::WindowState &s = rig_.state;
        // Between 32764 and 32767, so that a few more answers reach the top of the 16-bit count.
        s.intRight = qint16(32767 - in_.next() % 4);
        s.intWrong = qint16(32767 - in_.next() % 4);
        // No handler runs here, so the captions are written by hand; the window would otherwise
        // contradict the fields. The total can reach 65534, beyond 16 bits.
        win().captions[Label::lblScore] = QString::number(s.intRight);
        win().captions[Label::lblScore1] = QString::number(s.intWrong);
        win().captions[Label::lblScore2] = QString::number(int(s.intRight) + int(s.intWrong));
        check(QStringLiteral("long session"));
    }

    // Run after the start and after the events: it gathers what the window shows and passes it to
    // the shared invariants, which answer with an empty text when all of them hold.
    void check(const QString &after)
    {
        fake::Window &w = win();
        const auto where = [&] {
            return QString(QStringLiteral("after ") + after + QStringLiteral(": ") + w.terms().join(QLatin1Char(' '))
                           + QStringLiteral(" expected ") + QString::number(state().intExpected));
        };

        FUZZ_CHECK(rig_.system.ends == 0, where());
        const invariants::Shown shown{w.terms(),
                                      {w.caption(Label::lblScore), w.caption(Label::lblScore1),
                                       w.caption(Label::lblScore2)},
                                      w.caption(Label::lblMessage),
                                      w.back,
                                      w.nextEnabled,
                                      w.answer,
                                      w.title,
                                      w.minimized};
        const QString broken = invariants::broken(shown, state(), judgedModel_);
        FUZZ_CHECK(broken.isEmpty(), where() + QStringLiteral(": ") + broken);

        // What only the scripted window tells: where the keyboard is, and
        // that nothing but the keys let through reached the box.
        FUZZ_CHECK(w.focus == (judgedModel_ ? fake::Window::Focus::Next : fake::Window::Focus::Answer), where());
        for (QChar c : w.answer)
            FUZZ_CHECK(c == u'-' || (c >= u'0' && c <= u'9'), where() + QStringLiteral(", box ") + quoted(w.answer));
    }

    // Borrowed, so the reader has to be created before the session and outlive it.
    Bytes &in_;
    fake::Rig rig_;
    int seenLoads_ = 0;
    // True from a judged Enter until a new problem or a new game; each place that opens one must
    // clear it, or check() will expect the wrong focus.
    bool judgedModel_ = false;
    bool ticksInBoxes_ = false;
    bool insideBox_ = false;
};

} // namespace

// Bytes 0 to 2 set the clock (hour, minute, second); then each event is one
// byte followed by the bytes it takes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // libFuzzer takes -1 as a request to keep the input out of its corpus.
    if (size > 8192)
        return -1;
    Bytes bytes(data, size);
    Session session(bytes);
    session.run();
    return 0;
}
