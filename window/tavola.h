// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/game.h"
#include "ui_tavola.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QLabel;

// The game's one window. It turns Qt's events into the game's handlers and
// carries out the window operations; it holds no rule of the game.
class Tavola : public QMainWindow, public drill::WindowOps {
    Q_OBJECT
public:
    explicit Tavola(drill::Game &game, QWidget *parent = nullptr);
    ~Tavola() override;

    // After a box: the focus goes back to the control that had it last (the
    // menu bar does not count), or to the answer box while a problem is open.
    void focusBack();

    QString caption(drill::Label label) const override;
    void setCaption(drill::Label label, const QString &text) override;
    QString answerText() const override;
    void setAnswerText(const QString &text) override;
    void setNextEnabled(bool enabled) override;
    void focusAnswer() override;
    void focusNext() override;
    void setBackColour(rt::Rgb colour) override;
    QString windowCaption() const override;
    void setWindowCaption(const QString &text) override;
    bool isMinimized() const override;
    void showLoaded() override;
    void unload() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLabel *label(drill::Label which) const;
    bool backgroundClick(QEvent *event);
    void showPicturesFor(qreal ratio);
    // Decides where the restored window stands on its screen, given the
    // frame the desktop draws around it, and puts it there. It cannot be
    // moved from there.
    void placeRestored(const QMargins &frame);
    QRect restoredGeometryOn(const QMargins &frame) const;
    void keepInPlace();

    Ui::Tavola ui_;
    drill::Game &game_;
    QPointer<QWidget> lastControl_;
    QMetaObject::Connection focusWatch_;
    QTimer Timer1;
    // Whether the window still sends the game its events: until it unloads.
    bool live_ = true;
    bool pressedOnBackground_ = false;
    bool snapBackPending_ = false;
    // The restored window's place and size, menu bar included, in
    // device-independent pixels.
    QRect restoredGeometry_;
    bool facesPrepared_ = false;
    // The screen density the labels' pictures and the pointers are drawn for.
    qreal picturesRatio_ = 0;
    // The answer box is to be cleared once the focus has reached it.
    bool clearWhenFocused_ = false;
    // The answer box is to be read out again once it shows the new problem.
    bool readAgain_ = false;
};
