// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/caretrest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <chrono>

namespace {

// As long as GTK lets a cursor blink after the last input.
constexpr std::chrono::milliseconds restAfter{10000};

} // namespace

CaretRest::CaretRest(QObject *application)
    : QObject(application), flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
{
    if (flashTime_ <= 0)
        return;
    timer_.setSingleShot(true);
    timer_.setInterval(restAfter);
    connect(&timer_, &QTimer::timeout, this, &CaretRest::rest);
    application->installEventFilter(this);
    timer_.start();
}

bool CaretRest::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
        wake();
        timer_.start();
        break;
    default:
        break;
    }
    return false;
}

void CaretRest::rest()
{
    resting_ = true;
    // Every text box follows the hint at once and leaves its cursor shown.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretRest::wake()
{
    if (!resting_)
        return;
    resting_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}
