// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/application.h"

#include "window/accessibility/screenreader.h"
#include "window/caretrest.h"
#include "window/heaptrim.h"
#include "window/heldkeyguard.h"
#include "window/platform/platform.h"
#include "window/tavola.h"

#include <QApplication>
#include <QDateTime>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <chrono>

TavolaFactory::~TavolaFactory() { delete current_; }

drill::WindowOps &TavolaFactory::make(drill::Game &game)
{
    if (QMainWindow *old = current_) {
        // The old window may be the one whose handler is running right now.
        old->deleteLater();
        trimMemoryAfter(old);
    }
    auto *window = new Tavola(game);
    current_ = window;
    return *window;
}

Program::Program()
    : random_([] {
          return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
      }),
      game_(drill::Services{clock_, random_, dialogs_, system_},
            [this]() -> drill::WindowOps & { return windows_.make(game_); })
{
    dialogs_.parent = [this]() -> QWidget * { return windows_.current(); };
}

void setUpApplication(QApplication &application)
{
    // One look on every platform plugin: the classic bevelled style draws the
    // button faces in their exact colours.
    application.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    application.setPalette(application.style()->standardPalette());

    platform::substituteFonts();
    screenreader::prepare();

    // Standard buttons of the boxes in Italian, like the rest of the game.
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_it"), platform::qtTranslationsDir()))
        QCoreApplication::installTranslator(&translator);

    new CaretRest(&application);
    new HeldKeyGuard(&application);
}
