// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QMenuBar;
class QWidget;

// The window never moves: restored, it stands at its fixed place, the
// desktop is asked not to let it be moved, and where a desktop lets a drag
// move it all the same, it goes back once the move is over. Maximized and
// minimized, it stands where the desktop puts it.
class FixedPlace final : public QObject {
public:
    // Watches `window`, whose menu bar `menuBar` stands above its client area.
    FixedPlace(QWidget *window, const QMenuBar *menuBar);

    // Before the window is first shown: puts it in its restored place, given
    // the frame the desktop will draw around it, and asks the desktop to
    // keep it there.
    void placeRestored();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect restoredGeometryOn(const QMargins &frame) const;
    void keepInPlace();

    QWidget *window_;
    const QMenuBar *menuBar_;
    // The restored window's place and size, menu bar included, in
    // device-independent pixels.
    QRect restored_;
    bool snapBackPending_ = false;
};
