// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/cursors.h"

#include "window/platform/platform.h"

#include <QPainter>
#include <QPixmap>

namespace cursors {

namespace {

// Screens between the two densities get the larger drawing, which Qt shrinks
// more cleanly than it would enlarge the smaller.
bool dense(qreal ratio) { return ratio > 1.0; }

QCursor face(int scale)
{
    QPixmap picture(scale == 1 ? QStringLiteral(":/pictures/pointer_face_32.xpm")
                               : QStringLiteral(":/pictures/pointer_face_32@2x.xpm"));
    picture.setDevicePixelRatio(scale);
    return platform::cursor(picture, QPoint(16, 16));
}

QCursor squares(int scale)
{
    // Rings one pixel wide at 1x, outermost first; every ring is a square
    // filled over the one outside it. Black lines edged in white, so the
    // cursor shows on any background.
    const QColor rings[] = {Qt::white, Qt::black, Qt::white, Qt::transparent,
                            Qt::white, Qt::black, Qt::white, Qt::transparent};
    QPixmap picture(16 * scale, 16 * scale);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < 8; ++i)
        p.fillRect(i * scale, i * scale, (16 - 2 * i) * scale, (16 - 2 * i) * scale, rings[i]);
    p.end();
    picture.setDevicePixelRatio(scale);
    return platform::cursor(picture, QPoint(8, 8));
}

} // namespace

// Each drawing is made the first time a screen of its density asks for it:
// most screens never ask for the other one.
QCursor windowCursor(qreal ratio)
{
    if (dense(ratio)) {
        static const QCursor drawn = face(2);
        return drawn;
    }
    static const QCursor drawn = face(1);
    return drawn;
}

QCursor squaresCursor(qreal ratio)
{
    if (dense(ratio)) {
        static const QCursor drawn = squares(2);
        return drawn;
    }
    static const QCursor drawn = squares(1);
    return drawn;
}

} // namespace cursors
