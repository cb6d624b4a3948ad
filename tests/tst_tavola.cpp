// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window, driven with key and mouse events on the offscreen platform.

#include "window/application.h"
#include "window/qtservices.h"
#include "windowrig.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

using drill::Label;

namespace {

using fake::WindowRig;

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

class TstTavola : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void freshWindowMatchesTheForm_data();
    void freshWindowMatchesTheForm();
    void windowedControlsStandAboveLabels();
    void menus();
    void focusOrder();
    void enterJudgesThenAsksForTheNextProblem();
    void aHeldKeyCountsOnce_data();
    void aHeldKeyCountsOnce();
    void accessKeys();
    void nextProblemStartsAfresh_data();
    void nextProblemStartsAfresh();
    void escapeDoesNothing();
    void idleCaretHoldsStill();
    void keyFilterThroughRealKeys();
    void signalsOnlyReport();
    void textThatArrivesWithoutKeys();
    void ctrlChordsGoThroughTheFilter();
    void textPutInWholeIsJudgedByItsValue_data();
    void textPutInWholeIsJudgedByItsValue();
    void termLabelsWidenToTheRight();
    void backgroundClicksAndLabelClicks();
    void cursors();
    void backgroundColours();
    void boxesSpeakItalian();
    void boxesShowTheirWholeTitleAndPrompt_data();
    void boxesShowTheirWholeTitleAndPrompt();
    void startsMaximizedWithAProblem();
    void minimizeAndRestoreKeepTheProblem();
    void newGameBuildsAFreshWindow();
    void newGameFromInsideTheClockTick();
    void requestsWhileABoxClosesWaitForItsHandler_data();
    void requestsWhileABoxClosesWaitForItsHandler();
    void focusComesBackAfterABox_data();
    void focusComesBackAfterABox();
    void exitHidesAndEnds();
};

void TstTavola::initTestCase()
{
    setUpApplication(*qApp);
}

void TstTavola::freshWindowMatchesTheForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("textColour"); // invalid: the system's
    QTest::addColumn<QString>("tip");
    const QColor system;
    const QColor red(255, 0, 0), green(0, 192, 0), blue(0, 0, 255), magenta(255, 0, 255);
    // The form's fonts as the desktop gives them: Windows has them all; on
    // Linux, Debian's metric-compatible Liberation fonts stand in.
#ifdef Q_OS_WIN
    const QString arial = "Arial", msSans = "MS Sans Serif", times = "Times New Roman";
#else
    const QString arial = "Liberation Sans", msSans = arial, times = "Liberation Serif";
#endif
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << QString::fromLatin1(name); };
    row("txtAnswer") << twips(8280, 1560, 2775, 1200) << "" << arial << 48.0 << true << system
                     << "Inserisci il risultato e  premi il tasto  Invio";
    row("cmdNext") << twips(4320, 6120, 1815, 1095) << "&Nuovo calcolo" << msSans << 8.25 << true << system << "Go";
    row("cmdExit") << twips(9600, 4080, 1575, 1095) << "E&xit" << msSans << 8.25 << true << system
                   << "Ti prego resta ancora, forse riuscirai a farmi uscire ";
    row("Label5") << twips(6480, 1560, 1695, 1215) << "X =" << arial << 48.0 << false << magenta
                  << "Ricorda:    M= E x E1 /M1 mentre  E= M x M1 /E1";
    row("Label8") << twips(5880, 240, 495, 1215) << ":" << arial << 48.0 << true << system << "";
    row("lblNum4") << twips(6840, 240, 330, 1185) << "" << arial << 48.0 << true << system << "";
    row("lblNum3") << twips(4950, 240, 345, 1185) << "" << arial << 48.0 << true << system << "";
    row("Label3") << twips(7440, 3360, 2340, 495) << "Risposte totali" << msSans << 18.0 << false << blue << "";
    row("Label1") << twips(3840, 3360, 2520, 495) << "Risposte errate" << msSans << 18.0 << false << red << "";
    row("lblScore2") << twips(8310, 4080, 555, 885) << "0" << times << 36.0 << true << blue << "";
    row("lblScore1") << twips(4830, 4080, 540, 885) << "0" << times << 36.0 << true << red << "";
    row("Image1") << twips(9840, 360, 480, 480) << "" << QString() << 0.0 << false << system
                  << "Clicca sotto di me per impostare il Timer";
    row("lblTime") << twips(8400, 1800, 90, 300) << "" << msSans << 12.0 << true << system
                   << "Clicca sotto di me per attivare il Timer";
    row("lblNum2") << twips(2880, 240, 345, 1185) << "" << arial << 48.0 << true << system << "";
    row("Label4") << twips(3840, 360, 615, 975) << "=" << arial << 48.0 << true << system << "";
    row("Label2") << twips(1680, 240, 495, 1215) << ":" << arial << 48.0 << true << system << "";
    row("lblNum1") << twips(600, 240, 345, 1305) << "" << arial << 48.0 << true << system << "";
    row("lblScore") << twips(1080, 4080, 555, 885) << "0" << times << 36.0 << true << system
                    << "Questo è il tuo punteggio. Forza con il  record";
    row("lblMessage") << twips(240, 1920, 5775, 615) << "" << msSans << 24.0 << true << red << "";
    row("Label6") << twips(240, 3360, 2565, 495) << "Risposte esatte" << msSans << 18.0 << false << green << "";
    row("Picture1") << twips(9600, 5520, 5490, 855) << "" << QString() << 0.0 << false << system << "";
}

void TstTavola::freshWindowMatchesTheForm()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, textColour);
    QFETCH(QString, tip);

    TavolaFactory windows;
    windows.make(); // loaded, not yet shown: the form itself
    QMainWindow *window = windows.current();
    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(widget->toolTip(), tip);
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(edit->text(), text);
    if (!family.isEmpty()) {
        const QFontInfo font(widget->font());
#ifdef Q_OS_WIN
        // Which font answers is the PC's: a school PC has the form's own,
        // Wine has stand-ins under other names. The program asks for them.
        QCOMPARE(widget->font().family(), family);
#else
        QCOMPARE(font.family(), family);
#endif
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
    }
    const QColor system_text = qApp->palette().color(QPalette::WindowText);
    QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText),
             textColour.isValid() ? textColour : system_text);
    QCOMPARE(window->windowTitle(), QStringLiteral("Gioca con le zinfarole"));
}

void TstTavola::windowedControlsStandAboveLabels()
{
    WindowRig rig;
    const QObjectList order = rig.ui().centralwidget->children(); // back to front
    auto at = [&](QObject *o) { return order.indexOf(o); };
    const auto &ui = rig.ui();
    for (QWidget *windowed : {static_cast<QWidget *>(ui.txtAnswer), static_cast<QWidget *>(ui.cmdNext),
                              static_cast<QWidget *>(ui.cmdExit), static_cast<QWidget *>(ui.Picture1)})
        for (QLabel *label : ui.centralwidget->findChildren<QLabel *>())
            if (label != ui.Picture1)
                QVERIFY2(at(windowed) > at(label), qPrintable(windowed->objectName() + " under " + label->objectName()));
    // Earlier in the form's list is drawn above.
    QVERIFY(at(ui.Picture1) > at(ui.txtAnswer));
    QVERIFY(at(ui.txtAnswer) > at(ui.cmdNext));
    QVERIFY(at(ui.Label8) > at(ui.lblNum4));
    QVERIFY(at(ui.lblNum4) > at(ui.lblNum3));
    // The clock text stays hidden behind the answer box, whatever it holds.
    rig.game.Timer1_Timer();
    QVERIFY(!rig.ui().lblTime->text().isEmpty());
    QVERIFY(ui.txtAnswer->geometry().contains(ui.lblTime->geometry()));
    QCOMPARE(ui.centralwidget->childAt(ui.lblTime->geometry().center()), ui.txtAnswer);
}

void TstTavola::menus()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    const QList<QAction *> bar = ui.menubar->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("INFORMAZIONI"));
    QCOMPARE(bar[0]->menu(), ui.INFOMAZIONI);
    QCOMPARE(bar[1]->text(), QStringLiteral("nuovo"));
    QCOMPARE(bar[1], ui.Next);
    QCOMPARE(ui.INFOMAZIONI->actions().size(), 1);
    QCOMPARE(ui.INFOMAZIONI->actions()[0]->menu(), ui.Ciao);
    QCOMPARE(ui.Ciao->title(), QStringLiteral("Ciao da Zebbaldo"));
    QCOMPARE(ui.Ciao->actions(), QList<QAction *>{ui.Tmer});
    QCOMPARE(ui.Tmer->text(), QStringLiteral("Se vuoi attivare il timer per determinare la durata del gioco "
                                             "clicca sotto l'orologio"));
    QCOMPARE(ui.INFOMAZIONI->property("index").toInt(), 1);
    QCOMPARE(ui.Ciao->property("index").toInt(), 1);
    QCOMPARE(ui.Tmer->property("index").toInt(), 2);

    // The informing entry does nothing; "nuovo" asks its question.
    ui.Tmer->trigger();
    QVERIFY(rig.dialogs.shown.empty());
    rig.dialogs.messageAnswers = {rt::MsgNo};
    ui.Next->trigger();
    QCOMPARE(rig.dialogs.shown.size(), size_t(1));
    QCOMPARE(rig.dialogs.shown[0].prompt, QStringLiteral("INIZIAMO UNA NUOVA GARA  ?"));
}

void TstTavola::focusOrder()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    // cmdNext disabled: passed over.
    rig.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.cmdExit);
    rig.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    rig.key(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.cmdExit);
    rig.key(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);

    rig.key(Qt::Key_Return); // judged: cmdNext enabled, with the focus
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    rig.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    rig.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.cmdExit);
    rig.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    QVERIFY(!ui.Picture1->focusPolicy());
}

void TstTavola::enterJudgesThenAsksForTheNextProblem()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        QVERIFY(!ui.cmdNext->isEnabled());
        rig.typeText(QString::number(rig.state.intExpected));
        QTest::keyClick(ui.txtAnswer, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(ui.lblMessage->text(), QStringLiteral("Esatto, è incredibile!!!"));
        QVERIFY(ui.cmdNext->isEnabled());
        QCOMPARE(QApplication::focusWidget(), ui.cmdNext);

        // Back in the box, Enter goes to the default button and counts nothing.
        const QString right = ui.lblScore->text();
        const QString total = ui.lblScore2->text();
        ui.txtAnswer->setFocus();
        const QStringList before = rig.terms();
        rig.random.queueProblem(before[0] == "2" ? 3 : 2, 5, 3, 1); // a surely different problem
        QTest::keyClick(ui.txtAnswer, enter);
        QVERIFY(!ui.cmdNext->isEnabled());
        QVERIFY(rig.terms() != before);
        QCOMPARE(ui.lblMessage->text(), QString());
        QCOMPARE(ui.txtAnswer->text(), QString());
        QCOMPARE(ui.lblScore->text(), right);
        QCOMPARE(ui.lblScore2->text(), total);
        QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    }
    QCOMPARE(ui.lblScore->text(), QStringLiteral("2"));

    // With the focus on the button itself, Enter asks for the next problem too.
    rig.typeText(QStringLiteral("-"));
    rig.key(Qt::Key_Return);
    QCOMPARE(ui.lblScore1->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    rig.key(Qt::Key_Return);
    QVERIFY(!ui.cmdNext->isEnabled());
    QCOMPARE(ui.lblScore2->text(), QStringLiteral("3"));

    // Enter on cmdExit ends the game.
    ui.cmdExit->setFocus();
    rig.key(Qt::Key_Return);
    QCOMPARE(rig.system.ends, 1);
}

namespace {

// How a platform sends a key held down: repeats marked as such, a release and
// a press at one and the same moment, or plain presses with no release.
enum class Held { Marked, Pairs, Plain };

// Holds `key` for `forMs`, repeating every 33 ms after half a second, as the
// platform would send it to the window with the focus.
void hold(Qt::Key key, Held form, quint64 forMs, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    static quint64 clock = 100000;
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key))
        : key == Qt::Key_Space                               ? QStringLiteral(" ")
                                                             : QStringLiteral("\r");
    auto send = [&](QEvent::Type type, bool repeat, quint64 ms) {
        QKeyEvent event(type, key, modifiers, text, repeat);
        event.setTimestamp(ms);
        QWindow *window = QGuiApplication::focusWindow();
        QVERIFY(window);
        QApplication::sendEvent(window, &event);
    };
    const quint64 from = clock;
    send(QEvent::KeyPress, false, from);
    for (quint64 t = from + 500; t < from + forMs; t += 33) {
        if (form == Held::Pairs)
            send(QEvent::KeyRelease, false, t);
        send(QEvent::KeyPress, form == Held::Marked, t);
    }
    send(QEvent::KeyRelease, false, from + forMs);
    clock += forMs + 1000;
}

} // namespace

Q_DECLARE_METATYPE(Held)

void TstTavola::aHeldKeyCountsOnce_data()
{
    QTest::addColumn<Held>("form");
    QTest::addColumn<Qt::Key>("enter");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers none, ctrl = Qt::ControlModifier;
    QTest::newRow("repeats marked") << Held::Marked << Qt::Key_Return << none;
    QTest::newRow("repeats as release and press at once") << Held::Pairs << Qt::Key_Return << none;
    QTest::newRow("repeats as plain presses") << Held::Plain << Qt::Key_Return << none;
    QTest::newRow("Ctrl+M, repeats marked") << Held::Marked << Qt::Key_M << ctrl;
    QTest::newRow("Ctrl+M, repeats as plain presses") << Held::Plain << Qt::Key_M << ctrl;
}

void TstTavola::aHeldKeyCountsOnce()
{
    QFETCH(Held, form);
    QFETCH(Qt::Key, enter);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowRig rig;
    const auto &ui = rig.ui();
    // After one wrong answer the pupil leans on Enter for two seconds: one new
    // problem, and nothing judged.
    rig.typeText(QStringLiteral("-"));
    rig.key(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    // Ctrl+M is Enter only in the box, whence it goes to the enabled button.
    if (modifiers)
        ui.txtAnswer->setFocus();
    hold(enter, form, 2000, modifiers);
    QCOMPARE(ui.lblScore1->text(), QStringLiteral("1"));
    QCOMPARE(ui.lblScore2->text(), QStringLiteral("1"));
    QCOMPARE(ui.lblMessage->text(), QString());
    QVERIFY(!ui.cmdNext->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    // Held in the answer box, it judges once.
    hold(enter, form, 2000, modifiers);
    QCOMPARE(ui.lblScore2->text(), QStringLiteral("2"));
    QVERIFY(ui.cmdNext->isEnabled());
    // A fresh press after the release asks for the next problem.
    if (modifiers)
        ui.txtAnswer->setFocus();
    hold(enter, form, 100, modifiers);
    QVERIFY(!ui.cmdNext->isEnabled());
    QCOMPARE(ui.lblScore2->text(), QStringLiteral("2"));
    // A held digit repeats, as in any text box, up to the box's four characters.
    hold(Qt::Key_5, form, 1000);
    QCOMPARE(ui.txtAnswer->text(), QStringLiteral("5555"));

    // The space bar held on a button presses it once.
    QSignalSpy exits(ui.cmdExit, &QAbstractButton::clicked);
    ui.cmdExit->setFocus();
    hold(Qt::Key_Space, form, 2000);
    QCOMPARE(exits.count(), 1);
}

void TstTavola::accessKeys()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    const QStringList before = rig.terms();
    rig.key(Qt::Key_N, Qt::AltModifier); // disabled: nothing, and no "n" typed
    QTest::qWait(200);
    QCOMPARE(rig.terms(), before);
    QCOMPARE(ui.txtAnswer->text(), QString());

    rig.key(Qt::Key_Return);
    QVERIFY(ui.cmdNext->isEnabled());
    ui.txtAnswer->setFocus();
    rig.random.queueProblem(before[0] == "2" ? 3 : 2, 5, 3, 1);
    rig.key(Qt::Key_N, Qt::AltModifier);
    QVERIFY(!ui.cmdNext->isEnabled());
    QVERIFY(rig.terms() != before);

    QCOMPARE(rig.system.ends, 0);
    rig.key(Qt::Key_X, Qt::AltModifier);
    QCOMPARE(rig.system.ends, 1);
}

// Every way of asking for the next problem after a verdict, from the button
// and from the box: the new problem is on show at once, with an empty box
// whose Undo brings nothing of the last answer back, and the keys typed
// straight after are the new answer's.
void TstTavola::nextProblemStartsAfresh_data()
{
    QTest::addColumn<bool>("fromBox");
    QTest::addColumn<int>("key"); // 0: a click on the button
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers none, alt = Qt::AltModifier;
    QTest::newRow("Enter on the button") << false << int(Qt::Key_Return) << none;
    QTest::newRow("Space on the button") << false << int(Qt::Key_Space) << none;
    QTest::newRow("Alt+N on the button") << false << int(Qt::Key_N) << alt;
    QTest::newRow("click on the button") << false << 0 << none;
    QTest::newRow("Enter in the box") << true << int(Qt::Key_Return) << none;
    QTest::newRow("Alt+N in the box") << true << int(Qt::Key_N) << alt;
    QTest::newRow("click from the box") << true << 0 << none;
}

void TstTavola::nextProblemStartsAfresh()
{
    QFETCH(bool, fromBox);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowRig rig;
    const auto &ui = rig.ui();
    rig.typeText(QStringLiteral("999"));
    rig.key(Qt::Key_Return);
    QVERIFY(ui.cmdNext->isEnabled());
    if (fromBox)
        ui.txtAnswer->setFocus();
    rig.random.queueProblem(3, 4, 2, 2); // 3 : 4 = X : 8
    const qsizetype draws = rig.random.log.count(QLatin1Char('r'));

    if (key == 0)
        QTest::mouseClick(ui.cmdNext, Qt::LeftButton);
    else
        rig.key(Qt::Key(key), modifiers);
    QCOMPARE(rig.terms(), QStringList({"3", "4", "X", "8"}));
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    QCOMPARE(ui.txtAnswer->text(), QString());
    QVERIFY(!ui.txtAnswer->isUndoAvailable()); // the box's menu offers no Undo
    ui.txtAnswer->undo();
    QCOMPARE(ui.txtAnswer->text(), QString());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
    rig.key(Qt::Key_Return);
    QTest::qWait(150); // longer than any delayed press of the button
    QCOMPARE(rig.random.log.count(QLatin1Char('r')) - draws, 4); // one problem posed
    QCOMPARE(ui.txtAnswer->text(), QStringLiteral("42"));
    QCOMPARE(ui.lblMessage->text(), QStringLiteral("Sbagliato!! 6"));
    QCOMPARE(ui.lblScore2->text(), QStringLiteral("2"));
}

void TstTavola::escapeDoesNothing()
{
    WindowRig rig;
    const QStringList before = rig.terms();
    for (QWidget *w : {static_cast<QWidget *>(rig.ui().txtAnswer), static_cast<QWidget *>(rig.ui().cmdExit)}) {
        w->setFocus();
        rig.key(Qt::Key_Escape);
    }
    QCOMPARE(rig.terms(), before);
    QCOMPARE(rig.system.ends, 0);
    QVERIFY(rig.dialogs.shown.empty());
    QVERIFY(rig.win()->isVisible());
}

namespace {
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

void TstTavola::idleCaretHoldsStill()
{
    WindowRig rig;
    const auto blinking = [] { return QGuiApplication::styleHints()->cursorFlashTime() > 0; };
    PaintCounter counter;
    auto *box = rig.ui().txtAnswer;
    box->installEventFilter(&counter);
    auto paintsOver = [&](int ms) {
        QTest::qWait(100);
        counter.paints = 0;
        QTest::qWait(ms);
        return counter.paints;
    };

    rig.typeText(QStringLiteral("1"));
    QVERIFY(blinking());
    QVERIFY2(paintsOver(1200) >= 2, "the cursor blinks while the pupil is typing");
    // Ten seconds after the last key, the cursor holds still.
    QTest::qWait(7000);
    QVERIFY(blinking());
    QTRY_VERIFY_WITH_TIMEOUT(!blinking(), 4000);
    QCOMPARE(paintsOver(1500), 0);
    QVERIFY(box->hasFocus());

    // Any key, even one that types nothing, brings the blinking back.
    rig.key(Qt::Key_Shift);
    QVERIFY(blinking());
    QVERIFY(paintsOver(1200) >= 2);
    rig.typeText(QStringLiteral("2"));
    QCOMPARE(box->text(), QStringLiteral("12"));
}

void TstTavola::keyFilterThroughRealKeys()
{
    WindowRig rig;
    auto *box = rig.ui().txtAnswer;
    rig.typeText(QStringLiteral("1a2 .,+èZ"));
    QCOMPARE(box->text(), QStringLiteral("12"));
    rig.key(Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("1"));
    rig.typeText(QStringLiteral("-2-"));
    QCOMPARE(box->text(), QStringLiteral("1-2-"));
    rig.typeText(QStringLiteral("7")); // a fifth character is refused
    QCOMPARE(box->text(), QStringLiteral("1-2-"));
    // Navigation keys still edit as usual.
    rig.key(Qt::Key_Home);
    rig.key(Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("-2-"));
    // Platforms that give Enter and Backspace no text still judge and erase.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0)));
    rig.key(Qt::Key_End);
    QApplication::sendEvent(box, &backspace);
    QCOMPARE(box->text(), QStringLiteral("-2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar(0)));
    QApplication::sendEvent(box, &enter);
    QCOMPARE(box->text(), QStringLiteral("-2"));
    QVERIFY(rig.ui().lblMessage->text().startsWith(QStringLiteral("Sbagliato!! ")));
}

// A signal that a listener answers by writing into its argument loses the
// answer to a queued connection or a second listener: the window's signals
// only report, and what needs an answer is a call.
void TstTavola::signalsOnlyReport()
{
    WindowRig rig;
    const QMetaObject *window = rig.win()->metaObject();
    for (int i = window->methodOffset(); i < window->methodCount(); ++i) {
        const QMetaMethod method = window->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        for (const QByteArray &type : method.parameterTypes())
            QVERIFY2(!type.endsWith('&'), method.methodSignature().constData());
    }
}

void TstTavola::textThatArrivesWithoutKeys()
{
    WindowRig rig;
    auto *box = rig.ui().txtAnswer;
    // A dead key and "e" arrive as one committed "é": nothing is typed.
    QInputMethodEvent accent;
    accent.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(box, &accent);
    QCOMPARE(box->text(), QString());
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("4x2\r"));
    QApplication::sendEvent(box, &digits);
    QCOMPARE(box->text(), QStringLiteral("42"));
    QCOMPARE(rig.ui().lblMessage->text(), QString()); // an Enter inside a commit does not judge

    // A Return inside a commit does not judge either.
    box->clear();
    QInputMethodEvent enter;
    enter.setCommitString(QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
    QCOMPARE(rig.ui().lblMessage->text(), QString());
}

// Ctrl chords are characters for the key filter: with Ctrl on the keypad,
// "1.5" used to be typed and judged as 2; Ctrl+H erases and Ctrl+M judges;
// every other chord changes nothing in the box.
void TstTavola::ctrlChordsGoThroughTheFilter()
{
    WindowRig rig;
    auto *box = rig.ui().txtAnswer;
    rig.typeText(QStringLiteral("1"));
    const Qt::KeyboardModifiers ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
    for (Qt::Key k : {Qt::Key_Period, Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Slash, Qt::Key_5, Qt::Key_Enter})
        QTest::keyClick(box, k, ctrlPad);
    QTest::keyClick(box, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(box->text(), QStringLiteral("15"));

    QApplication::clipboard()->setText(QStringLiteral("99"));
    for (Qt::Key k : {Qt::Key_A, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_Return})
        rig.key(k, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("15"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
    QCOMPARE(rig.ui().lblMessage->text(), QString());

    rig.key(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("1"));
    // Ctrl+M judges as Enter does, once: the next one poses a new problem.
    rig.key(Qt::Key_M, Qt::ControlModifier);
    QVERIFY(rig.ui().lblMessage->text().startsWith(QStringLiteral("Sbagliato!! ")));
    QCOMPARE(rig.state.intWrong, qint16(1));
    QVERIFY(rig.ui().cmdNext->hasFocus());
    box->setFocus();
    rig.key(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(rig.state.intWrong, qint16(1));
    QCOMPARE(rig.state.intRight, qint16(0));
    QCOMPARE(rig.ui().lblMessage->text(), QString());
    QCOMPARE(box->text(), QString());
    QVERIFY(!rig.ui().cmdNext->isEnabled());
}

void TstTavola::textPutInWholeIsJudgedByItsValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("missing"); // the problem's missing term
    QTest::addColumn<QString>("verdict");
    const QString right = QStringLiteral("Esatto, è incredibile!!!");
    QTest::newRow("5.4 is 5") << "5.4" << "5.4" << 5 << right;
    QTest::newRow("5.6 is 6, rounded, not cut") << "5.6" << "5.6" << 6 << right;
    QTest::newRow("2.5 is 2, halves to even") << "2.5" << "2.5" << 2 << right;
    QTest::newRow("12345 keeps four characters") << "12345" << "1234" << 8 << "Sbagliato!! 8";
    QTest::newRow("abc is 0") << "abc" << "abc" << 8 << "Sbagliato!! 8";
    QTest::newRow("-7") << "-7" << "-7" << 7 << "Sbagliato!! 7";
}

// Pasted or dropped text goes in as it is, cut to the box's four characters,
// and Enter judges it by its numeric value, whatever way it came.
void TstTavola::textPutInWholeIsJudgedByItsValue()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(int, missing);
    QFETCH(QString, verdict);
    struct Way {
        const char *name;
        std::function<void(QLineEdit *, const QString &)> put;
    };
    const std::vector<Way> ways = {
        {"Shift+Insert", [](QLineEdit *box, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the context menu's Paste", [](QLineEdit *box, const QString &t) {
             QApplication::clipboard()->setText(t);
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
             QApplication::sendEvent(box, &menu);
             QTRY_VERIFY(QApplication::activePopupWidget());
             QWidget *popup = QApplication::activePopupWidget();
             QAction *paste = nullptr;
             for (QAction *entry : popup->actions())
                 if (entry->text().startsWith(QStringLiteral("&Incolla")))
                     paste = entry;
             QVERIFY(paste);
             paste->trigger();
             popup->close();
         }},
        {"drop", [](QLineEdit *box, const QString &t) {
             QMimeData data;
             data.setText(t);
             const QPoint at = box->rect().center();
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }},
    };
    WindowRig rig;
    for (const Way &way : ways) {
        // 1 : 1 = X : missing.
        rig.random.queueProblem(1, 1, missing, 2);
        rig.game.cmdNext_Click();
        QCOMPARE(rig.state.intExpected, qint16(missing));
        auto *box = rig.ui().txtAnswer;
        way.put(box, text);
        QVERIFY2(box->text() == kept, qPrintable(QStringLiteral("%1 left \"%2\"").arg(way.name, box->text())));
        QCOMPARE(rig.ui().lblMessage->text(), QString()); // nothing is judged before Enter
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(rig.ui().lblMessage->text() == verdict,
                 qPrintable(QStringLiteral("%1: \"%2\"").arg(way.name, rig.ui().lblMessage->text())));
    }
}

void TstTavola::termLabelsWidenToTheRight()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    rig.random.queueProblem(10, 16, 8, 0); // 10 : 16 = 80 : 128
    rig.game.cmdNext_Click();
    QCOMPARE(ui.lblNum4->text(), QStringLiteral("128"));
    QCOMPARE(ui.lblNum4->pos(), QPoint(6840 / 15, 240 / 15));
    QVERIFY(ui.lblNum4->width() > 3 * QFontMetrics(ui.lblNum4->font()).horizontalAdvance('1'));
    const int wide = ui.lblNum4->width();
    rig.random.queueProblem(1, 1, 1, 0);
    rig.game.cmdNext_Click();
    QCOMPARE(ui.lblNum4->pos(), QPoint(6840 / 15, 240 / 15));
    QVERIFY(ui.lblNum4->width() < wide);
    // The tallies grow to the right too.
    const QPoint score = ui.lblScore2->pos();
    const int narrow = ui.lblScore2->width();
    rig.ops().setCaption(Label::lblScore2, QStringLiteral("1234"));
    QCOMPARE(ui.lblScore2->pos(), score);
    QVERIFY(ui.lblScore2->width() > narrow);
}

void TstTavola::backgroundClicksAndLabelClicks()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    for (QWidget *w : std::initializer_list<QWidget *>{ui.lblScore, ui.Label6, ui.lblNum1, ui.Image1, ui.Picture1,
                                                       ui.lblMessage, ui.lblTime, ui.Label5})
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(ui.cmdNext, Qt::LeftButton); // disabled
    QVERIFY(rig.dialogs.shown.empty());

    QTest::mouseClick(ui.centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QCOMPARE(rig.dialogs.shown.size(), size_t(1));
    QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral("Il gioco termina alle ore"));
    // Pressed on a label and released on the background is no click.
    QTest::mousePress(ui.centralwidget, Qt::LeftButton, {}, ui.Label6->geometry().center());
    QTest::mouseRelease(ui.centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QTest::mouseClick(ui.centralwidget, Qt::RightButton, {}, QPoint(600, 520));
    QCOMPARE(rig.dialogs.shown.size(), size_t(1));
}

void TstTavola::cursors()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    const QCursor face = ui.centralwidget->cursor();
    QCOMPARE(face.shape(), Qt::BitmapCursor);
    QCOMPARE(face.pixmap().size(), QSize(32, 32));
    QCOMPARE(face.hotSpot(), QPoint(16, 16));
    for (QWidget *w : std::initializer_list<QWidget *>{ui.lblNum1, ui.Label6, ui.lblScore, ui.Image1})
        QVERIFY2(!w->testAttribute(Qt::WA_SetCursor), qPrintable(w->objectName()));
    const QCursor squares = ui.cmdNext->cursor();
    QCOMPARE(squares.shape(), Qt::BitmapCursor);
    QVERIFY(squares.pixmap().cacheKey() != face.pixmap().cacheKey());
    QCOMPARE(ui.lblMessage->cursor().pixmap().cacheKey(), squares.pixmap().cacheKey());
    QCOMPARE(ui.cmdExit->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(ui.Picture1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(ui.txtAnswer->cursor().shape(), Qt::IBeamCursor);

    // A disabled button shows its parent's cursor: the background wears the
    // button's while the mouse is over it.
    QVERIFY(!ui.cmdNext->isEnabled());
    auto shows = [&](const QCursor &c) { return ui.centralwidget->cursor().pixmap().toImage() == c.pixmap().toImage(); };
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(ui.cmdNext, &enter);
    QVERIFY(shows(squares));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ui.cmdNext, &leave);
    QVERIFY(shows(face));
}

void TstTavola::backgroundColours()
{
    WindowRig rig;
    const auto &ui = rig.ui();
    auto back = [&] { return ui.centralwidget->palette().color(QPalette::Window); };
    rig.random.queueProblem(5, 12, 2, 3);
    rig.game.cmdNext_Click();
    QCOMPARE(back(), QColor(100, 240, 250));
    // The opaque term labels keep their cyan; the transparent ones show the back.
    QCOMPARE(ui.lblNum1->palette().color(QPalette::Window), QColor(0, 255, 255));
    QVERIFY(ui.lblNum1->autoFillBackground());
    QVERIFY(!ui.Label6->autoFillBackground());
    rig.typeText(QStringLiteral("1"));
    rig.key(Qt::Key_Return);
    QCOMPARE(back(), QColor(0, 0, 0));
    const QImage shot = ui.centralwidget->grab().toImage();
    QCOMPARE(shot.pixelColor(600, 520), QColor(0, 0, 0));
    QCOMPARE(shot.pixelColor(ui.lblNum1->geometry().center() + QPoint(0, 30)), QColor(0, 255, 255));
    QCOMPARE(shot.pixelColor(ui.cmdNext->geometry().topLeft() + QPoint(6, 6)), QColor(0, 255, 255));
    QCOMPARE(shot.pixelColor(ui.cmdExit->geometry().topLeft() + QPoint(6, 6)), QColor(192, 0, 192));
    QCOMPARE(shot.pixelColor(ui.Picture1->geometry().topLeft() + QPoint(100, 30)), QColor(255, 0, 255));
}

void TstTavola::boxesSpeakItalian()
{
    QtDialogs dialogs(nullptr); // boxes of their own, over no window
    QStringList buttons;
    QString title;
    QTimer::singleShot(50, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text().remove('&');
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(dialogs.messageBox("INIZIAMO UNA NUOVA GARA  ?", rt::MsgYesNoQuestionNoDefault, "INIZIARE NUOVA GARA"),
             int(rt::MsgYes));
    QCOMPARE(title, QStringLiteral("INIZIARE NUOVA GARA"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"No", "Sì"}));

    QTimer::singleShot(50, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        QStringList texts;
        for (QPushButton *b : box->findChildren<QPushButton *>())
            texts << b->text().remove('&');
        texts.sort();
        QCOMPARE(texts, (QStringList{"Annulla", "OK"}));
        QTest::keyClick(box->focusWidget(), Qt::Key_End); // the default text comes selected
        QTest::keyClicks(box->focusWidget(), "X");
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(dialogs.inputBox("p", "t", "14.2"), QStringLiteral("14.2X"));
    QTimer::singleShot(50, [&] {
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    QCOMPARE(dialogs.inputBox("p", "t", "14.22"), QString());
}

void TstTavola::boxesShowTheirWholeTitleAndPrompt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::newRow("end time") << "input" << "Immettere l'orario di fine  gioco" << "Il gioco termina alle ore";
    QTest::newRow("not a time") << "ok" << "L'orario immesso non è valido." << "Orario di esempio  14.22";
    QTest::newRow("end of the game") << "ok" << "Gioco fino alle 14:22:00" << "Fine";
    QTest::newRow("new game") << "yes/no" << "INIZIAMO UNA NUOVA GARA  ?" << "INIZIARE NUOVA GARA";
}

// Title bars cut a title that does not fit: "Il gioco termina all…". Window
// managers draw it in a font of their own, up to bold 11 points on the stock
// desktops (GNOME's; openbox's is bold 8, Xfce's bold 9), between the
// window's icon and up to three buttons, inside the frame.
void TstTavola::boxesShowTheirWholeTitleAndPrompt()
{
    QFETCH(QString, kind);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(11);
    const int titleBarMinusTitle = 4 * 24 + 2 * 8 + 2 * 8; // icon and three buttons, label padding, borders
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + titleBarMinusTitle;

    QtDialogs dialogs(nullptr); // boxes of their own, over no window
    int width = 0;
    bool promptWhole = false;
    QTimer::singleShot(50, [&] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(box);
        width = box->frameGeometry().width();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() != prompt)
                continue;
            const QRect room = label->contentsRect();
            const QRect text = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, prompt);
            promptWhole = label->isVisible() && room.contains(text);
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (kind == QLatin1String("input"))
        dialogs.inputBox(prompt, title, QString());
    else
        dialogs.messageBox(prompt, kind == QLatin1String("ok") ? rt::MsgOkOnly : rt::MsgYesNoQuestionNoDefault, title);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 wide, needs %2").arg(width).arg(needed)));
    QVERIFY(promptWhole);
}

void TstTavola::startsMaximizedWithAProblem()
{
    WindowRig rig;
    QVERIFY(rig.win()->isMaximized());
    QCOMPARE(rig.win()->windowTitle(), QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo"));
    QCOMPARE(rig.terms().count(QStringLiteral("X")), 1);
    QCOMPARE(QApplication::focusWidget(), rig.ui().txtAnswer);
    QVERIFY(!rig.ui().cmdNext->isEnabled());
    for (QLabel *tally : {rig.ui().lblScore, rig.ui().lblScore1, rig.ui().lblScore2})
        QCOMPARE(tally->text(), QStringLiteral("0"));
    QCOMPARE(rig.state.varEndTime, drill::EndTime(QString()));
}

void TstTavola::minimizeAndRestoreKeepTheProblem()
{
    WindowRig rig;
    rig.clock.set(14, 22, 5);
    rig.typeText(QStringLiteral("4"));
    const QStringList before = rig.terms();
    rig.win()->showMinimized();
    QTRY_COMPARE(rig.win()->windowTitle(), QStringLiteral("02:22 PM"));
    rig.win()->showMaximized();
    QTRY_COMPARE(rig.win()->windowTitle(), QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo"));
    QCOMPARE(rig.terms(), before);
    QCOMPARE(rig.ui().txtAnswer->text(), QStringLiteral("4"));
    rig.win()->showNormal();
#ifdef Q_OS_WIN
    // The screen of the Windows tests is 1280 x 1024: the fixed place.
    const QRect restored(136, 88, 722, 554);
#else
    // The offscreen screen is 800 x 800, too narrow for the fixed place: the
    // restored window moves left until it fits, against the right edge, and
    // keeps its distance from the top. Its client area, below the menu bar,
    // keeps its size.
    const QRect restored(800 - 722, 88, 722, 554);
#endif
    const QWidget *client = rig.ui().centralwidget;
    QTRY_COMPARE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), restored);
    QCOMPARE(rig.terms(), before);
}

void TstTavola::newGameBuildsAFreshWindow()
{
    WindowRig rig;
    for (bool right : {true, true, false, true, false}) {
        rig.typeText(right ? QString::number(rig.state.intExpected) : QStringLiteral("-"));
        rig.key(Qt::Key_Return);
        rig.key(Qt::Key_Return);
    }
    QCOMPARE(rig.ui().lblScore2->text(), QStringLiteral("5"));
    rig.typeText(QStringLiteral("12"));

    // No: nothing changes, not even the half-typed answer.
    QPointer<QMainWindow> first = rig.win();
    rig.dialogs.messageAnswers = {rt::MsgNo};
    rig.ui().Next->trigger();
    QCOMPARE(rig.win(), first.data());
    QCOMPARE(rig.ui().txtAnswer->text(), QStringLiteral("12"));
    QCOMPARE(rig.ui().lblScore2->text(), QStringLiteral("5"));

    rig.win()->showNormal();
    rig.state.intTimeUp = -1;
    rig.dialogs.messageAnswers = {rt::MsgYes};
    rig.ui().Next->trigger();
    QVERIFY(rig.win() != first.data());
    QVERIFY(!first->isVisible());
    QTRY_VERIFY(first.isNull()); // destroyed with all its controls
    QVERIFY(rig.win()->isMaximized());
    QVERIFY(rig.win()->isVisible());
    for (QLabel *tally : {rig.ui().lblScore, rig.ui().lblScore1, rig.ui().lblScore2})
        QCOMPARE(tally->text(), QStringLiteral("0"));
    QCOMPARE(rig.state.intRight, qint16(0));
    QCOMPARE(rig.state.intWrong, qint16(0));
    QCOMPARE(rig.state.intTimeUp, qint16(-1));
    QCOMPARE(rig.ui().txtAnswer->text(), QString());
    QCOMPARE(rig.terms().count(QStringLiteral("X")), 1);
    QVERIFY(!rig.ui().cmdNext->isEnabled());
    QCOMPARE(rig.win()->windowTitle(), QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo"));
}

void TstTavola::newGameFromInsideTheClockTick()
{
    WindowRig rig;
    rig.clock.set(14, 22, 0);
    rig.state.varEndTime = rt::timeOfDay(14, 0);
    QPointer<QMainWindow> first = rig.win();
    rig.dialogs.messageAnswers = {rt::MsgOk, rt::MsgYes};
    QTRY_VERIFY(rig.win() != first.data()); // the window's own timer makes the announcement
    QCOMPARE(rig.system.beeps, 1);
    QCOMPARE(rig.dialogs.shown.size(), size_t(2));
    QCOMPARE(rig.dialogs.shown[0].prompt, QStringLiteral("Gioco fino alle 14:22:00"));
    // The rest of that tick acts on the new window.
    QCOMPARE(rig.ui().lblTime->text(), QStringLiteral("14:22:00"));
    QCOMPARE(rig.state.intTimeUp, qint16(-1));
    QTRY_VERIFY(first.isNull());
}

void TstTavola::requestsWhileABoxClosesWaitForItsHandler_data()
{
    QTest::addColumn<QString>("first");   // what opens the first box
    QTest::addColumn<QString>("request"); // what comes as it closes
    QTest::newRow("nuovo, then nuovo") << "nuovo" << "nuovo";
    QTest::newRow("end time, then a click on the background") << "click" << "click";
    QTest::newRow("nuovo answered Sì, then Exit") << "nuovo" << "exit";
}

// In a browser a box leaves the page a moment before the handler that opened
// it carries on, and a click or a screen reader's press can come in that
// moment. A box opened then, on top of the first one's handler, cost that
// handler for good in the browser, and with it the clock; an Exit then was
// followed by the new game the first box had been answered for.
void TstTavola::requestsWhileABoxClosesWaitForItsHandler()
{
    QFETCH(QString, first);
    QFETCH(QString, request);
    WindowRig rig;
    auto ask = [&rig](const QString &what) {
        if (what == QLatin1String("nuovo"))
            rig.ui().Next->trigger();
        else if (what == QLatin1String("click"))
            QTest::mouseClick(rig.ui().centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
        else
            QTest::mouseClick(rig.ui().cmdExit, Qt::LeftButton);
    };
    rig.dialogs.messageAnswers = {request == QLatin1String("exit") ? rt::MsgYes : rt::MsgNo, rt::MsgNo};
    size_t boxesAsTheFirstCloses = 0;
    rig.dialogs.whileOpen = [&] {
        if (rig.dialogs.shown.size() > 1)
            return;
        ask(request);
        boxesAsTheFirstCloses = rig.dialogs.shown.size();
    };
    ask(first);
    QCOMPARE(boxesAsTheFirstCloses, size_t(1));
    if (request == QLatin1String("exit")) {
        QTRY_COMPARE(rig.system.ends, 1);
        QVERIFY(!rig.win()->isVisible());
        QCOMPARE(rig.dialogs.shown.size(), size_t(1));
    } else {
        QTRY_COMPARE(rig.dialogs.shown.size(), size_t(2));
        QCOMPARE(rig.dialogs.shown[1].title, rig.dialogs.shown[0].title);
    }
}

namespace {

// The game in its real window, with the real boxes.
struct RealBoxesRig {
    fake::Random random;
    QtDialogs dialogs{[this]() -> QWidget * { return rig.win(); }};
    WindowRig rig{random, dialogs};
};

// Answers the boxes as they come, with a few keys each, as a user at the
// keyboard.
void answerBoxesWith(QList<QList<Qt::Key>> boxes)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    auto remaining = std::make_shared<QList<QList<Qt::Key>>>(boxes);
    auto last = std::make_shared<QPointer<QWidget>>();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, remaining, last] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box == last->data())
            return;
        *last = box;
        for (Qt::Key key : remaining->takeFirst())
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        if (remaining->isEmpty())
            poll->deleteLater();
    });
    poll->start();
}

} // namespace

void TstTavola::focusComesBackAfterABox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("judged"); // the focus was on the next-problem button
    QTest::newRow("nuovo by keyboard, No") << "menu" << false;
    QTest::newRow("nuovo by keyboard, No, after a verdict") << "menu" << true;
    QTest::newRow("end time cancelled") << "click" << false;
    QTest::newRow("end time not a time") << "bad time" << false;
    QTest::newRow("end of the game, then No") << "tick" << false;
}

// A box that closes without a new game gives the focus back where it was:
// after the menu's question the focus stayed on the menu bar, and the digits
// typed next were lost.
void TstTavola::focusComesBackAfterABox()
{
    QFETCH(QString, how);
    QFETCH(bool, judged);
    RealBoxesRig boxes;
    WindowRig &rig = boxes.rig;
    const fake::Form ui = rig.ui();
    if (judged) {
        QTest::keyClick(ui.txtAnswer, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    }
    QWidget *const before = QApplication::focusWidget();
    const QPointer<QMainWindow> window = rig.win();
    if (how == QLatin1String("menu")) {
        answerBoxesWith({{Qt::Key_Escape}});
        QTest::keyClick(before, Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), ui.menubar);
        QTest::keyClick(ui.menubar, Qt::Key_Right);
        QTest::keyClick(ui.menubar, Qt::Key_Return);
    } else if (how == QLatin1String("click")) {
        answerBoxesWith({{Qt::Key_Escape}});
        QTest::mouseClick(ui.centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    } else if (how == QLatin1String("bad time")) {
        answerBoxesWith({{Qt::Key_W, Qt::Key_Return}, {Qt::Key_Return}});
        QTest::mouseClick(ui.centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
        QCOMPARE(rig.state.varEndTime, drill::EndTime(QStringLiteral("w")));
    } else {
        answerBoxesWith({{Qt::Key_Return}, {Qt::Key_Return}});
        rig.clock.set(14, 22, 0);
        rig.state.varEndTime = rt::timeOfDay(14, 0);
        QTRY_COMPARE(rig.state.intTimeUp, qint16(-1));
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rig.win(), window.data()); // no new game
    QCOMPARE(window->focusWidget(), before);
    // Back in the window, the next key goes where it went before the box.
    rig.win()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.win()));
    QCOMPARE(QApplication::focusWidget(), before);
    if (!judged) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(ui.txtAnswer->text(), QStringLiteral("7"));
    }
}

void TstTavola::exitHidesAndEnds()
{
    WindowRig rig;
    QTest::mouseClick(rig.ui().cmdExit, Qt::LeftButton);
    QCOMPARE(rig.system.ends, 1);
    QVERIFY(rig.dialogs.shown.empty());
    // Nothing of the game runs after the end: no tick writes the clock or
    // announces an end time that has passed.
    const QString clockText = rig.ui().lblTime->text();
    rig.clock.set(23, 0, 0);
    rig.state.varEndTime = rt::timeOfDay(1, 0);
    QTest::qWait(700);
    QCOMPARE(rig.system.beeps, 0);
    QCOMPARE(rig.ui().lblTime->text(), clockText);
}

QTEST_MAIN(TstTavola)
#include "tst_tavola.moc"
