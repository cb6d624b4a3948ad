// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <functional>

// A line edit that hands every typed character to a key filter before taking
// it. The filter may cancel the character by setting its code to 0.
class AnswerBox : public QLineEdit {
    Q_OBJECT
public:
    using KeyFilter = std::function<void(qint16 &keyAscii)>;

    explicit AnswerBox(QWidget *parent = nullptr);
    void setKeyFilter(KeyFilter filter) { filter_ = std::move(filter); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // The characters of `text` that the filter lets through.
    QString filtered(const QString &text);

    KeyFilter filter_;
};
