// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/firstpaint.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMetaObject>
#include <cstdio>
#include <ctime>

namespace {

// The first paint of the main window's central widget queues a call that
// runs once that paint pass is over and flushed.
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

void installFirstPaintProbe(QApplication &application)
{
    application.installEventFilter(new FirstPaintProbe);
}
