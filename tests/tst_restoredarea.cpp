// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the restored window goes on screens large and small: its fixed
// place wherever the whole window fits, else the nearest place where it does.

#include "window/restoredarea.h"

#include <QTest>

class TstRestoredArea : public QObject {
    Q_OBJECT
private slots:
    void onScreen_data();
    void onScreen();
};

void TstRestoredArea::onScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("client"); // the client area's top-left corner, below the menu bar

    // openbox's frame around a restored window (left 1, top 20, right 1,
    // bottom 5) and a menu bar of 19 pixels throughout.
    const QRect sxga(0, 0, 1280, 1024);
    QTest::newRow("1280x1024: the fixed place") << sxga << sxga << QPoint(136, 88);
    const QRect xga(0, 0, 1024, 768);
    QTest::newRow("1024x768: the fixed place") << xga << xga << QPoint(136, 88);
    QTest::newRow("1024x768, a 60-pixel panel on top: down to its edge")
        << xga << QRect(0, 60, 1024, 708) << QPoint(136, 60 + 20 + 19);
    QTest::newRow("1024x768, a 150-pixel panel below: up to its edge")
        << xga << QRect(0, 0, 1024, 618) << QPoint(136, 618 - 5 - 554);
    QTest::newRow("800x600: against the right and bottom edges")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(800 - 1 - 722, 600 - 5 - 554);
    QTest::newRow("640x480: too small, title bar and left edge on screen")
        << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QPoint(1, 20 + 19);
    QTest::newRow("a second screen right of the first: measured from its corner")
        << QRect(1280, 0, 1280, 1024) << QRect(1280, 0, 1280, 1024) << QPoint(1280 + 136, 88);
    QTest::newRow("a second 800x600 screen below the first")
        << QRect(0, 1024, 800, 600) << QRect(0, 1024, 800, 600) << QPoint(800 - 1 - 722, 1024 + 600 - 5 - 554);
}

void TstRestoredArea::onScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QPoint, client);

    const QMargins frame(1, 20, 1, 5);
    const QRect area = restoredarea::onScreen(screen, available, frame, 19);
    QCOMPARE(area, QRect(client, QSize(722, 554)));
    const QRect outer = area + frame + QMargins(0, 19, 0, 0);
    if (outer.width() <= available.width() && outer.height() <= available.height())
        QVERIFY(available.contains(outer));
}

QTEST_APPLESS_MAIN(TstRestoredArea)
#include "tst_restoredarea.moc"
