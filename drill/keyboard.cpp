// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/keyboard.h"

#include "runtime/keycodes.h"

namespace drill {

namespace {

QString one(char16_t code) { return QString(QChar(code)); }

// A Ctrl chord types the control character of its key where it has one: the
// letters and the few signs beside them in the ASCII table ("@" to "_")
// give 0 to 31, Enter gives a line feed and backspace a delete. Ctrl with
// any other key, the keypad's among them, types nothing.
AnswerKey ctrlChord(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {AnswerKey::Use::Typed, one(u'\n')};
    case Qt::Key_Backspace:
        return {AnswerKey::Use::Typed, one(0x7f)};
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return {AnswerKey::Use::Editing, {}}; // the caret moves by words or to an end
    default:
        break;
    }
    if (!(modifiers & Qt::KeypadModifier) && key >= Qt::Key_At && key <= Qt::Key_Underscore)
        return {AnswerKey::Use::Typed, one(char16_t(key - Qt::Key_At))};
    return {AnswerKey::Use::Nothing, {}};
}

} // namespace

AnswerKey answerKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Alt and Meta chords are access keys and shortcuts, never typing.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return {AnswerKey::Use::Elsewhere, {}};
    if (modifiers & Qt::ControlModifier)
        return ctrlChord(key, modifiers);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {AnswerKey::Use::Typed, one(char16_t(rt::key::enter))};
    case Qt::Key_Backspace:
        return {AnswerKey::Use::Typed, one(char16_t(rt::key::backspace))};
    case Qt::Key_Delete:
        return {AnswerKey::Use::Editing, {}};
    default:
        break;
    }
    if (text.isEmpty()) // arrows, Home, End and the like
        return {AnswerKey::Use::Editing, {}};
    return {AnswerKey::Use::Typed, text};
}

bool typesEnter(int key, Qt::KeyboardModifiers modifiers)
{
    const AnswerKey typed = answerKey(key, modifiers, QString());
    return typed.use == AnswerKey::Use::Typed && typed.text == one(char16_t(rt::key::enter));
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
