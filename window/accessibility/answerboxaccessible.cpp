// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/answerboxaccessible.h"

#include "window/answerbox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Presents the answer box to the accessibility layer as one object with a value, a state, a
// selection, a cursor and editable text. The factory at the end builds it for an AnswerBox widget,
// and interface_cast then hands out the text and editing sides of that same object. No text is
// kept here: calls go straight to the live widget, so a read after an edit sees the result.
// Offsets count from 0 and the end of a range is exclusive.
class AnswerBoxAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit AnswerBoxAccessible(AnswerBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    AnswerBox *box() const { return static_cast<AnswerBox *>(widget()); }

    // The pointer travels as void, so the cast to the wanted base must happen here: the bases lie
    // at different addresses, and a plain this would be taken for the wrong interface.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // Other kinds of text go to the base class, which serves the accessible name set on the
        // widget.
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Selection and cursor.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // With "49" wholly selected this gives 0 and 2; with no selection, or an index other than
        // 0, both stay 0.
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = *start + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // A line edit holds a single selection, so adding one replaces it.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The widget wants a length, not an end: 1 to 3 becomes start 1, length 2.
        if (index == 0)
            box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    // Text.
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return int(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString shown = box()->text();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        QStyleOptionFrame option;
        option.initFrom(box());
        const QRect area = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
        const QFontMetrics metrics(box()->font());
        // In "49", the box of the 9 starts after the width of "4" and is as wide as the "9" alone.
        const int left = area.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }

    void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }

    QString attributes(int offset, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        // The offset just past the last character still counts, since the cursor can stand there:
        // for "49", offsets 0 to 2 all give the run 0 to 2, while 3 gives an empty run at 3.
        if (offset < 0 || offset > *end) {
            *start = *end = offset;
            return QString();
        }
        return QStringLiteral("language:it;");
    }

    // Editing, as a paste would.
    void deleteText(int start, int end) override
    {
        box()->setSelection(start, end - start);
        box()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        // Moving the cursor also drops a selection, which insert would otherwise replace.
        box()->setCursorPosition(offset);
        box()->insert(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        // The selected text goes before the new text is fitted to the four-character limit: "4949"
        // with 1 to 3 replaced by "123" becomes "4129".
        box()->setSelection(start, end - start);
        box()->insert(text);
    }
};

} // namespace

QAccessibleInterface *answerBoxAccessible(const QString &className, QObject *object)
{
    // The name test is what makes the cast valid. For other classes, null lets Qt go on looking
    // for an interface elsewhere.
    if (className == QLatin1String("AnswerBox") && object && object->isWidgetType())
        return new AnswerBoxAccessible(static_cast<AnswerBox *>(object));
    return nullptr;
}
