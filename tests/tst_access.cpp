// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears of the window, read through Qt's accessibility
// interfaces as the platform bridge (AT-SPI on Linux) reads them: the problem,
// the verdict and the tallies, the names and descriptions of the controls and
// menus, and the announcements when the verdict, a tally or a term changes.
//
// On the offscreen platform Qt has no accessibility backend and sends no
// announcements; the checks of announcements then skip. CTest runs this suite
// a second time on a private X server with the accessibility bus
// (tst_access_atspi), where they run.

#include "window/application.h"
#include "windowrig.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <map>

// Announcements need a bridge that a screen reader can hear: the offscreen
// platform has none, and Windows turns Qt's on only when a screen reader asks
// for a window, which none does here.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_ANNOUNCEMENTS() QSKIP("no screen reader asks Windows for the window here")
#else
#define SKIP_WITHOUT_ANNOUNCEMENTS()                                                                  \
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))                                \
    QSKIP("the offscreen platform has no accessibility backend to announce to")
#endif

namespace {

// The game over scripted services in its real window, showing 10 : 16 = 80 : X.
struct AccessRig : fake::WindowRig {
    AccessRig() : WindowRig(Start::Later)
    {
        random.queueProblem(10, 16, 8, 3);
        start();
    }
};

// Every interface under `root`, depth first, as a bridge walks the tree.
QList<QAccessibleInterface *> walk(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> all{root};
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *child = root->child(i))
            all += walk(child);
    return all;
}

// The interface of `object` as found by walking down from the window.
QAccessibleInterface *reached(QWidget *window, const QObject *object)
{
    for (QAccessibleInterface *iface : walk(QAccessible::queryAccessibleInterface(window)))
        if (iface->object() == object)
            return iface;
    return nullptr;
}

QString nameOf(QAccessibleInterface *iface) { return iface->text(QAccessible::Name); }

QStringList listed(const std::map<QString, QString> &heard)
{
    QStringList lines;
    for (const auto &[object, name] : heard)
        lines << object + QStringLiteral(": ") + name;
    return lines;
}

// Name changes as the bridge receives them: the object and the name it has
// at that moment, the last one for each object.
std::map<QString, QString> announced;

// The answer box's events in the order the bridge receives them: "focus",
// "text" for a change of its text or caret, "selection".
QStringList boxEvents;

void recordUpdate(QAccessibleEvent *event)
{
    if (!event->object())
        return;
    if (event->object()->objectName() == QLatin1String("txtAnswer")) {
        switch (event->type()) {
        case QAccessible::Focus: boxEvents << QStringLiteral("focus"); break;
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved: boxEvents << QStringLiteral("text"); break;
        case QAccessible::TextSelectionChanged: boxEvents << QStringLiteral("selection"); break;
        default: break;
        }
    }
    if (event->type() != QAccessible::NameChanged)
        return;
    announced[event->object()->objectName()] = nameOf(event->accessibleInterface());
}

} // namespace

class TstAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsTheProblemVerdictAndTallies();
    void everyLabelSaysWhatItShows();
    void controlsAndMenusAreNamedAndDescribed();
    void changesAreAnnounced();
    void theFocusCarriesWhatIsToBeHeard();
    void theBoxChangesAfterItsFocusIsAnnounced();
    void textsAreItalianAndReadWhole();
};

void TstAccess::initTestCase()
{
    setUpApplication(*qApp);
    QAccessible::installUpdateHandler(recordUpdate);
}

void TstAccess::readsTheProblemVerdictAndTallies()
{
    AccessRig rig;
    QWidget *window = rig.win();
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(nameOf(top), drill::texts::longCaption);

    // The proportion, read left to right along the row of the terms, as it
    // stands on screen.
    auto proportion = [&] {
        const QRect row = reached(window, rig.ui().lblNum1)->rect();
        QList<QAccessibleInterface *> line;
        for (QAccessibleInterface *iface : walk(top))
            if (iface->role() == QAccessible::StaticText && iface->rect().top() < row.center().y()
                && iface->rect().bottom() > row.center().y())
                line << iface;
        std::sort(line.begin(), line.end(),
                  [](QAccessibleInterface *a, QAccessibleInterface *b) { return a->rect().x() < b->rect().x(); });
        QStringList words;
        for (QAccessibleInterface *iface : line)
            words << nameOf(iface);
        return words.join(QLatin1Char(' '));
    };
    QCOMPARE(proportion(), QStringLiteral("10 : 16 = 80 : X"));
    QCOMPARE(nameOf(reached(window, rig.ui().Label5)), QStringLiteral("X ="));

    struct Shown {
        const char *answer;
        const char *verdict;
        const char *right;
        const char *wrong;
        const char *total;
    };
    const Shown rounds[] = {
        {"5", "Sbagliato!! 128", "0", "1", "1"},
        {"128", "Esatto, è incredibile!!!", "1", "1", "2"},
    };
    for (const Shown &round : rounds) {
        rig.random.queueProblem(10, 16, 8, 3);
        rig.game.cmdNext_Click();
        QCOMPARE(proportion(), QStringLiteral("10 : 16 = 80 : X"));
        QCOMPARE(nameOf(reached(window, rig.ui().lblMessage)), QString());
        rig.answer(QString::fromLatin1(round.answer));
        QCOMPARE(nameOf(reached(window, rig.ui().lblMessage)), QString::fromUtf8(round.verdict));
        // Each tally under its heading.
        const std::pair<QLabel *, QLabel *> tallies[] = {{rig.ui().Label6, rig.ui().lblScore},
                                                          {rig.ui().Label1, rig.ui().lblScore1},
                                                          {rig.ui().Label3, rig.ui().lblScore2}};
        const char *counts[] = {round.right, round.wrong, round.total};
        const char *headings[] = {"Risposte esatte", "Risposte errate", "Risposte totali"};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *heading = reached(window, tallies[i].first);
            QAccessibleInterface *tally = reached(window, tallies[i].second);
            QVERIFY(heading && tally);
            QCOMPARE(nameOf(heading), QString::fromLatin1(headings[i]));
            QCOMPARE(nameOf(tally), QString::fromLatin1(counts[i]));
            QVERIFY(tally->rect().top() >= heading->rect().bottom());
            QVERIFY(tally->rect().left() >= heading->rect().left());
            QVERIFY(tally->rect().left() < heading->rect().right());
        }
    }
}

void TstAccess::everyLabelSaysWhatItShows()
{
    AccessRig rig;
    rig.answer(QStringLiteral("5"));
    const QList<QAccessibleInterface *> tree = walk(QAccessible::queryAccessibleInterface(rig.win()));
    for (QWidget *widget : rig.ui().centralwidget->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = nullptr;
        for (QAccessibleInterface *candidate : tree)
            if (candidate->object() == widget)
                iface = candidate;
        QVERIFY2(iface, qPrintable(widget->objectName() + " is not in the tree"));
        const QString what = widget->objectName();
        // The tooltip is what a sighted pupil reads on pointing; the screen
        // reader says it after the name. The next-problem button, which has
        // the focus after the verdict, tells the verdict and the tallies first.
        if (widget == rig.ui().cmdNext)
            QCOMPARE(iface->text(QAccessible::Description),
                     QStringLiteral("Sbagliato!! 128. Risposte esatte 0. Risposte errate 1. Risposte totali 1. Go"));
        else
            QCOMPARE(iface->text(QAccessible::Description), widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(label->accessibleName().isEmpty(), qPrintable(what + " has a name of its own"));
            QCOMPARE(nameOf(iface), label->text());
        }
    }
}

void TstAccess::controlsAndMenusAreNamedAndDescribed()
{
    AccessRig rig;
    const fake::Form ui = rig.ui();
    struct Row {
        QObject *object;
        QAccessible::Role role;
        QString name;
        QString description;
    };
    const Row rows[] = {
        {ui.txtAnswer, QAccessible::EditableText, "10 : 16 = 80 : X, Risposta",
         "Inserisci il risultato e  premi il tasto  Invio"},
        {ui.cmdNext, QAccessible::Button, "Nuovo calcolo", "Go"},
        {ui.cmdExit, QAccessible::Button, "Exit", "Ti prego resta ancora, forse riuscirai a farmi uscire "},
        {ui.Image1, QAccessible::Graphic, "", "Clicca sotto di me per impostare il Timer"},
        {ui.lblScore, QAccessible::StaticText, "0", "Questo è il tuo punteggio. Forza con il  record"},
        {ui.Label5, QAccessible::StaticText, "X =", "Ricorda:    M= E x E1 /M1 mentre  E= M x M1 /E1"},
        {ui.menubar, QAccessible::MenuBar, "", ""},
        {ui.INFOMAZIONI->menuAction(), QAccessible::MenuItem, "INFORMAZIONI", ""},
        {ui.INFOMAZIONI, QAccessible::PopupMenu, "INFORMAZIONI", ""},
        {ui.Ciao->menuAction(), QAccessible::MenuItem, "Ciao da Zebbaldo", ""},
        {ui.Ciao, QAccessible::PopupMenu, "Ciao da Zebbaldo", ""},
        {ui.Tmer, QAccessible::MenuItem,
         "Se vuoi attivare il timer per determinare la durata del gioco clicca sotto l'orologio", ""},
        {ui.Next, QAccessible::MenuItem, "nuovo", ""},
    };
    for (const Row &row : rows) {
        const QString what = row.object->objectName().isEmpty() ? row.name : row.object->objectName();
        QAccessibleInterface *iface = reached(rig.win(), row.object);
        QVERIFY2(iface, qPrintable(what + " is not in the tree"));
        QVERIFY2(iface->role() == row.role, qPrintable(what + ": role " + QString::number(iface->role())));
        QCOMPARE(nameOf(iface), row.name);
        QCOMPARE(iface->text(QAccessible::Description), row.description);
    }
    // Every menu that opens from the menu bar is called by its title.
    std::function<void(const QList<QAction *> &)> checkMenus = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions)
            if (QMenu *menu = action->menu()) {
                QAccessibleInterface *iface = reached(rig.win(), menu);
                QVERIFY2(iface, qPrintable(menu->title() + " is not in the tree"));
                QCOMPARE(nameOf(iface), menu->title());
                checkMenus(menu->actions());
            }
    };
    checkMenus(ui.menubar->actions());
}

void TstAccess::changesAreAnnounced()
{
    SKIP_WITHOUT_ANNOUNCEMENTS();
    AccessRig rig;
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "the accessibility bridge never became active", 10000);

    struct Step {
        const char *what;
        std::function<void()> act;
        std::map<QString, QString> heard;
    };
    const Step steps[] = {
        {"wrong answer", [&] { rig.answer(QStringLiteral("5")); },
         {{"lblMessage", "Sbagliato!! 128"}, {"lblScore1", "1"}, {"lblScore2", "1"}}},
        {"next problem",
         [&] {
             rig.random.queueProblem(3, 5, 2, 0);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         {{"lblMessage", ""}, {"lblNum1", "X"}, {"lblNum2", "5"}, {"lblNum3", "6"}, {"lblNum4", "10"}}},
        {"right answer", [&] { rig.answer(QStringLiteral("3")); },
         {{"lblMessage", QString::fromUtf8("Esatto, è incredibile!!!")}, {"lblScore", "1"}, {"lblScore2", "2"}}},
    };
    for (const Step &step : steps) {
        announced.clear();
        step.act();
        // Other controls announce their own changes too (the answer box, the
        // button); what matters here is every label that changed, and only those.
        std::map<QString, QString> labels;
        for (const auto &[name, heard] : announced)
            if (qobject_cast<QLabel *>(rig.win()->findChild<QObject *>(name)))
                labels[name] = heard;
        QCOMPARE(listed(labels), listed(step.heard));
        for (const auto &[name, heard] : labels)
            QCOMPARE(rig.win()->findChild<QLabel *>(name)->text(), heard);
    }
}

// A screen reader reads the control that takes the focus, and nothing of the
// labels that change. What the pupil must hear goes with the focus.
void TstAccess::theFocusCarriesWhatIsToBeHeard()
{
    AccessRig rig;
    const fake::Form ui = rig.ui();
    auto boxName = [&] { return nameOf(QAccessible::queryAccessibleInterface(ui.txtAnswer)); };
    auto nextDescription = [&] {
        return QAccessible::queryAccessibleInterface(ui.cmdNext)->text(QAccessible::Description);
    };
    QCOMPARE(boxName(), QStringLiteral("10 : 16 = 80 : X, Risposta"));
    QCOMPARE(nextDescription(), QStringLiteral("Go"));

    rig.answer(QStringLiteral("128"));
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    QCOMPARE(nextDescription(),
             QString::fromUtf8("Esatto, è incredibile!!!. Risposte esatte 1. Risposte errate 0. Risposte totali 1. Go"));

    rig.random.queueProblem(3, 5, 2, 0);
    QTest::keyClick(ui.cmdNext, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    QCOMPARE(boxName(), QStringLiteral("X : 5 = 6 : 10, Risposta"));
    QCOMPARE(nextDescription(), QStringLiteral("Go"));
    // The box is cleared all the same.
    QCOMPARE(ui.txtAnswer->text(), QString());

    // The same problem twice keeps the box's name.
    rig.answer(QStringLiteral("9"));
    QCOMPARE(nextDescription(), QStringLiteral("Sbagliato!! 3. Risposte esatte 1. Risposte errate 1. Risposte totali 2. Go"));
    rig.random.queueProblem(3, 5, 2, 0);
    QTest::keyClick(ui.cmdNext, Qt::Key_Return);
    QCOMPARE(boxName(), QStringLiteral("X : 5 = 6 : 10, Risposta"));
    QCOMPARE(ui.txtAnswer->text(), QString());

    // The tooltips on screen stay as they were.
    QCOMPARE(ui.txtAnswer->toolTip(), QStringLiteral("Inserisci il risultato e  premi il tasto  Invio"));
    QCOMPARE(ui.cmdNext->toolTip(), QStringLiteral("Go"));
}

// Orca handles the bridge's events late and asks for the state it then
// finds: a change to the box heard before the focus comes to it makes it take
// the box as focused already, and say nothing of the focus; a selection heard
// before the focus is read on its own, then again with the box.
void TstAccess::theBoxChangesAfterItsFocusIsAnnounced()
{
    SKIP_WITHOUT_ANNOUNCEMENTS();
    AccessRig rig;
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "the accessibility bridge never became active", 10000);
    const fake::Form ui = rig.ui();

    rig.answer(QStringLiteral("77"));
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    boxEvents.clear();
    QTest::keyClick(ui.cmdNext, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    QVERIFY2(!boxEvents.isEmpty() && boxEvents.first() == QLatin1String("focus"), qPrintable(boxEvents.join(' ')));
    QVERIFY2(boxEvents.contains(QLatin1String("text")), qPrintable(boxEvents.join(' ')));
    QVERIFY2(boxEvents.lastIndexOf(QLatin1String("focus")) < boxEvents.indexOf(QLatin1String("text")),
             qPrintable(boxEvents.join(' ')));

    // Tab from the button into the filled box: focus first, then the whole
    // text selected, as tabbing in has always done.
    rig.answer(QStringLiteral("12"));
    QCOMPARE(QApplication::focusWidget(), ui.cmdNext);
    boxEvents.clear();
    QTest::keyClick(ui.cmdNext, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    QCOMPARE(ui.txtAnswer->selectedText(), QStringLiteral("12"));
    QVERIFY2(boxEvents.contains(QLatin1String("selection")), qPrintable(boxEvents.join(' ')));
    QVERIFY2(boxEvents.lastIndexOf(QLatin1String("focus")) < boxEvents.indexOf(QLatin1String("selection")),
             qPrintable(boxEvents.join(' ')));

    // Enter there goes to the button: a new problem, and the focus stays in
    // the box. The box is announced as focused once more, after it was
    // cleared, and as a control the screen reader has not read yet: one it
    // has read, it would not read again.
    const QAccessible::Id before = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(ui.txtAnswer));
    rig.random.queueProblem(3, 5, 2, 0);
    boxEvents.clear();
    QTest::keyClick(ui.txtAnswer, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ui.txtAnswer);
    QVERIFY(!ui.cmdNext->isEnabled());
    QVERIFY2(boxEvents.contains(QLatin1String("focus")), qPrintable(boxEvents.join(' ')));
    QVERIFY2(boxEvents.lastIndexOf(QLatin1String("focus")) > boxEvents.lastIndexOf(QLatin1String("text")),
             qPrintable(boxEvents.join(' ')));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(ui.txtAnswer);
    QVERIFY(QAccessible::uniqueId(box) != before);
    QCOMPARE(nameOf(box), QStringLiteral("X : 5 = 6 : 10, Risposta"));
}

void TstAccess::textsAreItalianAndReadWhole()
{
    // The bridge gives the default locale as the program's language.
    QCOMPARE(QLocale().language(), QLocale::Italian);

    AccessRig rig;
    rig.answer(QStringLiteral("49"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(rig.ui().txtAnswer)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("49"));
    // Windows screen readers read a text box's content as UI Automation's
    // value, which Qt takes from the accessible value.
    QCOMPARE(QAccessible::queryAccessibleInterface(rig.ui().txtAnswer)->text(QAccessible::Value),
             QStringLiteral("49"));
    // One run of attributes over the whole text: a screen reader that reads a
    // line run by run reads all of it.
    for (int offset = 0; offset < 2; ++offset) {
        int start = -1, end = -1;
        const QString attributes = text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 2);
        QVERIFY(attributes.contains(QLatin1String("language:it")));
    }
}

QTEST_MAIN(TstAccess)
#include "tst_access.moc"
