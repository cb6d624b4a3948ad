// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/answerbox.h"

#include "drill/keyboard.h"
#include "runtime/numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace {

// The last word on every change of the text: a character that did not pass
// the filter leaves again, by whatever way it came in (the context menu's
// Paste, a middle click, a platform's own shortcut).
class FilterGuard final : public QValidator {
public:
    explicit FilterGuard(AnswerBox *box) : QValidator(box), box_(box) {}

    State validate(QString &input, int &pos) const override
    {
        QString kept;
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (box_->filtered(input.at(i)).isEmpty())
                keptPos -= i < pos ? 1 : 0;
            else
                kept += input.at(i);
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }

private:
    AnswerBox *box_;
};

} // namespace

AnswerBox::AnswerBox(QWidget *parent) : QLineEdit(parent)
{
    // A pasted or dropped text keeps its first four characters; typing more is
    // refused.
    setMaxLength(4);
    setValidator(new FilterGuard(this));
}

bool AnswerBox::passes(QChar ch) const
{
    // Control characters never arrive as typing through these paths; an Enter
    // inside a pasted or committed text must not judge the answer.
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
        return false;
    qint16 code = qint16(ch.unicode());
    if (filter_)
        filter_(code);
    return code != rt::key::cancelled;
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

QString AnswerBox::filtered(const QString &text) const
{
    QString kept;
    for (const QChar ch : text)
        if (passes(ch))
            kept += ch;
    return kept;
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    const drill::AnswerKey key = drill::answerKey(event->key(), event->modifiers(), event->text());
    switch (key.use) {
    case drill::AnswerKey::Use::Elsewhere:
        event->ignore();
        return;
    case drill::AnswerKey::Use::Editing: {
        if (event->matches(QKeySequence::Paste)) {
            pasteFiltered(QClipboard::Clipboard);
            event->accept();
            return;
        }
        // The box's shortcuts go by key; stripped of its text, a chord the box
        // does not know types nothing either.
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

    if (key.text.size() > 1) { // a composed sequence in one event
        insert(filtered(key.text));
        event->accept();
        return;
    }
    qint16 code = qint16(key.text.at(0).unicode());
    if (filter_)
        filter_(code);
    if (code == rt::key::cancelled || code == rt::key::enter) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AnswerBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Only the committed text counts; a composition in progress is not put on
    // show. Shown, it would stand past the end of the text, where the arrow
    // keys take the cursor, and a character typed or committed there would
    // land beyond the end, padded with blanks and past the four characters.
    QInputMethodEvent kept;
    kept.setCommitString(filtered(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&kept);
    event->accept();
}

void AnswerBox::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData kept;
    kept.setText(filtered(event->mimeData()->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers(),
                    event->type());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void AnswerBox::pasteFiltered(QClipboard::Mode mode)
{
    if (!isReadOnly())
        insert(filtered(QGuiApplication::clipboard()->text(mode)));
}

void AnswerBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFiltered(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AnswerBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard entry, in the user's language, pastes unfiltered; should
    // it not be found, the filter guard still holds.
    for (QAction *entry : menu->actions()) {
        if (entry->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        disconnect(entry, &QAction::triggered, nullptr, nullptr);
        connect(entry, &QAction::triggered, this, [this] { pasteFiltered(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}
