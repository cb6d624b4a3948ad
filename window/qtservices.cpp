// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/qtservices.h"

#include "window/platform.h"
#include "window/tavola.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTime>

rt::DateTime QtClock::now()
{
    const QTime t = QTime::currentTime();
    return rt::timeOfDay(t.hour(), t.minute(), t.second());
}

namespace {

// A box that closes without a new game gives the focus back to the window's
// control that had it. Chosen from the menu bar by keyboard, the box would
// otherwise leave the focus on the menu bar, where the digits typed next are
// lost.
class FocusBack {
public:
    explicit FocusBack(QWidget *window) : window_(qobject_cast<Tavola *>(window)) {}
    ~FocusBack()
    {
        if (window_ && window_->isVisible())
            window_->focusBack();
    }
    FocusBack(const FocusBack &) = delete;
    FocusBack &operator=(const FocusBack &) = delete;

private:
    QPointer<Tavola> window_;
};

} // namespace

int QtDialogs::messageBox(const QString &prompt, int buttons, const QString &title)
{
    QWidget *owner = parent ? parent() : nullptr;
    FocusBack focusBack(owner);
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(prompt);
    box.setTextFormat(Qt::PlainText);
    if (buttons == rt::MsgYesNoQuestionNoDefault) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return rt::MsgYes;
    case QMessageBox::No: return rt::MsgNo;
    default: return rt::MsgOk;
    }
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QWidget *owner = parent ? parent() : nullptr;
    FocusBack focusBack(owner);
    QInputDialog box(owner);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // An entry box for a time; a bound keeps a pasted novel out of it.
    if (auto *edit = box.findChild<QLineEdit *>())
        edit->setMaxLength(255);
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}

void QtSystem::beep() { platform::beep(); }

void QtSystem::end() { QCoreApplication::exit(0); }
