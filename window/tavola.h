// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/windowops.h"
#include "window/accessibility/announcer.h"
#include "ui_tavola.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <optional>

class QLabel;
class FixedPlace;

// The game's one window. It reports what the user did through its signals
// and carries out the window operations; it holds no rule of the game and
// knows nothing of who listens.
class Tavola : public QMainWindow, public drill::WindowOps {
    Q_OBJECT
public:
    explicit Tavola(QWidget *parent = nullptr);
    ~Tavola() override;

    QString caption(drill::Label label) const override;
    void setCaption(drill::Label label, const QString &text) override;
    QString answerText() const override;
    void setAnswerText(const QString &text) override;
    void setNextEnabled(bool enabled) override;
    void focusAnswer() override;
    void focusNext() override;
    // The control that had the focus last (the menu bar does not count), or
    // the answer box while a problem is open.
    void focusBack() override;
    void setBackColour(rt::Rgb colour) override;
    QString windowCaption() const override;
    void setWindowCaption(const QString &text) override;
    bool isMinimized() const override;
    void showLoaded() override;
    void unload() override;

    // Every character typed into the answer box passes `filter`, which may
    // cancel it by setting its code to 0. Whoever wires the game sets it;
    // the window keeps one, and calls it no more once unloaded.
    void setAnswerKeyFilter(AnswerBox::KeyFilter filter) { answerKeyFilter_ = std::move(filter); }

signals:
    // The window's size or state changed: restored, maximized or minimized.
    void resized();
    // Pressed and released on the background, where no control stands.
    void backgroundClicked();
    void nextClicked();
    void exitClicked();
    // The menu's new game.
    void newGameChosen();
    // Twice a second while the window is loaded.
    void ticked();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLabel *label(drill::Label which) const;
    bool backgroundClick(QEvent *event);
    void showPicturesFor(qreal ratio);
    void showCursorsFor(qreal ratio);

    Ui::Tavola ui_{};
    // What a screen reader hears of the problem and the verdict; made with
    // the form's widgets.
    std::optional<Announcer> announcer_;
    AnswerBox::KeyFilter answerKeyFilter_;
    // The answer box is to be cleared once the focus has reached it.
    bool clearWhenFocused_ = false;
    // The answer box is to be read out again once it shows the new problem.
    bool readAgain_ = false;
    QPointer<QWidget> lastControl_;
    QMetaObject::Connection focusWatch_;
    QTimer Timer1;
    bool pressedOnBackground_ = false;
    FixedPlace *place_ = nullptr;
    bool fontsPrepared_ = false;
    // The screen density the labels' pixmaps and the cursors are drawn for.
    qreal picturesRatio_ = 0;
};
