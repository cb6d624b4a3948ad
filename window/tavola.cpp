// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tavola.h"

#include "window/accessibility/announcer.h"
#include "window/cursors.h"
#include "window/fonts.h"
#include "window/fixedplace.h"
#include "window/platform/platform.h"

#include "drill/keyboard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>

// The pictures live in this static library; their registration must be
// pulled in by hand before the first window uses them.
static void registerPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)done;
}

namespace {

// The name of a picture's drawing at twice its size, which a screen of twice
// the density shows in its place.
QString atTwice(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}

// A picture of `size` pixels and its drawing at twice the size, for Qt to
// choose between by the screen. Qt adds the larger by itself only when the
// program starts on a dense screen; added here, it is there for a window
// moved to one as well. With their sizes given, Qt reads each file only when
// it first draws the icon at that size: at start it reads the two pictures
// the first frame shows, not all eighteen (in a browser, where the pictures
// are decoded by WebAssembly code just compiled, that was some 20 ms of the
// start).
void addDrawings(QIcon &icon, const QString &name, int size, QIcon::Mode mode = QIcon::Normal)
{
    icon.addFile(name, QSize(size, size), mode);
    icon.addFile(atTwice(name), QSize(2 * size, 2 * size), mode);
}

// Every window shows the same pictures. Qt keeps what it draws an icon with in
// its pixmap cache, keyed by the picture: icons made anew for each window
// would leave another set of entries there with every new game.
struct Pictures {
    QIcon window, next, nextPressed, exit;
};

const Pictures &pictures()
{
    static const Pictures made = [] {
        Pictures p;
        addDrawings(p.window, QStringLiteral(":/pictures/tavola_icon_32.xpm"), 32);
        for (const int size : {32, 16}) {
            const QString px = QString::number(size);
            addDrawings(p.next, QStringLiteral(":/pictures/next_normal_%1.xpm").arg(px), size, QIcon::Normal);
            addDrawings(p.next, QStringLiteral(":/pictures/next_disabled_%1.xpm").arg(px), size, QIcon::Disabled);
            addDrawings(p.nextPressed, QStringLiteral(":/pictures/next_pressed_%1.xpm").arg(px), size);
            addDrawings(p.exit, QStringLiteral(":/pictures/exit_%1.xpm").arg(px), size);
        }
        return p;
    }();
    return made;
}

// A label's picture as drawn for a screen of `ratio`: the label would enlarge
// a picture of fewer pixels, and blur it.
QPixmap drawnFor(const QString &name, qreal ratio)
{
    return QPixmap(ratio > 1.0 ? atTwice(name) : name);
}

} // namespace

Tavola::Tavola(QWidget *parent) : QMainWindow(parent)
{
    registerPictures();
    ui_.setupUi(this);
    announcer_.emplace(Announcer::Heard{
        .answerBox = ui_.txtAnswer,
        .problem = {ui_.lblNum1, ui_.Label2, ui_.lblNum2, ui_.Label4, ui_.lblNum3, ui_.Label8, ui_.lblNum4},
        .nextButton = ui_.cmdNext,
        .verdict = ui_.lblMessage,
        .headedTallies = {{ui_.Label6, ui_.lblScore}, {ui_.Label1, ui_.lblScore1}, {ui_.Label3, ui_.lblScore2}},
    });

    // Designer forms take whole points only.
    for (PictureButton *button : {ui_.cmdNext, ui_.cmdExit}) {
        QFont font = button->font();
        font.setPointSizeF(8.25);
        button->setFont(font);
    }
    askForInstalledFonts(ui_.centralwidget->findChildren<QWidget *>());
    // The clock's label lies wholly under the answer box. Filled, the box
    // counts as opaque, so Qt does not repaint the hidden label every second;
    // the style covers the box edge to edge, so it looks the same.
    ui_.txtAnswer->setAutoFillBackground(true);
    // Nobody ever sees the clock's label, so a screen reader must not read the
    // time out every second either: it stays in the form, out of sight.
    ui_.lblTime->setVisible(false);

    const Pictures &shared = pictures();
    setWindowIcon(shared.window);
    ui_.cmdNext->setPictures(shared.next, shared.nextPressed);
    ui_.cmdExit->setPictures(shared.exit);

    // The form's pixmaps are the drawings for a screen of ordinary density.
    picturesRatio_ = 1.0;
    if (devicePixelRatioF() > picturesRatio_)
        showPicturesFor(devicePixelRatioF());
    // The face cursor over the background, labels and image; the buttons, the
    // box and the picture box keep their own. The drawn ones are put on once
    // the program runs: in a browser, after the first frame, which does not
    // wait for them; nobody points at the window before it is on show.
    ui_.cmdExit->setCursor(Qt::ArrowCursor);
    ui_.Picture1->setCursor(Qt::ArrowCursor);
    QTimer::singleShot(0, this, [this] { showCursorsFor(picturesRatio_); });
    ui_.centralwidget->installEventFilter(this);
    ui_.txtAnswer->installEventFilter(this);
    ui_.cmdNext->installEventFilter(this);

    ui_.txtAnswer->setKeyFilter([this](qint16 &keyAscii) {
        // Unloaded, the window reports nothing more: typing neither.
        if (answerKeyFilter_ && !signalsBlocked())
            answerKeyFilter_(keyAscii);
    });
    connect(ui_.cmdNext, &QToolButton::clicked, this, &Tavola::nextClicked);
    connect(ui_.cmdExit, &QToolButton::clicked, this, &Tavola::exitClicked);
    connect(ui_.Next, &QAction::triggered, this, &Tavola::newGameChosen);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && ui_.centralwidget->isAncestorOf(now))
            lastControl_ = now;
    });
    connect(&Timer1, &QTimer::timeout, this, &Tavola::ticked);
    Timer1.start(500);
    place_ = new FixedPlace(this, ui_.menubar);
}

Tavola::~Tavola()
{
    // The controls go after this window's own members, and going they may
    // still change the focus or the box's text: nothing of them reaches back
    // here from then on.
    disconnect(focusWatch_);
    ui_.txtAnswer->setKeyFilter({});
}

// Once shown, the window waits for the window manager before it is asked to
// paint. Meanwhile the fonts of the first paint are loaded and the glyphs it
// needs drawn into their caches, so that the paint finds them ready and the
// problem is on screen that much sooner.
void Tavola::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (fontsPrepared_)
        return;
    fontsPrepared_ = true;
    QTimer::singleShot(0, this, [this] { warmFonts(*this, ui_.centralwidget->findChildren<QWidget *>()); });
}

void Tavola::showLoaded()
{
    platform::nameDesktopEntry(this);
    platform::followWindow(this);
    place_->placeRestored();
    showMaximized();
}

void Tavola::unload()
{
    // Signals blocked, the window reports nothing more; it is still told of
    // its own destruction.
    blockSignals(true);
    Timer1.stop();
    hide();
}

void Tavola::focusBack()
{
    if (!isVisible())
        return;
    QWidget *control = lastControl_;
    if (!control || !control->isEnabled())
        control = ui_.txtAnswer;
    // Set while the box's window still has the keys, this is where the
    // focus lands when the window gets them back.
    control->setFocus(Qt::OtherFocusReason);
}

QLabel *Tavola::label(drill::Label which) const
{
    switch (which) {
    case drill::Label::lblNum1: return ui_.lblNum1;
    case drill::Label::lblNum2: return ui_.lblNum2;
    case drill::Label::lblNum3: return ui_.lblNum3;
    case drill::Label::lblNum4: return ui_.lblNum4;
    case drill::Label::lblMessage: return ui_.lblMessage;
    case drill::Label::lblScore: return ui_.lblScore;
    case drill::Label::lblScore1: return ui_.lblScore1;
    case drill::Label::lblScore2: return ui_.lblScore2;
    case drill::Label::lblTime: return ui_.lblTime;
    }
    return ui_.lblMessage;
}

QString Tavola::caption(drill::Label which) const { return label(which)->text(); }

void Tavola::setCaption(drill::Label which, const QString &text)
{
    QLabel *target = label(which);
    if (target->text() == text)
        return;
    target->setText(text);
    // Every label but the verdict takes the size of its text and keeps its
    // top-left corner.
    if (which != drill::Label::lblMessage)
        target->adjustSize();
}

// The window changes in the order in which a screen reader reads it: what
// the control taking the focus says is set before the focus moves there, and
// the box changes only once it has the focus.

// The text as the game last set it: a box still to be cleared reads empty.
QString Tavola::answerText() const { return clearWhenFocused_ ? QString() : ui_.txtAnswer->text(); }

void Tavola::setAnswerText(const QString &text)
{
    // A new problem clears the box while the focus is still on the button. A
    // screen reader that hears of the box changing before the focus comes to
    // it takes the box as focused already and keeps quiet when the focus
    // arrives: the pupil would hear nothing of the new problem. So the box is
    // cleared once it has the focus, in the same handler: nothing is drawn in
    // between.
    if (text.isEmpty() && !ui_.txtAnswer->hasFocus()) {
        clearWhenFocused_ = true;
        return;
    }
    // A new problem posed with the focus in the box (after Tab back from the
    // button, or a click on it) brings no focus to the box to be read: it is
    // read again once it has the problem.
    readAgain_ = text.isEmpty();
    clearWhenFocused_ = false;
    ui_.txtAnswer->setText(text);
}

void Tavola::setNextEnabled(bool enabled)
{
    if (!enabled) {
        // A new problem is on show: the button is described by its tooltip
        // alone, and the box is named after the problem before the focus can
        // move there.
        announcer_->forgetVerdict();
        announcer_->nameAnswerBox();
    }
    ui_.cmdNext->setEnabled(enabled);
}

void Tavola::focusAnswer()
{
    announcer_->nameAnswerBox();
    ui_.txtAnswer->setFocus(Qt::OtherFocusReason);
    if (clearWhenFocused_) {
        clearWhenFocused_ = false;
        // Set, not cleared: clearing is an edit the box's Undo would take
        // back, bringing the last problem's answer into the new one.
        ui_.txtAnswer->setText(QString());
    }
    if (readAgain_) {
        readAgain_ = false;
        announcer_->presentAnswerBoxAfresh();
    }
}

void Tavola::focusNext()
{
    announcer_->describeVerdict();
    ui_.cmdNext->setFocus(Qt::OtherFocusReason);
}

bool Tavola::focusNextPrevChild(bool next)
{
    const bool moved = QMainWindow::focusNextPrevChild(next);
    // Screen readers have heard of the focus by now: the answer box may select
    // its text, and be read once, with the selection.
    ui_.txtAnswer->selectAfterTab();
    return moved;
}

void Tavola::setBackColour(rt::Rgb colour)
{
    QPalette palette = ui_.centralwidget->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    ui_.centralwidget->setPalette(palette);
}

QString Tavola::windowCaption() const { return windowTitle(); }
void Tavola::setWindowCaption(const QString &text) { setWindowTitle(text); }
// A page out of sight is a browser's minimized window.
bool Tavola::isMinimized() const { return QMainWindow::isMinimized() || platform::pageHidden(); }

// The labels' pixmaps, and below the cursors, as drawn for a screen of
// `ratio`. The buttons' icons choose for themselves.
void Tavola::showPicturesFor(qreal ratio)
{
    picturesRatio_ = ratio;
    ui_.Image1->setPixmap(drawnFor(QStringLiteral(":/pictures/clock_32.xpm"), ratio));
    ui_.Picture1->setPixmap(drawnFor(QStringLiteral(":/pictures/floppy_55x69.xpm"), ratio));
}

void Tavola::showCursorsFor(qreal ratio)
{
    // The background wears the button's cursor while the mouse is over it.
    ui_.centralwidget->setCursor(ui_.cmdNext->underMouse() ? cursors::squaresCursor(ratio)
                                                            : cursors::windowCursor(ratio));
    ui_.cmdNext->setCursor(cursors::squaresCursor(ratio));
    ui_.lblMessage->setCursor(cursors::squaresCursor(ratio));
}

bool Tavola::event(QEvent *event)
{
    // A window taken to a screen of another density.
    if (event->type() == QEvent::ScreenChangeInternal && devicePixelRatioF() != picturesRatio_) {
        showPicturesFor(devicePixelRatioF());
        showCursorsFor(picturesRatio_);
    }
    return QMainWindow::event(event);
}

bool Tavola::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui_.txtAnswer && event->type() == QEvent::KeyPress) {
        // The next-problem button is the window's default button: while it is
        // enabled it takes Enter before the answer box sees it. A held Enter
        // comes here once: HeldKeyGuard drops its repeats.
        auto *key = static_cast<QKeyEvent *>(event);
        if (drill::typesEnter(key->key(), key->modifiers()) && ui_.cmdNext->isEnabled()) {
            ui_.cmdNext->click();
            return true;
        }
        return false;
    }
    if (watched == ui_.cmdNext && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // A disabled button shows its parent's cursor, so the background
        // wears the button's while the mouse is over it.
        ui_.centralwidget->setCursor(event->type() == QEvent::Enter ? cursors::squaresCursor(picturesRatio_)
                                                                     : cursors::windowCursor(picturesRatio_));
        return false;
    }
    if (watched == ui_.centralwidget) {
        return backgroundClick(event);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Clicks on labels and the disabled button reach the background too; only one
// pressed and released where no control stands is a click on the window.
bool Tavola::backgroundClick(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pos = mouse->position().toPoint();
    const bool onBackground = ui_.centralwidget->rect().contains(pos) && !ui_.centralwidget->childAt(pos);
    if (event->type() == QEvent::MouseButtonPress) {
        pressedOnBackground_ = onBackground;
        return false;
    }
    const bool clicked = pressedOnBackground_ && onBackground;
    pressedOnBackground_ = false;
    if (clicked)
        emit backgroundClicked();
    return false;
}

void Tavola::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    emit resized();
}

void Tavola::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        emit resized();
}

// Where the desktop asks the window before moving it, the platform refuses.
bool Tavola::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    return platform::nativeWindowEvent(eventType, message, result)
        || QMainWindow::nativeEvent(eventType, message, result);
}
