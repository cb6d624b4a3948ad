// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QToolButton>

// A button that shows a picture with its caption underneath, a separate
// picture while held down, takes Enter as a press like the space bar, and is
// pressed by its access key at once.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    // Normal and disabled pictures go in `pictures`; `pressed` replaces them
    // while the button is held down.
    void setPictures(const QIcon &pictures, const QIcon &pressed = QIcon());

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QIcon pressed_;
};
