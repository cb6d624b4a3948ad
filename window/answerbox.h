// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <functional>

// A line edit that hands every typed character to a key filter before taking
// it: struck on the keyboard, with or without Ctrl, or committed by an input
// method or a dead key. The filter may cancel a character by setting its code
// to 0. Text put in whole (pasted, dropped) is no typing: it goes in as it
// is, up to the box's four characters, and is judged by its numeric value.
class AnswerBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<void(qint16 &keyAscii)>;

    explicit AnswerBox(QWidget *parent = nullptr);
    void setKeyFilter(KeyFilter filter) { filter_ = std::move(filter); }
    // Selects the text as tabbing in does, once the focus has been announced.
    void selectAfterTab();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The filter's verdict on one typed character: its code, or 0.
    qint16 filter(QChar ch) const;
    // The characters of a text typed in one go that the filter lets through.
    QString filtered(const QString &text) const;

    KeyFilter filter_;
    bool selectAfterTab_ = false;
};
