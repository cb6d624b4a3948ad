// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/answerbox.h"

#include "drill/keyboard.h"
#include "runtime/keycodes.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

AnswerBox::AnswerBox(QWidget *parent) : QLineEdit(parent)
{
    // Typing a fifth character is refused; a pasted or dropped text keeps
    // its first four.
    setMaxLength(4);
}

qint16 AnswerBox::filter(QChar ch) const
{
    qint16 code = qint16(ch.unicode());
    if (filter_)
        filter_(code);
    return code;
}

QString AnswerBox::filtered(const QString &text) const
{
    // Within a text typed in one go, Enter and backspace are characters like
    // any other: they neither judge nor erase.
    QString kept;
    for (const QChar ch : text)
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7f && filter(ch) != rt::key::cancelled)
            kept += ch;
    return kept;
}

void AnswerBox::focusInEvent(QFocusEvent *event)
{
    // Tabbing in selects the whole text, and Qt tells screen readers of the
    // selection before it tells them of the focus: they read the text twice,
    // once as selected and once with the box. So the text is selected just
    // after the focus is announced: by the window right after the move, or
    // else at the next turn of the event loop, before anything is drawn.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    selectAfterTab_ = true;
    QMetaObject::invokeMethod(this, &AnswerBox::selectAfterTab, Qt::QueuedConnection);
}

void AnswerBox::selectAfterTab()
{
    if (!selectAfterTab_)
        return;
    selectAfterTab_ = false;
    if (hasFocus() && !hasSelectedText())
        selectAll();
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    const drill::AnswerKey key = drill::answerKey(event->key(), event->modifiers(), event->text());
    switch (key.use) {
    case drill::AnswerKey::Use::Elsewhere:
        event->ignore();
        return;
    case drill::AnswerKey::Use::Nothing:
        event->accept();
        return;
    case drill::AnswerKey::Use::Editing: {
        // The box's moving and editing keys go by key: stripped of its text, a
        // key the box does not know types nothing either.
        QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                       event->count());
        bare.setTimestamp(event->timestamp());
        QLineEdit::keyPressEvent(&bare);
        event->setAccepted(bare.isAccepted());
        return;
    }
    case drill::AnswerKey::Use::Typed:
        break;
    }

    event->accept();
    if (key.text.size() > 1) { // a composed sequence in one event
        insert(filtered(key.text));
        return;
    }
    const qint16 code = filter(key.text.at(0));
    if (code == rt::key::cancelled || code == rt::key::enter)
        return;
    if (code == rt::key::backspace) {
        // Ctrl+H erases just as the backspace key does.
        backspace();
        return;
    }
    insert(rt::keyChar(code));
}

void AnswerBox::inputMethodEvent(QInputMethodEvent *event)
{
    // What an input method or a dead key commits is typed: only the committed
    // text counts, filtered. A composition in progress is not put on show.
    // Shown, it would stand past the end of the text, where the arrow keys
    // take the cursor, and a character typed or committed there would land
    // beyond the end, padded with blanks and past the four characters.
    QInputMethodEvent kept;
    kept.setCommitString(filtered(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&kept);
    event->accept();
}
