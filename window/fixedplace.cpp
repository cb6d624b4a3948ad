// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fixedplace.h"

#include "window/restoredarea.h"
#include "window/platform/platform.h"

#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>

// Works out the restored window's rectangle from its screen, menu bar and frame, and returns the
// window there when a move leaves it elsewhere. The constructor's rectangle assumes no frame;
// placeRestored replaces it with one that counts the frame, and later Move events are checked
// against that.
FixedPlace::FixedPlace(QWidget *window, const QMenuBar *menuBar)
    : QObject(window), window_(window), menuBar_(menuBar), restored_(restoredGeometryOn(QMargins()))
{
    window->installEventFilter(this);
}

QRect FixedPlace::restoredGeometryOn(const QMargins &frame) const
{
    const QScreen *on = window_->screen();
    const QRect available = on ? on->availableGeometry() : QRect();
    const QRect whole = on ? on->geometry() : QRect();
    int menuHeight = menuBar_->heightForWidth(restoredarea::fixedArea.width());
    if (menuHeight < 0)
        menuHeight = menuBar_->sizeHint().height();
    const QRect client = available.isEmpty() ? restoredarea::fixedArea
                                             : restoredarea::onScreen(whole, available, frame, menuHeight);
    // The menu bar lies above the client area, so only the top edge rises: with a 22-pixel menu, a
    // client at top 100, height 400 gives top 78, height 422.
    return client.adjusted(0, -menuHeight, 0, 0);
}

void FixedPlace::placeRestored()
{
    platform::forbidMoving(window_);
    restored_ = restoredGeometryOn(platform::frameAround(window_));
    window_->setGeometry(restored_);
}

bool FixedPlace::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move)
        keepInPlace();
    return false;
}

// Window managers that do not know the window cannot move still let a drag
// move it: put it back once the move is over.
void FixedPlace::keepInPlace()
{
    if (snapBackPending_ || window_->windowState() != Qt::WindowNoState || !window_->isVisible())
        return;
    // The Move event caused by putting the window back ends here.
    if (window_->geometry().topLeft() == restored_.topLeft())
        return;
    snapBackPending_ = true;
    // Runs from the event loop, so several moves share one correction; the state is checked again
    // because it may have changed meanwhile. The current size is kept.
    QTimer::singleShot(0, this, [this] {
        snapBackPending_ = false;
        if (window_->windowState() == Qt::WindowNoState && window_->isVisible()
            && window_->geometry().topLeft() != restored_.topLeft())
            window_->setGeometry(QRect(restored_.topLeft(), window_->geometry().size()));
    });
}
