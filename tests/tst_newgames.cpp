// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A thousand new games in a row through the menu of the real window: each one
// must leave exactly one window, free the one it replaced, and cost no memory
// that is not given back.

#include "window/application.h"
#include "windowrig.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QPixmapCache>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#else
#include <malloc.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZINF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZINF_ASAN 1
#endif
#endif

#ifdef ZINF_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int games = 1000;
// Set when the memory could not be measured: the suite then ends with
// CTest's code for a skipped test rather than pass.
bool memoryUnmeasured = false;
constexpr int warmUp = 10;

// Under AddressSanitizer the resident size says little: freed blocks wait in
// the sanitizer's quarantine (256 MB by default) before they are reused, so
// the process grows with every window freed, leak or no leak. The heap that
// the program still holds is what a leak would swell, and the sanitizer's
// allocator counts it exactly. Without the sanitizer, the resident size is
// what the classroom machine pays.
struct Memory {
    const char *what;
    qint64 bytes;
};

Memory memoryInUse()
{
#ifdef ZINF_ASAN
    return {"heap in use", qint64(__sanitizer_get_current_allocated_bytes())};
#elif defined(Q_OS_WIN)
    // What the process has committed for its own (its commit charge, which
    // Wine counts too) is what a leak would swell.
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return {"committed memory", -1};
    return {"committed memory", qint64(counters.PagefileUsage)};
#else
    // The allocator keeps freed memory for reuse, more or less of it from
    // one moment to the next; given back first, what stays resident is what
    // the process holds.
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return {"resident size", -1};
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return {"resident size", fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE)};
#endif
}

int tavolas()
{
    int count = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        count += fake::isTavola(top);
    return count;
}

} // namespace

class TstNewGames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aThousandNewGames();
};

void TstNewGames::initTestCase()
{
    setUpApplication(*qApp);
}

void TstNewGames::aThousandNewGames()
{
    fake::WindowRig rig(fake::WindowRig::Start::Later);
    rig.dialogs.messageFallback = rt::MsgYes;
    // Qt keeps every picture it draws a button with in its pixmap cache, under
    // a key of the window's own icon, so each new window adds its pictures
    // (some 9 KB). The cache stays within its limit (10 MB) and a 30-second
    // timer drops the stale keys; a thousand games in a few seconds never give
    // that timer its turn. Without the cache, what is left to grow is what the
    // program itself holds.
    QPixmapCache::setCacheLimit(0);
    rig.start();

    Memory warm{};
    for (int game = 1; game <= games; ++game) {
        // A little play on each window, so that each has something to free:
        // an answer judged, the clock written.
        const fake::Form ui = rig.ui();
        QTest::keyClicks(ui.txtAnswer, QString::number(rig.state.intExpected));
        QTest::keyClick(ui.txtAnswer, Qt::Key_Return);
        QCOMPARE(ui.lblScore->text(), QStringLiteral("1"));
        rig.clock.advanceMs(1000);
        rig.game.Timer1_Timer();

        QPointer<QMainWindow> old = rig.win();
        QTest::mouseClick(ui.menubar, Qt::LeftButton, {}, ui.menubar->actionGeometry(ui.Next).center());
        QVERIFY2(rig.win() != old.data(), qPrintable(QStringLiteral("game %1: no new window").arg(game)));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY2(old.isNull(), qPrintable(QStringLiteral("game %1: the old window is still alive").arg(game)));
        QVERIFY2(tavolas() == 1, qPrintable(QStringLiteral("game %1: %2 windows").arg(game).arg(tavolas())));
        QVERIFY(rig.win()->isVisible());
        QCOMPARE(rig.ui().lblScore->text(), QStringLiteral("0"));
        QCOMPARE(rig.ui().lblScore2->text(), QStringLiteral("0"));
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
        QCOMPARE(rig.dialogs.shown.front().title, QStringLiteral("INIZIARE NUOVA GARA"));

        // The fakes keep a record of every box and draw; it is the test's
        // memory, not the program's.
        rig.dialogs.shown.clear();
        rig.random.log.clear();
        if (game == warmUp)
            warm = memoryInUse();
    }
    // Under a user-mode emulator (a cross build's tests under qemu-user) the
    // process is the emulator: its resident size holds the emulator's own
    // code cache and heap beside the program's, so no figure here would say
    // whether the program leaks. The games above have run all the same.
    if (const QByteArray emulator = qgetenv("ZINF_EMULATOR"); !emulator.isEmpty()) {
        memoryUnmeasured = true;
        QSKIP(qPrintable(QStringLiteral("%1 new games played; memory not measured: under %2 the resident size "
                                        "is the emulator's as well as the program's")
                             .arg(games)
                             .arg(QString::fromLocal8Bit(emulator))));
    }
    const Memory last = memoryInUse();
    QVERIFY(warm.bytes > 0 && last.bytes > 0);
    const double growth = double(last.bytes - warm.bytes) / double(warm.bytes);
    qInfo("%d new games; %s after game %d: %lld bytes, after game %d: %lld bytes (%+.2f %%)", games, warm.what,
          warmUp, warm.bytes, games, last.bytes, 100.0 * growth);
    QVERIFY2(growth <= 0.03, "the memory in use grew by more than 3 % over the games");
    QCOMPARE(rig.system.ends, 0);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstNewGames test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failures = QTest::qExec(&test, argc, argv);
    return failures == 0 && memoryUnmeasured ? 77 : failures;
}
#include "tst_newgames.moc"
