// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

namespace drill {

// What a key pressed in the answer box comes to.
struct AnswerKey {
    enum class Use {
        // Characters typed: each goes through the key filter, Enter (13) and
        // backspace (8) among them, and the control characters of Ctrl
        // chords.
        Typed,
        // The box's own moving and editing keys (arrows, Home, End, Delete,
        // Insert): they type no character.
        Editing,
        // A chord that types no character and is none of the box's keys
        // either, such as Ctrl with a keypad key: it changes nothing.
        Nothing,
        // Not the box's: an access key or a shortcut of the window.
        Elsewhere,
    };
    Use use = Use::Editing;
    QString text; // Typed: the characters, in the order typed
};

// `key` is a Qt::Key, `text` what the platform says the key types. Platforms
// disagree on the text of Enter, backspace and the Ctrl chords, so those go
// by key: Ctrl with a letter types its control character, as a terminal or a
// Windows text box has it (Ctrl+H is backspace, Ctrl+M is Enter).
AnswerKey answerKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// Whether the key types Enter into the answer box: Return, the keypad's
// Enter, or Ctrl+M.
bool typesEnter(int key, Qt::KeyboardModifiers modifiers);

// Tells the fresh press of a key from the repeats of a held one. Platforms
// send those repeats as presses marked as repeats, as plain presses with no
// release between them, or as a release and a press at one and the same
// moment; each of these is the key still held.
class HeldKeys {
public:
    // A release and a press this close are one repeat of a held key: the X
    // server stamps both halves of a repeat with one and the same time, and
    // nobody lifts a key and strikes it again within the same millisecond
    // (a script typing keys 2 ms apart still types each of them).
    static constexpr quint64 repeatGapMs = 1;
    // A press while the key is held, this long after its last press or
    // repeat, follows a release that went to another program.
    static constexpr quint64 lostReleaseMs = 1500;

    // Whether this press is fresh: the first of the key since it was
    // released. `timeMs` is the time of the event, 0 when it carries none.
    bool press(int key, bool markedRepeat, quint64 timeMs);
    void release(int key, bool markedRepeat, quint64 timeMs);
    // The keys' releases may have gone where nobody saw them: a key that
    // opened a modal dialog is released while its window is already blocked,
    // and a blocked window is never told. A key's next press then counts as
    // fresh unless the platform marks it as a repeat.
    void forgetHeld();

private:
    struct Key {
        bool down = false;
        quint64 lastPressMs = 0;
        quint64 releasedMs = 0;
    };
    std::map<int, Key> keys_;
};

} // namespace drill
