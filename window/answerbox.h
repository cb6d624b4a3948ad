// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <functional>

// A line edit that hands every character to a key filter before taking it,
// whichever way the character comes: typed with or without modifiers,
// pasted, dropped or committed by an input method. The filter may cancel a
// character by setting its code to 0.
class AnswerBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<void(qint16 &keyAscii)>;

    explicit AnswerBox(QWidget *parent = nullptr);
    void setKeyFilter(KeyFilter filter) { filter_ = std::move(filter); }
    // Selects the text as tabbing in does, once the focus has been announced.
    void selectAfterTab();

    // The characters of `text` that the filter lets through.
    QString filtered(const QString &text) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool passes(QChar ch) const;
    // Pastes what passes the filter, before the box keeps the first four
    // characters, so that "1 234" gives 1234.
    void pasteFiltered(QClipboard::Mode mode);

    KeyFilter filter_;
    bool selectAfterTab_ = false;
};
