// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a screen with a scale factor (QT_SCALE_FACTOR, 1 when unset).
// The form is in pixels at 96 dpi; on a denser screen everything must grow
// by the factor as one: controls, text and pictures, with no overlap that the
// form does not have; pixmaps and cursors are shown from drawings made for
// the density. CTest runs this at factors 1 and 2, where every expectation
// below holds, and once more with a screen at 1x beside one at 2x for the
// window taken between them.

#include "window/application.h"
#include "windowrig.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <QTest>

#include <map>

namespace {

qreal scaleFactor()
{
    bool ok = false;
    const qreal f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? f : 1.0;
}

// The game on 10 : 16 = 80 : X with the right answer given: the verdict, the
// tallies and the answer all show, on the problem's own background so that
// every text stands out. The window is restored to its fixed size.
struct ScaledRig : fake::WindowRig {
    const int f = qRound(scaleFactor());

    ScaledRig() : WindowRig(Start::Later)
    {
        random.queueProblem(10, 16, 8, 3);
        start(false);
        answer(QStringLiteral("128"));
        QCOMPARE(ui().lblMessage->text(), QStringLiteral("Esatto, è incredibile!!!"));
        win()->showNormal();
        QTRY_VERIFY(!win()->isMaximized() && win()->width() == 722);
    }
    // The client area below the menu bar, on the screen.
    QRect clientArea() const
    {
        return QRect(ui().centralwidget->mapToGlobal(QPoint(0, 0)), ui().centralwidget->size());
    }

    // The controls: the menu bar and everything on the background.
    QList<QWidget *> controls() const
    {
        QList<QWidget *> all = ui().centralwidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        all.prepend(ui().menubar);
        return all;
    }
    // A widget's rectangle in the window, in device-independent pixels.
    QRect inWindow(const QWidget *w, const QRect &r) const { return QRect(w->mapTo(win(), r.topLeft()), r.size()); }
    // The same rectangle in the device pixels of a grab of the window.
    QRect device(const QRect &logical) const
    {
        return QRect(logical.topLeft() * f, logical.size() * f);
    }
};

QString pairName(const QString &a, const QString &b)
{
    return a < b ? a + QLatin1Char('+') + b : b + QLatin1Char('+') + a;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// What `widget` shows, in device pixels, over an opaque `back` wherever it
// draws nothing itself.
QImage shotOf(QWidget *widget, const QColor &back)
{
    QImage own = widget->grab().toImage();
    own.setDevicePixelRatio(1);
    QImage shot(own.size(), QImage::Format_RGB32);
    shot.fill(back);
    QPainter painter(&shot);
    painter.drawImage(0, 0, own);
    return shot;
}

// The colour that covers most of `area` of `image`.
QRgb commonest(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) & RGB_MASK];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The bounding box of the pixels of `area` that the text colour tints: a
// quarter of the way from the background to it, which takes in the smoothed
// edges of the strokes.
QRect inkBox(const QImage &image, const QRect &area, QRgb text)
{
    const QRgb back = commonest(image, area);
    const int threshold = std::max(1, channelDistance(back, text) / 4);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (channelDistance(image.pixel(x, y), back) >= threshold)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The picture as drawn for a screen of `f` device pixels to each
// device-independent one: NAME@2x beside NAME, drawn at twice the size.
QImage drawingFor(const QString &picture, int f)
{
    QString name = picture;
    if (f == 2)
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    QImage drawing(name);
    drawing.setDevicePixelRatio(1);
    return drawing.convertToFormat(QImage::Format_ARGB32);
}

// The opaque pixels of `drawing` within `visible` that `shot` does not show,
// one for one, with the drawing's corner at `origin`.
int missedPixels(const QImage &shot, const QImage &drawing, const QRect &visible, QPoint origin)
{
    int missed = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const QRgb want = drawing.pixel(x, y);
            const QPoint at = origin + QPoint(x, y);
            if (qAlpha(want) == 255
                && (!shot.rect().contains(at) || channelDistance(shot.pixel(at), want) > 2))
                ++missed;
        }
    return missed;
}

} // namespace

class TstScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowGrowsByTheFactor();
    void noOverlapBeyondTheForms();
    void picturesDrawnForTheScreen_data();
    void picturesDrawnForTheScreen();
    void iconAndPointersDrawnForTheScreen();
    void picturesFollowTheWindowsScreen();
    void textGrowsWithTheFactor_data();
    void textGrowsWithTheFactor();
};

void TstScale::initTestCase()
{
    setUpApplication(*qApp);
    const qreal f = scaleFactor();
    QVERIFY2(f == 1.0 || f == 2.0, "the expectations hold for whole factors: run with QT_SCALE_FACTOR 1 or 2");
}

void TstScale::windowGrowsByTheFactor()
{
    ScaledRig rig;
    QCOMPARE(rig.win()->devicePixelRatio(), scaleFactor());
    const QPixmap shot = rig.win()->grab();
    QCOMPARE(shot.devicePixelRatio(), scaleFactor());
    // The client area below the menu bar is the fixed one, in device-independent
    // pixels: 722 x 554 with its corner at 136, 88 of the screen. The menu bar
    // sits above it.
    QCOMPARE(rig.clientArea(), QRect(136, 88, 722, 554));
    QCOMPARE(rig.ui().menubar->geometry().bottom() + 1, rig.ui().centralwidget->geometry().top());
    QCOMPARE(shot.size(), QSize(722, 554 + rig.ui().menubar->height()) * rig.f);
}

void TstScale::noOverlapBeyondTheForms()
{
    // With 10 : 16 = 80 : X on show, the widened terms reach into the colons
    // and the equals sign to their right, and the clock text lies under the
    // answer box. The restored window is narrower than the form it was drawn
    // on: the answer box, the exit button and the floppy picture run off its
    // right edge, and show whole only in the maximized window.
    const QStringList formOverlaps = sorted({
        pairName("lblNum1", "Label2"),
        pairName("lblNum2", "Label4"),
        pairName("lblNum3", "Label8"),
        pairName("lblTime", "txtAnswer"),
    });
    const QStringList formBeyondTheEdge = sorted({"Picture1", "cmdExit", "txtAnswer"});

    ScaledRig rig;
    const QList<QWidget *> controls = rig.controls();
    QStringList overlaps;
    QStringList beyond;
    const QRect client = rig.inWindow(rig.ui().centralwidget, rig.ui().centralwidget->rect());
    for (int i = 0; i < controls.size(); ++i) {
        const QRect a = rig.inWindow(controls[i], controls[i]->rect());
        if (!client.contains(a) && controls[i] != rig.ui().menubar)
            beyond << controls[i]->objectName();
        for (int j = i + 1; j < controls.size(); ++j)
            if (a.intersects(rig.inWindow(controls[j], controls[j]->rect())))
                overlaps << pairName(controls[i]->objectName(), controls[j]->objectName());
    }
    QCOMPARE(sorted(overlaps), formOverlaps);
    QCOMPARE(sorted(beyond), formBeyondTheEdge);
}

void TstScale::picturesDrawnForTheScreen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("place"); // the picture's top-left corner in the control
    QTest::newRow("clock") << "Image1" << ":/pictures/clock_32.xpm" << QPoint(0, 0);
    QTest::newRow("floppy") << "Picture1" << ":/pictures/floppy_55x69.xpm" << QPoint(2, 2); // inside the frame
    QTest::newRow("next") << "cmdNext" << ":/pictures/next_normal_32.xpm" << QPoint(44, 4);
    QTest::newRow("exit") << "cmdExit" << ":/pictures/exit_32.xpm" << QPoint(36, 4);
}

void TstScale::picturesDrawnForTheScreen()
{
    QFETCH(QString, control);
    QFETCH(QString, picture);
    QFETCH(QPoint, place);

    ScaledRig rig;
    auto *widget = rig.win()->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QImage drawing = drawingFor(picture, rig.f);
    QCOMPARE(drawing.size(), QImage(picture).size() * rig.f);

    // Every pixel the picture covers shows, one for one, the drawing made for
    // this density: not the 1x picture enlarged, whose edges fall between
    // other device pixels or blur across them, nor the picture anywhere else.
    const QImage shot = shotOf(widget, Qt::white);
    QRect visible = drawing.rect();
    if (auto *frame = qobject_cast<QFrame *>(widget))
        visible &= rig.device(frame->contentsRect().translated(-place));
    QVERIFY(visible.width() >= 32 * rig.f && visible.height() >= 32 * rig.f);
    const int missed = missedPixels(shot, drawing, visible, place * rig.f);
    QVERIFY2(missed == 0, qPrintable(QStringLiteral("%1 of the drawing's pixels not shown").arg(missed)));
}

void TstScale::iconAndPointersDrawnForTheScreen()
{
    // The image as the desktop gets it, pixel for pixel.
    auto pixels = [](const QPixmap &shown) {
        QImage image = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        image.setDevicePixelRatio(1);
        return image;
    };
    ScaledRig rig;
    QCOMPARE(pixels(rig.win()->windowIcon().pixmap(QSize(32, 32), rig.f)),
             drawingFor(QStringLiteral(":/pictures/tavola_icon_32.xpm"), rig.f));

    // Cursors keep their size to the eye, drawn with as many pixels as the
    // screen has, and the face's hot spot stays at its centre.
    const QCursor face = rig.ui().centralwidget->cursor();
    QCOMPARE(face.pixmap().devicePixelRatio(), qreal(rig.f));
    QCOMPARE(pixels(face.pixmap()), drawingFor(QStringLiteral(":/pictures/pointer_face_32.xpm"), rig.f));
    QCOMPARE(face.hotSpot(), QPoint(16, 16));
    const QCursor squares = rig.ui().cmdNext->cursor();
    QCOMPARE(squares.pixmap().size(), QSize(16, 16) * rig.f);
    QCOMPARE(squares.pixmap().devicePixelRatio(), qreal(rig.f));
    QCOMPARE(squares.hotSpot(), QPoint(8, 8));
}

void TstScale::picturesFollowTheWindowsScreen()
{
    // A second screen of twice the first one's density (CTest's run with two
    // screens): the window taken there shows its pixmaps and cursors from
    // the drawings for that density, and brought back, from the 1x ones.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->devicePixelRatio() != 1.0 || screens[1]->devicePixelRatio() != 2.0)
        QSKIP("needs a screen at 1x and a second one at 2x");
    fake::WindowRig rig;
    auto shows = [&](int f) {
        QImage clock = rig.ui().Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        clock.setDevicePixelRatio(1);
        return clock == drawingFor(QStringLiteral(":/pictures/clock_32.xpm"), f)
            && rig.ui().centralwidget->cursor().pixmap().devicePixelRatio() == f;
    };
    QCOMPARE(rig.win()->screen(), screens[0]);
    QVERIFY(shows(1));
    rig.win()->windowHandle()->setScreen(screens[1]);
    QTRY_COMPARE(rig.win()->devicePixelRatio(), 2);
    QVERIFY(shows(2));
    rig.win()->windowHandle()->setScreen(screens[0]);
    QTRY_COMPARE(rig.win()->devicePixelRatio(), 1);
    QVERIFY(shows(1));
}

void TstScale::textGrowsWithTheFactor_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixels"); // the form's size at 96 dpi, in device-independent pixels
    for (const char *term : {"lblNum1", "lblNum2", "lblNum3", "lblNum4", "Label2", "Label4", "Label8", "Label5"})
        QTest::newRow(term) << QString::fromLatin1(term) << 64; // 48 points
    for (const char *tally : {"lblScore", "lblScore1", "lblScore2"})
        QTest::newRow(tally) << QString::fromLatin1(tally) << 48; // 36 points
    QTest::newRow("lblMessage") << "lblMessage" << 32; // 24 points
    for (const char *heading : {"Label6", "Label1", "Label3"})
        QTest::newRow(heading) << QString::fromLatin1(heading) << 24; // 18 points
    QTest::newRow("txtAnswer") << "txtAnswer" << 64;
}

void TstScale::textGrowsWithTheFactor()
{
    QFETCH(QString, control);
    QFETCH(int, pixels);

    ScaledRig rig;
    auto *widget = rig.win()->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixels);

    QString text;
    QRect content;
    QRgb colour;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        text = label->text();
        content = label->contentsRect();
        colour = label->palette().color(QPalette::WindowText).rgb();
    } else {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        QVERIFY(edit);
        text = edit->text();
        content = edit->rect().adjusted(2, 2, -2, -2); // inside the sunken frame
        colour = edit->palette().color(QPalette::Text).rgb();
    }
    QVERIFY(!text.isEmpty());

    // The ink of the text on screen measures the factor times what the font
    // gives it in device-independent pixels: neither left at its 96 dpi size
    // nor cut by its control. Smoothing and hinting may add or take a pixel
    // at each edge, and a few hundredths over a long line.
    const QImage shot = shotOf(widget, qGray(colour) < 128 ? Qt::white : Qt::black);
    const QRect ink = inkBox(shot, rig.device(content), colour);
    QPainterPath outline;
    outline.addText(0, 0, widget->font(), text);
    const QSizeF expected = outline.boundingRect().size() * rig.f;
    const QString sizes = QStringLiteral("ink %1x%2, %3x%4 expected")
                              .arg(ink.width()).arg(ink.height()).arg(expected.width()).arg(expected.height());
    auto near = [&](int measured, qreal want) { return std::abs(measured - want) <= 2 * rig.f + want * 0.03; };
    QVERIFY2(near(ink.width(), expected.width()), qPrintable(sizes));
    QVERIFY2(near(ink.height(), expected.height()), qPrintable(sizes));
    QVERIFY2(rig.device(content).contains(ink), qPrintable(sizes));
}

QTEST_MAIN(TstScale)
#include "tst_scale.moc"
