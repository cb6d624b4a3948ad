// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on Windows' own platform plugin, driven with the window
// messages that Windows sends when a user tries to move a window.

#include "window/application.h"
#include "windowrig.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <windows.h>

namespace {

// Notes whether the system started its move loop on any window.
struct MoveLoopWatch : QAbstractNativeEventFilter {
    int entered = 0;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "windows_generic_MSG" && static_cast<MSG *>(message)->message == WM_ENTERSIZEMOVE)
            ++entered;
        return false;
    }
};

// The restored window's client area, below the menu bar: the fixed place
// and size, which a 1280 x 1024 screen holds.
const QRect restored(136, 88, 722, 554);

struct RestoredWindow {
    fake::WindowRig rig;
    MoveLoopWatch watch;

    RestoredWindow()
    {
        rig.win()->showNormal();
        QTRY_COMPARE(clientArea(), restored);
        QVERIFY(QTest::qWaitForWindowExposed(rig.win()));
        qApp->installNativeEventFilter(&watch);
    }
    ~RestoredWindow() { qApp->removeNativeEventFilter(&watch); }
    QRect clientArea() const
    {
        const QWidget *client = rig.ui().centralwidget;
        return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    }
    HWND hwnd() const { return reinterpret_cast<HWND>(rig.win()->winId()); }
    QRect frame() const
    {
        RECT r;
        GetWindowRect(hwnd(), &r);
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    // Should a move loop have started, the arrow keys move the window in it
    // and Enter ends it, so a failure shows as a moved window, not a hang.
    void keysForAMoveLoop()
    {
        QTimer::singleShot(300, [h = hwnd()] {
            for (int i = 0; i < 4; ++i)
                PostMessageW(h, WM_KEYDOWN, VK_RIGHT, 0);
            PostMessageW(h, WM_KEYDOWN, VK_RETURN, 0);
        });
    }
};

} // namespace

class TstWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void systemMenuOffersNoMove();
    void moveCommandIsRefused_data();
    void moveCommandIsRefused();
    void captionDragIsRefused();
    void doubleClickOnCaptionStillMaximizes();
};

void TstWindows::initTestCase()
{
    setUpApplication(*qApp);
}

void TstWindows::systemMenuOffersNoMove()
{
    RestoredWindow w;
    HMENU menu = GetSystemMenu(w.hwnd(), FALSE);
    QVERIFY(menu);
    QCOMPARE(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), UINT(-1));
    // The rest of the system menu stays.
    QVERIFY(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1));
    QVERIFY(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND) != UINT(-1));
}

void TstWindows::moveCommandIsRefused_data()
{
    QTest::addColumn<WPARAM>("command");
    // The system menu's Move (also Alt+Space, M) and the form some programs
    // send to start a drag of another window.
    QTest::newRow("keyboard") << WPARAM(SC_MOVE);
    QTest::newRow("mouse") << WPARAM(SC_MOVE | HTCAPTION);
}

void TstWindows::moveCommandIsRefused()
{
    QFETCH(WPARAM, command);
    RestoredWindow w;
    const QRect before = w.frame();
    w.keysForAMoveLoop();
    SendMessageW(w.hwnd(), WM_SYSCOMMAND, command, 0);
    QTest::qWait(800);
    QCOMPARE(w.watch.entered, 0);
    QCOMPARE(w.frame(), before);
    QCOMPARE(w.clientArea(), restored);
}

void TstWindows::captionDragIsRefused()
{
    RestoredWindow w;
    const QRect before = w.frame();
    const QPoint onCaption(before.center().x(), before.top() + GetSystemMetrics(SM_CYFRAME) + 4);
    w.keysForAMoveLoop();
    SendMessageW(w.hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(onCaption.x(), onCaption.y()));
    QTest::qWait(800);
    QCOMPARE(w.watch.entered, 0);
    QCOMPARE(w.frame(), before);
}

void TstWindows::doubleClickOnCaptionStillMaximizes()
{
    RestoredWindow w;
    const QRect before = w.frame();
    const QPoint onCaption(before.center().x(), before.top() + GetSystemMetrics(SM_CYFRAME) + 4);
    SendMessageW(w.hwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(onCaption.x(), onCaption.y()));
    QTRY_VERIFY(w.rig.win()->isMaximized());
}

QTEST_MAIN(TstWindows)
#include "tst_windows.moc"
