// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare program on the toolkit the game uses: one maximized main window with
// a menu bar and a half-second clock in a label. What it costs to start, to
// hold in memory and to idle is what the game is measured against.

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QTime>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

// The same probe as the game's (main.cpp there): with ZINF_FIRST_PAINT set,
// the first paint of the main window's central widget queues a call that runs
// once that paint pass is over and flushed, and prints CLOCK_MONOTONIC in ns.
class FirstPaintProbe final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            auto *main = qobject_cast<QMainWindow *>(widget->window());
            if (main && main->centralWidget() == widget) {
                qApp->removeEventFilter(this);
                QMetaObject::invokeMethod(qApp, [] {
                    // Flushed is only sent: a round trip to the X server (the
                    // pointer query) returns once the server has taken the
                    // painted frame in, whatever else was queued after it.
                    (void)QCursor::pos();
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("first-paint %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("ZINF_FIRST_PAINT"))
        application.installEventFilter(new FirstPaintProbe);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zinfarole floor"));
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("File"));
    menu->addAction(QStringLiteral("Quit"), &application, &QApplication::quit);

    // A small label in a corner, as the game's clock is: a label filling the
    // window would repaint all of it every second.
    auto *central = new QWidget;
    auto *clock = new QLabel(central);
    clock->move(16, 32);
    const auto showTime = [clock] {
        const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        if (clock->text() != now) {
            clock->setText(now);
            clock->adjustSize();
        }
    };
    showTime();
    window.setCentralWidget(central);

    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, clock, showTime);
    ticker.start(500);

    window.showMaximized();
    return application.exec();
}
