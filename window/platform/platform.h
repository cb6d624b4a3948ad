// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMargins>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

class QApplication;
class QByteArray;
class QCursor;
class QPixmap;
class QPoint;
class QWidget;

// What differs between the desktops the game runs on. Each platform has its
// own implementation file under window/platform/; the rest of the program is the same
// everywhere.
namespace platform {

// Runs before Qt starts: picks the platform plugin that serves the game best
// where the user has not chosen one. False when there is no display to show
// the window on.
bool chooseDisplay();

// Runs before Qt starts: begins loading what the window's fonts need, beside
// what Qt does first. fontStandIns() waits for it.
void loadFontsAhead();

// The fonts that stand in for the form's fonts where this desktop lacks them,
// each as (the form's font, its stand-in); none where it has them all.
QList<std::pair<QString, QString>> fontStandIns();

// Tells the desktop that `window` is not to be moved, where the desktop
// understands such a request. FixedPlace puts it back where it does not.
void forbidMoving(QWidget *window);

// Tells the desktop which desktop entry `window` belongs to
// (QGuiApplication::desktopFileName()), where Qt does not: Qt's X11 platform
// gives a window the program file's name as its class, which names no entry.
// Before the window is first shown.
void nameDesktopEntry(QWidget *window);

// Before the window is first shown: lets what shows it follow it where Qt
// does not. In a browser the page takes the window's caption as its title,
// and the window counts as minimized while the page is out of sight.
void followWindow(QWidget *window);

// Whether what shows the window keeps it out of sight without Qt knowing: a
// browser's page in another tab, or under the device's home screen. The
// window counts as minimized meanwhile. Never on a desktop.
bool pageHidden();

// The frame the desktop will draw around `window` in its restored state
// (title bar and borders), asked before the window is first shown so that
// its restored place can keep the whole frame on the screen; empty where the
// desktop does not say.
QMargins frameAround(QWidget *window);

// A mouse cursor showing `picture` at its device pixel ratio, with the hot spot at
// `hotSpot` in device-independent pixels.
QCursor cursor(const QPixmap &picture, QPoint hotSpot);

// Gives the heap's free pages back to the system, where its allocator can.
void trimHeap();

// The desktop's alert sound.
void beep();

// Whether a handler may wait a moment in an event loop of its own, outside
// a dialog. Not in a browser: there the program is unwound to wait, and a
// timer that fires meanwhile can be lost for good (the game's clock then
// stopped, and an end time was never announced).
bool pausesSafely();

// Ends the program at once: no further event is handled. In a browser the
// page then says that the game has ended, and offers to start it again.
void end();

// Where Qt's own translations (the standard buttons' texts) are found.
QString qtTranslationsDir();

// Offered every native event of the game's window first: true when the
// platform has answered it, with `result` as the answer. Where the desktop
// asks the window before moving it, this is where the move is refused.
bool nativeWindowEvent(const QByteArray &eventType, void *message, qintptr *result);

// From now on, keeps what the system says of the keys pressed, where it says
// more than Qt passes on.
void watchKeyPresses();

// Whether the system took the latest press of the key with this native code
// for a fresh one (the key was up before it) rather than a repeat of a held
// key; nothing where only Qt's word is to be had.
std::optional<bool> pressedAfresh(quint32 nativeVirtualKey);

} // namespace platform
