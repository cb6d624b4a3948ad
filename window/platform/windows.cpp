// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform/platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <windows.h>

#include <array>

namespace {

// Qt's Windows plugin tells a repeat from a fresh press by a list of the keys
// it saw go down and not yet up. When a key's release never reaches it (a
// dialog closed by that key's press, under Wine) the key stays on the list, and
// its next press, fresh as it is, comes marked as a repeat. The system's own
// word is in every key message: whether the key was down before it.
class KeyPresses final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
            return false;
        // Bit 30 of a key message: the key was down before this message.
        const bool wasDown = (msg->lParam & (LPARAM(1) << 30)) != 0;
        seen_[next_] = {quint32(msg->wParam), !wasDown, true};
        next_ = (next_ + 1) % seen_.size();
        return false;
    }

    // Qt stamps its key events with a clock of its own, not the message's:
    // the press asked about is the latest of its key, since Qt turns each
    // message into its event before the next one is read.
    std::optional<bool> fresh(quint32 key) const
    {
        for (std::size_t i = 1; i <= seen_.size(); ++i) {
            const Press &p = seen_[(next_ + seen_.size() - i) % seen_.size()];
            if (p.used && p.key == key)
                return p.fresh;
        }
        return std::nullopt;
    }

private:
    struct Press {
        quint32 key = 0;
        bool fresh = false;
        bool used = false;
    };
    std::array<Press, 32> seen_{};
    std::size_t next_ = 0;
};

KeyPresses *keyPresses = nullptr;

} // namespace

namespace platform {

// A Windows program always starts on a desktop, with Windows' own platform
// plugin: there is nothing to choose.
bool chooseDisplay() { return true; }

// The system's fonts need no loading ahead.
void loadFontsAhead() {}

// Windows has Arial, Times New Roman and MS Sans Serif, the form's own fonts.
QList<std::pair<QString, QString>> fontStandIns() { return {}; }

// The window refuses moves itself, as they come (nativeWindowEvent); the
// system menu should not offer what will not happen.
void forbidMoving(QWidget *window)
{
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE))
        DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
}

// The heap is left to Windows' own management.
void trimHeap() {}

// The Start menu's shortcut, not a desktop entry, stands for the program.
void nameDesktopEntry(QWidget *) {}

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

// Qt's Windows plugin sizes a cursor by its picture's ratio against the
// screen's, and its hot spot with it.
QCursor cursor(const QPixmap &picture, QPoint hotSpot) { return QCursor(picture, hotSpot.x(), hotSpot.y()); }

// The system's default sound, as the user has set it in the sound settings.
void beep() { MessageBeep(MB_OK); }

// Qt's translation of the standard buttons travels inside the program, so the
// .exe runs from anywhere with nothing beside it.
QString qtTranslationsDir() { return QStringLiteral(":/qt/translations"); }

void watchKeyPresses()
{
    if (keyPresses)
        return;
    static KeyPresses watcher;
    keyPresses = &watcher;
    QCoreApplication::instance()->installNativeEventFilter(keyPresses);
}

std::optional<bool> pressedAfresh(quint32 nativeVirtualKey)
{
    return keyPresses ? keyPresses->fresh(nativeVirtualKey) : std::nullopt;
}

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

// Nothing shows the window but the desktop, which Qt follows.
void followWindow(QWidget *) {}
bool pageHidden() { return false; }

bool pausesSafely() { return true; }

void end() { QCoreApplication::exit(0); }

} // namespace platform
