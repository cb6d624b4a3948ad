// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare program on the toolkit the game uses: one maximized main window with
// a menu bar and a half-second clock in a label. What it costs to start, to
// hold in memory and to idle is what the game is measured against. The
// first-paint probe comes with the benchmark's build (bench/firstpaint.cpp).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTime>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
