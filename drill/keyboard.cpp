// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/keyboard.h"

#include "runtime/numbers.h"

namespace drill {

AnswerKey answerKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Alt and Meta chords are access keys and shortcuts, never typing.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return {AnswerKey::Use::Elsewhere, {}};
    // Ctrl chords are the box's editing shortcuts and nothing more, whatever
    // text the platform gives them: with the keypad, Ctrl+"+" still says "+".
    if (modifiers & Qt::ControlModifier)
        return {AnswerKey::Use::Editing, {}};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {AnswerKey::Use::Typed, QString(QChar(rt::key::enter))};
    case Qt::Key_Backspace:
        return {AnswerKey::Use::Typed, QString(QChar(rt::key::backspace))};
    case Qt::Key_Delete:
        return {AnswerKey::Use::Editing, {}};
    default:
        break;
    }
    if (text.isEmpty()) // arrows, Home, End and the like
        return {AnswerKey::Use::Editing, {}};
    return {AnswerKey::Use::Typed, text};
}

bool HeldKeys::press(int key, bool markedRepeat, quint64 timeMs)
{
    Key &k = keys_[key];
    const bool timed = timeMs != 0;
    bool held = markedRepeat;
    if (k.down)
        held = held || !(timed && k.lastPressMs != 0 && timeMs - k.lastPressMs > lostReleaseMs);
    else if (timed && k.releasedMs != 0 && timeMs >= k.releasedMs)
        held = held || timeMs - k.releasedMs < repeatGapMs;
    k.down = true;
    k.lastPressMs = timeMs;
    return !held;
}

void HeldKeys::release(int key, bool markedRepeat, quint64 timeMs)
{
    // A release marked as a repeat comes with the next repeat's press: the
    // key is still held.
    if (markedRepeat)
        return;
    Key &k = keys_[key];
    k.down = false;
    k.releasedMs = timeMs;
}

void HeldKeys::forgetHeld()
{
    for (auto &entry : keys_)
        entry.second.down = false;
}

} // namespace drill
