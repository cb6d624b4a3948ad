// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/services.h"
#include "drill/windowops.h"
#include "runtime/datetime.h"

#include <QString>
#include <functional>
#include <variant>

namespace drill {

// The end time: text (empty for none, otherwise as typed when it did not read
// as a time) or a date-time.
using EndTime = std::variant<QString, rt::DateTime>;

// The fields the window's handlers share. Created once, by whoever runs the
// game, and outliving every window: a new game reloads the window but keeps
// them, so only what Form_Load clears is cleared.
struct WindowState {
    qint16 intExpected = 0;
    qint16 intRight = 0;
    qint16 intWrong = 0;
    EndTime varEndTime = QString();
    qint16 intTimeUp = 0;
};

namespace texts {
inline const QString longCaption = QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo");
inline const QString right = QStringLiteral("Esatto, è incredibile!!!");
inline const QString wrong = QStringLiteral("Sbagliato!! ");
inline const QString newGamePrompt = QStringLiteral("INIZIAMO UNA NUOVA GARA  ?");
inline const QString newGameTitle = QStringLiteral("INIZIARE NUOVA GARA");
inline const QString endTimePrompt = QStringLiteral("Immettere l'orario di fine  gioco");
inline const QString endTimeTitle = QStringLiteral("Il gioco termina alle ore");
inline const QString badTimePrompt = QStringLiteral("L'orario immesso non è valido.");
inline const QString badTimeTitle = QStringLiteral("Orario di esempio  14.22");
inline const QString timeUpPrompt = QStringLiteral("Gioco fino alle ");
inline const QString timeUpTitle = QStringLiteral("Fine");
} // namespace texts

// Builds a window from its form, not yet shown, and keeps it until the
// next one is made.
using WindowFactory = std::function<WindowOps &()>;

// The handlers of the window Tavola, and the window's life: the game loads
// each window from the factory, shows it and unloads it. Whoever wires the
// window calls the handlers with its events, and the handlers act on it only
// through WindowOps.
class Game {
public:
    Game(Services services, WindowState &state, WindowFactory makeWindow);

    // Loads and shows the first window, as the program starts.
    void start() { unloadAndShow(); }

    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_Click();
    void cmdNext_Click();
    void txtAnswer_KeyPress(qint16 &KeyAscii);
    void Timer1_Timer();
    void Next_Click();
    void cmdExit_Click();

    // While a box a handler opened has not yet been answered and that
    // handler has not carried on from it.
    bool boxOpen() const { return boxDepth_ > 0; }

private:
    void unloadAndShow();
    void ShowTimeCaption();
    void judge();
    int messageBox(const QString &prompt, int buttons, const QString &title);
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText);
    rt::DateTime currentTime() { return services_.clock.now(); }

    Services services_;
    WindowState &state_;
    WindowFactory makeWindow_;
    WindowOps *window_ = nullptr;
    int boxDepth_ = 0;
    bool ended_ = false;
};

} // namespace drill
