// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/heaptrim.h"

#include <QCoreApplication>
#include <QObject>
#ifdef __GLIBC__
#include <malloc.h>
#endif

void trimMemoryAfter(QObject *old)
{
#ifdef __GLIBC__
    // A new window is built while the old one still stands, so the heap grows
    // to hold both; once the old one is gone, its pages go back instead of
    // keeping that peak for the rest of the lesson.
    QObject::connect(old, &QObject::destroyed, qApp, [] { malloc_trim(0); }, Qt::QueuedConnection);
#else
    (void)old;
#endif
}
