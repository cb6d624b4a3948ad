// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pointers.h"

#include <QPainter>
#include <QPixmap>

namespace pointers {

QCursor windowPointer()
{
    static const QCursor face(QPixmap(QStringLiteral(":/pictures/pointer_face_32.xpm")), 16, 16);
    return face;
}

QCursor iconPointer()
{
    static const QCursor squares = [] {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Black lines edged in white, so the pointer shows on any background.
        p.setPen(Qt::white);
        p.drawRect(0, 0, 15, 15);
        p.drawRect(2, 2, 11, 11);
        p.drawRect(4, 4, 7, 7);
        p.drawRect(6, 6, 3, 3);
        p.setPen(Qt::black);
        p.drawRect(1, 1, 13, 13);
        p.drawRect(5, 5, 5, 5);
        p.end();
        return QCursor(picture, 8, 8);
    }();
    return squares;
}

} // namespace pointers
