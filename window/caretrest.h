// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

// The text cursor blinks while the pupil is at work and holds still once
// nobody has touched keyboard or mouse for a while, as GTK desktops do: a
// blinking cursor repaints and flushes twice a second, which is all the game
// would otherwise do between its clock ticks during a lesson-long wait.
class CaretRest final : public QObject {
public:
    // Watches every input of the application from now on. A platform that
    // already keeps the cursor steady is left as it is.
    explicit CaretRest(QObject *application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rest();
    void wake();

    QTimer timer_;
    int flashTime_;
    bool resting_ = false;
};
