// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the benchmark's builds of the game and of the floor, never into
// the shipped program. With ZINF_FIRST_PAINT set, the first paint of the main
// window's central widget queues a call that runs once that paint pass is over
// and flushed, and prints CLOCK_MONOTONIC in nanoseconds as "first-paint N".
// It installs itself as the application object is made, so neither program's
// own code knows of it.

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMetaObject>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaintProbe final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            auto *main = qobject_cast<QMainWindow *>(widget->window());
            if (main && main->centralWidget() == widget) {
                QCoreApplication::instance()->removeEventFilter(this);
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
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

void installFirstPaintProbe()
{
    if (qEnvironmentVariableIsSet("ZINF_FIRST_PAINT"))
        QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
