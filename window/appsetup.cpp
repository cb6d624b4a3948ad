// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/appsetup.h"

#include "window/caretrest.h"
#include "window/heldkeys.h"
#include "window/platform.h"
#include "window/screenreader.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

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
