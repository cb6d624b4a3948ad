// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility/screenreader.h"
#include "window/application.h"
#include "window/platform/platform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Read by whoever looks after the school's computers: it says where the
// trouble lies, where Qt's own words would send them to reinstall the game.
constexpr char noDisplay[] =
    "zinfarole: nessuno schermo grafico disponibile; il gioco va avviato dal desktop di una sessione grafica.\n";

QtMessageHandler qtMessages = nullptr;

// The only fatal error while the application object is being made is that no
// platform plugin could reach a display.
void failWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs(noDisplay, stderr);
        std::_Exit(1);
    }
    if (qtMessages)
        qtMessages(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // The game takes no command line. Qt would take one (-stylesheet reads a
    // file, -reverse mirrors the window), so it gets the program's name only;
    // its environment variables still choose the platform.
    if (argc > 1)
        std::fputs("zinfarole: il gioco non accetta argomenti sulla riga di comando; sono ignorati.\n", stderr);
    char fallbackName[] = "zinfarole";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    if (!platform::chooseDisplay()) {
        std::fputs(noDisplay, stderr);
        return 1;
    }
    platform::loadFontsAhead();
    screenreader::beforeApplication();
    qtMessages = qInstallMessageHandler(failWithoutDisplay);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(qtMessages);

    setUpApplication(application);
    Program program;
    program.start();
    return application.exec();
}
