// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include "window/accessibility/screenreader.h"
#include "window/caretrest.h"
#include "window/fonts.h"
#include "window/heldkeyguard.h"
#include "window/platform/platform.h"
#include "window/tavola.h"

#include <QApplication>
#include <QDateTime>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <chrono>

namespace {

// Runs a handler of the game once the handler before it has finished with
// its box. A box is modal: while one is on show the window takes no click,
// and a request that still reaches it (a screen reader's press) goes, as
// modality would have it. But in a browser a box leaves the page a moment
// before the handler that opened it carries on (Qt's WebAssembly platform
// resumes that handler from a timer), and a click, a key or a screen
// reader's press in that moment reached the window; a box opened then took
// the place of the first handler, which never carried on, and with its box
// still counted as open the clock stopped for good. Such a request waits
// until the first handler has finished, as on a desktop, where it waits in
// the window system's queue.
void afterOpenBox(QObject &window, drill::Game &game, void (drill::Game::*handler)())
{
    if (!game.boxOpen()) {
        (game.*handler)();
        return;
    }
    if (QApplication::activeModalWidget())
        return;
    QTimer::singleShot(0, &window, [&window, &game, handler] { afterOpenBox(window, game, handler); });
}

} // namespace

TavolaFactory::~TavolaFactory() { delete current_; }

Tavola &TavolaFactory::make()
{
    if (QMainWindow *old = current_) {
        // The old window may be the one whose handler is running right now.
        old->deleteLater();
        // The program stays small over a lesson: the new window is built
        // while the old one still stands, so the heap grows to hold both;
        // once the old one is gone, its pages go back instead of keeping that
        // peak for good.
        QObject::connect(old, &QObject::destroyed, qApp, [] { platform::trimHeap(); }, Qt::QueuedConnection);
    }
    auto *window = new Tavola;
    current_ = window;
    return *window;
}

TavolaGame::TavolaGame(const drill::Services &services, drill::WindowState &state)
    : game_(services, state, [this]() -> drill::WindowOps & { return load(); })
{
}

// What the user does reaches the game's handlers. The game's Form_Load and
// Form_Activate are its own steps of loading a window.
drill::WindowOps &TavolaGame::load()
{
    Tavola &window = windows_.make();
    drill::Game &game = game_;
    QObject::connect(&window, &Tavola::resized, &window, [&game] { game.Form_Resize(); });
    QObject::connect(&window, &Tavola::backgroundClicked, &window,
                     [&window, &game] { afterOpenBox(window, game, &drill::Game::Form_Click); });
    QObject::connect(&window, &Tavola::nextClicked, &window,
                     [&window, &game] { afterOpenBox(window, game, &drill::Game::cmdNext_Click); });
    // A tick while a box is open does nothing: the game's own rule.
    QObject::connect(&window, &Tavola::ticked, &window, [&game] { game.Timer1_Timer(); });
    QObject::connect(&window, &Tavola::newGameChosen, &window,
                     [&window, &game] { afterOpenBox(window, game, &drill::Game::Next_Click); });
    QObject::connect(&window, &Tavola::exitClicked, &window,
                     [&window, &game] { afterOpenBox(window, game, &drill::Game::cmdExit_Click); });
    // The key filter answers for each character, so it is called, not signalled.
    window.setAnswerKeyFilter([&game](qint16 &keyAscii) { game.txtAnswer_KeyPress(keyAscii); });
    return window;
}

Program::Program()
    : random_([] {
          return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
      }),
      // The dialogs stand over the window on show.
      dialogs_([this]() -> QWidget * { return game_.window(); }),
      game_(drill::Services{clock_, random_, dialogs_, system_}, state_)
{
}

void setUpApplication(QApplication &application)
{
    // One look on every platform plugin: the classic bevelled style draws the
    // button faces in their exact colours.
    application.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    application.setPalette(application.style()->standardPalette());

    // The desktop entry the windows belong to, so that a dock groups them
    // with their launcher and shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZINF_APP_ID));

    substituteFonts();
    screenreader::prepare();

    // Qt's Italian is read once the program is running: in a browser, after
    // the first frame is on the page, which does not wait for it.
    QTimer::singleShot(0, &application, useQtItalian);

    new CaretRest(&application);
    new HeldKeyGuard(&application);
}
