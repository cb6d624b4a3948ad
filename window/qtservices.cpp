// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/qtservices.h"

#include "window/platform/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QTranslator>

rt::DateTime QtClock::now()
{
    const QTime t = QTime::currentTime();
    return rt::timeOfDay(t.hour(), t.minute(), t.second());
}

namespace {

// Title bars cut a title that does not fit ("Il gioco termina all…"), and
// window managers draw it in a font of their own that a program cannot ask
// for. Each dialog is made wide enough for its title in the largest title font
// of the stock desktops, GNOME's bold 11 points (openbox's is bold 8, Xfce's
// bold 9), or in the platform's own where it names a larger one; beside the
// title, a title bar holds the window's icon and up to three buttons, each
// about as wide as the bar is tall, and the frame has its borders.
int widthForTitle(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    if (font.pointSizeF() < 11)
        font.setPointSizeF(11);
    const QFontMetrics metrics(font);
    const int bar = 2 * metrics.height();
    return metrics.horizontalAdvance(title) + 4 * bar + 2 * metrics.height();
}

// A dialog's layout sizes it: a strut across the layout keeps it that wide.
void makeRoomForTitle(QDialog &dialog, const QString &title)
{
    QLayout *layout = dialog.layout();
    if (!layout) {
        // The input dialog lays itself out when shown, to the width of its
        // prompt at least.
        if (auto *prompt = dialog.findChild<QLabel *>()) {
            const int margins = dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog)
                + dialog.style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
            prompt->setMinimumWidth(widthForTitle(title) - margins);
        }
        return;
    }
    const QMargins margins = layout->contentsMargins();
    auto *strut = new QSpacerItem(widthForTitle(title) - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(strut);
}

// A screen reader handles the key that opens a dialog at the same time as the
// program does, and Orca 48, while it handles a key press, looks up which
// window is active: a dialog that is active by then it takes in silently, and
// the dialog's own news of its activation, coming a moment later, is then no
// news, so neither its title nor its text is read; the pupil hears only the
// button that has the focus. With an assistive technology listening, the
// dialog therefore comes up a moment after the key, once the screen reader is
// done with it. Keys pressed meanwhile wait until the dialog is up; the clock
// does not tick while a dialog is opening (the game counts it as open).
void letScreenReaderFinishKey()
{
    if (!QAccessible::isActive() || !platform::pausesSafely())
        return;
    constexpr int pauseMs = 250;
    QEventLoop pause;
    QTimer::singleShot(pauseMs, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
}

// Keeps the focus where a box puts it when it comes up: on the default
// button of a question, in the entry of an input box. Qt's WebAssembly
// platform activates a box before its controls are on show, and Qt then
// focuses the first button instead: Enter, which presses the focused button,
// answered Sì to the new-game question, whose default is No, and a typed end
// time went nowhere. Until the user first presses a key or a button in the
// box, the focus goes back where it belongs whenever it lands elsewhere.
class KeepFocus final : public QObject {
public:
    KeepFocus(QDialog &dialog, QWidget *focus) : QObject(&dialog), dialog_(&dialog), focus_(focus)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && dialog_->isAncestorOf(now) && now != focus_)
                putBack();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
            if (watched == dialog_)
                putBack();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            if (watched->isWidgetType() && (watched == dialog_ || dialog_->isAncestorOf(static_cast<QWidget *>(watched))))
                done();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Once Qt has finished moving the focus.
    void putBack()
    {
        QMetaObject::invokeMethod(this, [this] {
            if (focus_ && focus_->isVisible() && !focus_->hasFocus())
                focus_->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
    }
    void done()
    {
        qApp->removeEventFilter(this);
        disconnect(qApp, nullptr, this, nullptr);
    }

    QDialog *dialog_;
    QPointer<QWidget> focus_;
};

} // namespace

void useQtItalian()
{
    static QTranslator translator;
    static const bool installed = translator.load(QStringLiteral("qtbase_it"), platform::qtTranslationsDir())
        && QCoreApplication::installTranslator(&translator);
    (void)installed;
}

int QtDialogs::messageBox(const QString &prompt, int buttons, const QString &title)
{
    useQtItalian();
    QWidget *owner = owner_ ? owner_() : nullptr;
    QMessageBox dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setText(prompt);
    dialog.setTextFormat(Qt::PlainText);
    if (buttons == rt::MsgYesNoQuestionNoDefault) {
        dialog.setIcon(QMessageBox::Question);
        dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        dialog.setDefaultButton(QMessageBox::No);
        dialog.setEscapeButton(QMessageBox::No);
        if (platform::activatesBoxesEarly())
            new KeepFocus(dialog, dialog.defaultButton());
    } else {
        dialog.setStandardButtons(QMessageBox::Ok);
        dialog.setEscapeButton(QMessageBox::Ok);
    }
    makeRoomForTitle(dialog, title);
    letScreenReaderFinishKey();
    switch (dialog.exec()) {
    case QMessageBox::Yes: return rt::MsgYes;
    case QMessageBox::No: return rt::MsgNo;
    default: return rt::MsgOk;
    }
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    useQtItalian();
    QWidget *owner = owner_ ? owner_() : nullptr;
    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // An entry for a time; a bound keeps a pasted novel out of it.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(255);
        if (platform::activatesBoxesEarly())
            new KeepFocus(dialog, edit);
    }
    makeRoomForTitle(dialog, title);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtSystem::beep() { platform::beep(); }

void QtSystem::end() { platform::end(); }
