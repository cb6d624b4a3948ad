// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/app.h"

#include "window/caretrest.h"
#include "window/firstpaint.h"
#include "window/platform.h"
#include "window/tavola.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTime>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

rt::DateTime QtClock::now()
{
    const QTime t = QTime::currentTime();
    return rt::timeOfDay(t.hour(), t.minute(), t.second());
}

int QtDialogs::messageBox(const QString &prompt, int buttons, const QString &title)
{
    QMessageBox box(parent ? parent() : nullptr);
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
    QInputDialog box(parent ? parent() : nullptr);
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

void QtSystem::end()
{
    if (beforeEnd)
        beforeEnd();
    QCoreApplication::exit(0);
}

void App::prepare(QApplication &application)
{
    // The benchmark times start-up to the first paint; nothing is installed
    // otherwise.
    if (qEnvironmentVariableIsSet("ZINF_FIRST_PAINT"))
        installFirstPaintProbe(application);

    // One look on every platform plugin: the classic bevelled style draws the
    // button faces in their exact colours.
    application.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    application.setPalette(application.style()->standardPalette());

    platform::substituteFonts();


    // Standard buttons of the boxes in Italian, like the rest of the game.
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);

    new CaretRest(&application);
}

App::App(drill::Services services) : game_(services, *this) {}

App::~App()
{
    game_.attach(nullptr);
    delete window_;
}

Tavola *App::window() const { return window_; }

void App::start() { load(); }

void App::load()
{
    window_ = new Tavola(game_);
    game_.attach(window_);
    game_.Form_Load();
    window_->setGeometry(QRect(Tavola::restoredPlace, QSize(722, 554)));
    platform::forbidMoving(window_);
    window_->showMaximized();
    game_.Form_Activate();
}

void App::unloadAndShow()
{
    game_.attach(nullptr);
    if (Tavola *old = window_) {
        old->unload();
        // The old window may be the one whose handler is running right now.
        old->deleteLater();
#ifdef __GLIBC__
        // The new window is built while the old one still stands, so the heap
        // grows to hold both; once the old one is gone, give its pages back
        // instead of keeping that peak for the rest of the lesson.
        QObject::connect(old, &QObject::destroyed, qApp, [] { malloc_trim(0); }, Qt::QueuedConnection);
#endif
    }
    load();
}

Program::Program()
    : random_([] {
          return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
      }),
      app_(drill::Services{clock_, random_, dialogs_, system_})
{
    dialogs_.parent = [this]() -> QWidget * { return app_.window(); };
    system_.beforeEnd = [this] {
        if (Tavola *window = app_.window())
            window->unload();
    };
}
