// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/game.h"

#include "runtime/keycodes.h"
#include "runtime/numbers.h"

#include <cmath>
#include <utility>

namespace drill {

namespace {

// Every value the generator draws is at least 0 and below 1, so these stay in
// their ranges and every product below fits in 16 bits.
qint16 draw(rt::RandomSource &random, int count)
{
    return static_cast<qint16>(std::floor(random.next() * count) + 1);
}

qint16 product(qint16 a, qint16 b) { return rt::mul16(a, b).value_or(0); }

qint16 plusOne(qint16 tally)
{
    // A tally stops at the largest 16-bit value rather than wrapping or
    // ending the game: the pupil's score is never lost.
    return rt::add16(tally, 1).value_or(tally);
}

QString asText(const EndTime &endTime)
{
    if (const auto *time = std::get_if<rt::DateTime>(&endTime))
        return rt::dateTimeText(*time);
    return std::get<QString>(endTime);
}

// A date-time compared with text counts as less than it, so no time ever
// reaches an end time held as text.
bool atOrAfter(const rt::DateTime &now, const EndTime &endTime)
{
    const auto *time = std::get_if<rt::DateTime>(&endTime);
    return time && now >= *time;
}

bool before(const rt::DateTime &now, const EndTime &endTime) { return !atOrAfter(now, endTime); }

// While one of the game's dialogs is open. Once it closes, the focus goes back
// where it was in the window that opened it, unless that window has been
// replaced meanwhile.
class BoxOpen {
public:
    BoxOpen(int &depth, WindowOps *const &current) : depth_(depth), current_(current), opener_(current)
    {
        ++depth_;
    }
    ~BoxOpen()
    {
        --depth_;
        if (current_ && current_ == opener_)
            current_->focusBack();
    }
    BoxOpen(const BoxOpen &) = delete;
    BoxOpen &operator=(const BoxOpen &) = delete;

private:
    int &depth_;
    WindowOps *const &current_;
    WindowOps *const opener_;
};

} // namespace

Game::Game(Services services, WindowState &state, WindowFactory makeWindow)
    : services_(services), state_(state), makeWindow_(std::move(makeWindow))
{
}

// The window's whole life, at start and for each new game. The old window may
// be the one whose handler called this: it only goes inert here, and its
// maker destroys it once that handler is over.
void Game::unloadAndShow()
{
    if (WindowOps *old = std::exchange(window_, nullptr))
        old->unload();
    window_ = &makeWindow_();
    Form_Load();
    window_->showLoaded(); // Form_Resize follows from the window
    Form_Activate();
}

int Game::messageBox(const QString &prompt, int buttons, const QString &title)
{
    BoxOpen open(boxDepth_, window_);
    return services_.dialogs.messageBox(prompt, buttons, title);
}

QString Game::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    BoxOpen open(boxDepth_, window_);
    return services_.dialogs.inputBox(prompt, title, defaultText);
}

void Game::Form_Load()
{
    state_.varEndTime = QString();
    state_.intRight = 0;
    state_.intWrong = 0;
}

void Game::Form_Resize()
{
    if (!window_)
        return;
    if (window_->isMinimized())
        ShowTimeCaption();
    else
        window_->setWindowCaption(texts::longCaption);
}

void Game::Form_Activate() { cmdNext_Click(); }

void Game::ShowTimeCaption()
{
    window_->setWindowCaption(rt::mediumTimeText(currentTime()));
}

void Game::cmdNext_Click()
{
    if (!window_)
        return;
    WindowOps &win = *window_;
    win.setAnswerText(QString());
    win.setCaption(Label::lblMessage, QString());

    rt::RandomSource &random = services_.random;
    random.reseed();
    const qint16 a = draw(random, 10);
    const qint16 b = draw(random, 16);
    random.reseed();
    const qint16 k = draw(random, 8);
    const qint16 c = product(a, k);
    const qint16 d = product(b, k);

    const Label terms[] = {Label::lblNum1, Label::lblNum2, Label::lblNum3, Label::lblNum4};
    const qint16 values[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        win.setCaption(terms[i], rt::numberText(values[i]));

    const qint16 h = rt::toInt16(std::floor(random.next() * 4)).value_or(0);
    win.setCaption(terms[h], QStringLiteral("X"));

    // An extreme is the product of the means over the other extreme; a mean
    // the product of the extremes over the other mean.
    qint16 numerator = 0;
    qint16 divisor = 1;
    switch (h) {
    case 0: numerator = product(b, c); divisor = d; break;
    case 1: numerator = product(a, d); divisor = c; break;
    case 2: numerator = product(a, d); divisor = b; break;
    default: numerator = product(b, c); divisor = a; break;
    }
    state_.intExpected = rt::toInt16(float(numerator) / float(divisor)).value_or(0);

    win.setNextEnabled(false);
    win.setBackColour(rt::colour(product(20, a), product(20, b), product(50, a)));
    win.focusAnswer();
}

void Game::txtAnswer_KeyPress(qint16 &KeyAscii)
{
    if (rt::keyChar(KeyAscii) == QLatin1String("-") || (KeyAscii >= rt::key::digit0 && KeyAscii <= rt::key::digit9)
        || KeyAscii == rt::key::backspace)
        return;
    if (KeyAscii == rt::key::enter) {
        judge();
        return;
    }
    KeyAscii = rt::key::cancelled;
}

void Game::judge()
{
    if (!window_)
        return;
    WindowOps &win = *window_;
    // An answer too large for 16 bits cannot equal the expected one: it is
    // judged wrong like any other.
    const std::optional<qint16> answer = rt::toInt16(rt::numericValue(win.answerText()));
    if (answer == state_.intExpected) {
        state_.intRight = plusOne(state_.intRight);
        win.setCaption(Label::lblMessage, texts::right);
    } else {
        state_.intWrong = plusOne(state_.intWrong);
        win.setCaption(Label::lblMessage, texts::wrong + rt::numberText(state_.intExpected));
        win.setBackColour(rt::colour(0, 0, 0));
        win.setCaption(Label::lblScore1, rt::numberText(state_.intWrong));
    }
    win.setCaption(Label::lblScore, rt::numberText(state_.intRight));
    // Summed in full width: the total of two stopped tallies still shows.
    win.setCaption(Label::lblScore2, rt::numberText(int(state_.intRight) + int(state_.intWrong)));
    win.setNextEnabled(true);
    win.focusNext();
}

void Game::Form_Click()
{
    if (!window_)
        return;
    const QString entry = inputBox(texts::endTimePrompt, texts::endTimeTitle, asText(state_.varEndTime));
    state_.varEndTime = entry;
    if (entry.isEmpty())
        return;
    if (const std::optional<rt::DateTime> time = rt::textAsDateTime(entry)) {
        state_.varEndTime = *time;
        return;
    }
    messageBox(texts::badTimePrompt, rt::MsgOkOnly, texts::badTimeTitle);
}

void Game::Timer1_Timer()
{
    // No tick runs while a dialog is open, so no announcement is made on top
    // of one; the next tick after the dialog closes catches up.
    if (!window_ || ended_ || boxOpen())
        return;
    // The hidden clock label is the tick's memory: it holds the time written
    // by the last tick that did its work, and a tick within the same second
    // does nothing. A new game's window starts with it empty, so its first
    // tick always works.
    if (window_->caption(Label::lblTime) == rt::dateTimeText(currentTime()))
        return;

    if (atOrAfter(currentTime(), state_.varEndTime) && state_.intTimeUp == 0) {
        services_.system.beep();
        messageBox(texts::timeUpPrompt + rt::dateTimeText(currentTime()), rt::MsgOkOnly, texts::timeUpTitle);
        Next_Click();
        state_.intTimeUp = -1;
    } else if (before(currentTime(), state_.varEndTime)) {
        state_.intTimeUp = 0;
    }

    // Next_Click may have replaced the window: what follows acts on the new one.
    if (!window_ || ended_)
        return;
    if (window_->isMinimized()) {
        // The minimized window's title is read back as a time: it is written
        // again only when its minute is not the clock's (or it is no time,
        // as just after minimizing), so the task bar is not redrawn every
        // second.
        const std::optional<rt::DateTime> shown = rt::textAsDateTime(window_->windowCaption());
        if (!shown || rt::minuteOf(*shown) != rt::minuteOf(currentTime()))
            ShowTimeCaption();
    } else {
        window_->setCaption(Label::lblTime, rt::dateTimeText(currentTime()));
    }
}

void Game::Next_Click()
{
    if (!window_)
        return;
    if (messageBox(texts::newGamePrompt, rt::MsgYesNoQuestionNoDefault, texts::newGameTitle) == rt::MsgNo)
        return;
    unloadAndShow();
}

void Game::cmdExit_Click()
{
    // The window vanishes at once and no handler of it runs any more.
    ended_ = true;
    if (window_)
        window_->unload();
    services_.system.end();
}

} // namespace drill
