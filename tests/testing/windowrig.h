// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game in its real window over scripted services, for the tests that drive
// the window with keys and the mouse. Kept apart from fakes.h, which the
// tests without a display include too.

#include "fakes.h"
#include "window/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace fake {

// The controls of a window, found by the names the form gives them.
struct Form {
    explicit Form(const QWidget *window)
    {
        const auto find = [window](auto &control, const char *name) {
            control = window->findChild<std::remove_reference_t<decltype(control)>>(QLatin1String(name));
            if (!control)
                qFatal("the window has no control %s", name);
        };
        find(centralwidget, "centralwidget");
        find(menubar, "menubar");
        find(INFOMAZIONI, "INFOMAZIONI");
        find(Ciao, "Ciao");
        find(Tmer, "Tmer");
        find(Next, "Next");
        find(lblNum1, "lblNum1");
        find(lblNum2, "lblNum2");
        find(lblNum3, "lblNum3");
        find(lblNum4, "lblNum4");
        find(lblMessage, "lblMessage");
        find(lblScore, "lblScore");
        find(lblScore1, "lblScore1");
        find(lblScore2, "lblScore2");
        find(lblTime, "lblTime");
        find(Label1, "Label1");
        find(Label2, "Label2");
        find(Label3, "Label3");
        find(Label4, "Label4");
        find(Label5, "Label5");
        find(Label6, "Label6");
        find(Label8, "Label8");
        find(Image1, "Image1");
        find(Picture1, "Picture1");
        find(txtAnswer, "txtAnswer");
        find(cmdNext, "cmdNext");
        find(cmdExit, "cmdExit");
    }

    QWidget *centralwidget;
    QMenuBar *menubar;
    QMenu *INFOMAZIONI;
    QMenu *Ciao;
    QAction *Tmer;
    QAction *Next;
    QLabel *lblNum1, *lblNum2, *lblNum3, *lblNum4;
    QLabel *lblMessage, *lblScore, *lblScore1, *lblScore2, *lblTime;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8;
    QLabel *Image1, *Picture1;
    QLineEdit *txtAnswer;
    QAbstractButton *cmdNext, *cmdExit;
};

// Whether `widget` is one of the game's windows.
inline bool isTavola(const QWidget *widget) { return widget->inherits("Tavola"); }

// The game over the fakes (or over another random source and boxes), in its
// windows wired as the program wires them.
struct WindowRig {
    Clock clock;
    Random random;
    Dialogs dialogs;
    System system;
    drill::WindowState state;
    TavolaGame tavola;
    drill::Game &game = tavola.game();

    enum class Start { Now, Later };

    explicit WindowRig(Start when = Start::Now) : WindowRig(random, dialogs, when) {}
    WindowRig(rt::RandomSource &source, rt::Dialogs &boxes, Start when = Start::Now)
        : tavola(drill::Services{clock, source, boxes, system}, state)
    {
        if (when == Start::Now)
            start();
    }

    // Starts the game as the program does. `active`: waits until the window
    // takes the keyboard; otherwise until it is on the screen.
    void start(bool active = true)
    {
        game.start();
        if (active) {
            win()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(win()));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(win()));
        }
    }

    QMainWindow *win() const { return tavola.window(); }
    // The window on show as the game acts on it.
    drill::WindowOps &ops() const { return dynamic_cast<drill::WindowOps &>(*win()); }
    Form ui() const { return Form(win()); }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // Each character as a key press with its text, as a keyboard layout gives it.
    void typeText(const QString &text)
    {
        QLineEdit *box = ui().txtAnswer;
        for (QChar ch : text) {
            const int key = ch.unicode() < 0x80 ? int(QChar(ch).toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }
    // The answer typed into the box and Enter.
    void answer(const QString &text)
    {
        QTest::keyClicks(ui().txtAnswer, text);
        QTest::keyClick(ui().txtAnswer, Qt::Key_Return);
    }
    QStringList terms() const
    {
        const Form f = ui();
        return {f.lblNum1->text(), f.lblNum2->text(), f.lblNum3->text(), f.lblNum4->text()};
    }
};

} // namespace fake
