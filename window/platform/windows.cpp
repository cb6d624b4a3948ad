// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform/platform.h"

#include <QByteArray>
#include <QCursor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <windows.h>

namespace platform {

// A Windows program always starts on a desktop, with Windows' own platform
// plugin: there is nothing to choose.
bool chooseDisplay() { return true; }

// Windows has Arial, Times New Roman and MS Sans Serif: the design's own faces.
void substituteFonts() {}

// The window refuses moves itself, as they come (nativeWindowEvent); the
// system menu should not offer what will not happen.
void forbidMoving(QWidget *window)
{
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE))
        DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
}

// The frame Windows draws around the restored window, from the window's own
// styles, in device-independent pixels.
QMargins frameAround(QWidget *window)
{
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    RECT r{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&r, DWORD(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                            DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE))))
        return QMargins();
    const qreal ratio = window->devicePixelRatioF();
    return QMargins(qRound(-r.left / ratio), qRound(-r.top / ratio), qRound(r.right / ratio),
                    qRound(r.bottom / ratio));
}

// Qt's Windows plugin sizes a pointer by its picture's ratio against the
// screen's, and its hot spot with it.
QCursor pointer(const QPixmap &picture, QPoint hotSpot) { return QCursor(picture, hotSpot.x(), hotSpot.y()); }

// The system's default sound, as the user has set it in the sound settings.
void beep() { MessageBeep(MB_OK); }

// Qt's translation of the standard buttons travels inside the program, so the
// .exe runs from anywhere with nothing beside it.
QString qtTranslationsDir() { return QStringLiteral(":/qt/translations"); }

bool nativeWindowEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    // A drag of the title bar starts with a press on the caption; the system
    // menu's Move, and Alt+Space M, arrive as SC_MOVE. Answering either
    // ourselves means the system never starts its move loop. Double-clicks
    // on the caption come as their own message and still maximize and
    // restore.
    const bool dragCaption = msg->message == WM_NCLBUTTONDOWN && msg->wParam == HTCAPTION;
    const bool moveCommand = msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MOVE;
    if (!dragCaption && !moveCommand)
        return false;
    *result = 0;
    return true;
}

} // namespace platform
