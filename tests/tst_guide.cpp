// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teachers' guide quotes the game's own texts between « and »: every one
// of them must be a text the game shows, or has a screen reader read, when it
// is played. A round is played in the real window with the real boxes, every
// text on show is gathered, and each quote is looked up among them: a text
// renamed in the program breaks this test instead of leaving the guide wrong.

#include "windowrig.h"

#include <QAbstractButton>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <deque>

using fake::WindowRig;

namespace {

QString guideText()
{
    QFile file(QStringLiteral(":/docs/guida.md"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("the guide is not built into the test");
    QString text = QString::fromUtf8(file.readAll());
    // Notes for the guide's writers are not read by teachers.
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comments);
}

// What a teacher reads as prose: code blocks (lines indented by four or more)
// and code spans are what one types, not what the game says.
QString prose(const QString &guide)
{
    QStringList lines;
    for (const QString &line : guide.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("    ")) && !line.startsWith(QLatin1Char('\t')))
            lines << line;
    static const QRegularExpression codeSpans(QStringLiteral("`[^`]*`"));
    return lines.join(QLatin1Char('\n')).remove(codeSpans);
}

// The texts between « and », each as one line: a quote broken across lines
// of the page (in a list or a box of warnings) reads with one blank there.
QStringList quotes(const QString &prose)
{
    static const QRegularExpression quote(QStringLiteral("«([^»]+)»"));
    static const QRegularExpression lineBreak(QStringLiteral("\n[ \t>]*"));
    QStringList found;
    for (auto it = quote.globalMatch(prose); it.hasNext();)
        found << it.next().captured(1).replace(lineBreak, QStringLiteral(" "));
    found.removeDuplicates();
    return found;
}

// Everything a window shows or names for a screen reader, as shown: access
// keys' ampersands dropped.
void gatherWindow(const QWidget *window, QSet<QString> &texts)
{
    texts << window->windowTitle();
    const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << shown(button->text());
        if (const auto *menu = qobject_cast<const QMenu *>(w))
            texts << shown(menu->title());
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
    }
    for (const QAction *action : window->findChildren<QAction *>())
        texts << shown(action->text());
}

// Answers the game's boxes as they open, one scripted answer each, and
// gathers what each shows: title, prompt and buttons.
class BoxAnswerer : public QObject {
public:
    struct Answer {
        QString button;  // the text of the button to press
        QString entry;   // for an input box, the text typed first
    };
    std::deque<Answer> answers;
    int answered = 0;

    explicit BoxAnswerer(QSet<QString> &texts) : texts_(texts)
    {
        connect(&poll_, &QTimer::timeout, this, &BoxAnswerer::look);
        poll_.start(20);
    }

private:
    void look()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box->property("answered").toBool() || answers.empty())
            return;
        box->setProperty("answered", true);
        const Answer answer = answers.front();
        answers.pop_front();
        texts_ << box->windowTitle();
        if (auto *message = qobject_cast<QMessageBox *>(box))
            texts_ << message->text();
        if (auto *input = qobject_cast<QInputDialog *>(box)) {
            texts_ << input->labelText();
            input->setTextValue(answer.entry);
        }
        QAbstractButton *press = nullptr;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            const QString text = button->text().remove(QLatin1Char('&'));
            texts_ << text;
            if (text == answer.button)
                press = button;
        }
        if (!press)
            qWarning("no button %s in the box %s", qPrintable(answer.button), qPrintable(box->windowTitle()));
        else
            press->click();
        ++answered;
    }

    QSet<QString> &texts_;
    QTimer poll_;
};

} // namespace

class TstGuide : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void quotesAreTheProgramsTexts();
    void oneStyleOfQuotes();
};

void TstGuide::initTestCase() { setUpApplication(*qApp); }

// The round the guide tells of: 3 : 4 = X : 16 answered right, then wrong
// with 10; an end time that cannot be read, then 14.22 and its announcement
// answered No; the window minimized at 14:22.
void TstGuide::quotesAreTheProgramsTexts()
{
    QSet<QString> texts;
    fake::Random random;
    QtDialogs dialogs(nullptr);
    BoxAnswerer boxes(texts);
    WindowRig rig(random, dialogs, WindowRig::Start::Later);
    rig.clock.set(14, 0, 0);
    random.queueProblem(3, 4, 4, 2);
    rig.start();
    const auto ui = [&rig] { return rig.ui(); };
    QCOMPARE(rig.terms(), QStringList({"3", "4", "X", "16"}));
    gatherWindow(rig.win(), texts);

    rig.typeText(QStringLiteral("12"));
    rig.key(Qt::Key_Return);
    gatherWindow(rig.win(), texts);
    random.queueProblem(3, 4, 4, 2);
    rig.key(Qt::Key_Return);
    rig.typeText(QStringLiteral("10"));
    rig.key(Qt::Key_Return);
    gatherWindow(rig.win(), texts);

    boxes.answers = {{QStringLiteral("OK"), QStringLiteral("ore 14")}, {QStringLiteral("OK"), {}}};
    QTest::mouseClick(ui().centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QTRY_COMPARE(boxes.answered, 2);
    boxes.answers = {{QStringLiteral("OK"), QStringLiteral("14.22")}};
    QTest::mouseClick(ui().centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QTRY_COMPARE(boxes.answered, 3);
    // The input box's other button, which the guide names too.
    boxes.answers = {{QStringLiteral("Annulla"), {}}, {QStringLiteral("OK"), QStringLiteral("14.22")}};
    QTest::mouseClick(ui().centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QTest::mouseClick(ui().centralwidget, Qt::LeftButton, {}, QPoint(600, 520));
    QTRY_COMPARE(boxes.answered, 5);

    boxes.answers = {{QStringLiteral("OK"), {}}, {QStringLiteral("No"), {}}};
    rig.clock.set(14, 22, 0);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.answered, 7, 5000);
    // The new-game question from the menu offers Sì as well.
    boxes.answers = {{QStringLiteral("No"), {}}};
    ui().Next->trigger();
    QTRY_COMPARE(boxes.answered, 8);

    rig.win()->showMinimized();
    QTRY_VERIFY(rig.win()->windowTitle() != QStringLiteral("Giocare con le zinfarole, per la classe IIIA di Velmarzo"));
    texts << rig.win()->windowTitle();
    rig.win()->showMaximized();
    QVERIFY(boxes.answers.empty());

    const QStringList quoted = quotes(prose(guideText()));
    QVERIFY2(quoted.size() > 10, "the guide quotes hardly any text of the game: are its quotes still « »?");
    QStringList missing;
    for (const QString &quote : quoted)
        if (!texts.contains(quote))
            missing << QStringLiteral("«%1»").arg(quote);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("quoted by the guide, never shown by the game: ")
                                           + missing.join(QStringLiteral(", "))));
}

// The guide quotes one way only, so that no quote escapes the check above:
// no straight or curly double quotes in its prose.
void TstGuide::oneStyleOfQuotes()
{
    const QString text = prose(guideText());
    for (const QChar mark : {QChar(u'"'), QChar(u'\u201c'), QChar(u'\u201d')}) {
        const qsizetype at = text.indexOf(mark);
        QVERIFY2(at < 0, qPrintable(QStringLiteral("a %1 in the guide: %2").arg(mark, text.mid(at - 30, 60))));
    }
}

QTEST_MAIN(TstGuide)
#include "tst_guide.moc"
