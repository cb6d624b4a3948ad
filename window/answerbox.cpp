// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/answerbox.h"

#include "runtime/numbers.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

AnswerBox::AnswerBox(QWidget *parent) : QLineEdit(parent)
{
    // A pasted or dropped text keeps its first four characters; typing more is
    // refused.
    setMaxLength(4);
}

QString AnswerBox::filtered(const QString &text)
{
    QString kept;
    for (const QChar ch : text) {
        // Control characters never arrive as typing through these paths; an
        // Enter inside a committed text must not judge the answer.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            continue;
        qint16 code = qint16(ch.unicode());
        if (filter_)
            filter_(code);
        if (code != rt::key::cancelled)
            kept += QChar(char16_t(quint16(code)));
    }
    return kept;
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    // Alt and Meta chords are access keys and shortcuts, never typing; Ctrl
    // chords are the box's own editing shortcuts (copy, paste, undo).
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    if (!filter_ || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    // Platforms disagree on the text of these keys, so they go by key.
    qint16 code = rt::key::cancelled;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = rt::key::enter;
        break;
    case Qt::Key_Backspace:
        code = rt::key::backspace;
        break;
    case Qt::Key_Delete:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        if (event->text().isEmpty()) { // navigation
            QLineEdit::keyPressEvent(event);
            return;
        }
        if (event->text().size() > 1) { // a composed sequence in one event
            insert(filtered(event->text()));
            event->accept();
            return;
        }
        code = qint16(event->text().at(0).unicode());
    }

    filter_(code);
    if (code == rt::key::cancelled || code == rt::key::enter) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AnswerBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!filter_) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text counts; a composition in progress is not put on
    // show. Shown, it would stand past the end of the text, where the arrow
    // keys take the cursor, and a character typed or committed there would
    // land beyond the end, padded with blanks and past the four characters.
    QInputMethodEvent kept;
    kept.setCommitString(filtered(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&kept);
    event->accept();
}
