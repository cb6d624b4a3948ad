// SPDX-FileCopyrightText: 2027 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform/platform.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

// The page's side of the game, in window/platform/web.html: its sound, its
// end, its title. Each does nothing where the page lacks it, and a page's
// error never reaches the game: thrown through the program, it would cut
// short the handler that called it (the end time's beep, and its
// announcement with it).
// Calls the page's function of that name, if it has one.
EM_JS(void, zinfPageCall, (const char *name), {
    try {
        const call = globalThis[UTF8ToString(name)];
        if (typeof call === "function")
            call();
    } catch (error) {
        console.error(error);
    }
});
EM_JS(void, zinfPageTitle, (const char *title), {
    document.title = UTF8ToString(title);
});

namespace platform {

bool chooseDisplay() { return true; }

void loadFontsAhead() {}

QList<std::pair<QString, QString>> fontStandIns()
{
    // A browser lends a page none of its fonts: the faces that stand in for
    // the form's Windows fonts on Linux ride inside the program, cut down to
    // the characters of Western European languages.
    static const bool added = [] {
        for (const char *face : {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-BoldItalic",
                                 "LiberationSerif-Bold"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(face)));
        return true;
    }();
    (void)added;
    return {{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
            {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
            {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}};
}

// A page's window stays where the page is.
void forbidMoving(QWidget *) {}
void nameDesktopEntry(QWidget *) {}
QMargins frameAround(QWidget *) { return {}; }

namespace {

bool hidden = false;

// The game's window as the page shows it: the page's title is its caption,
// and a page out of sight minimizes it as far as the game can tell.
class PageFollower final : public QObject {
public:
    explicit PageFollower(QWidget *window) : QObject(window), window_(window), icon_(window->windowIcon())
    {
        // The window's icon shows only in the title bars Qt draws for the
        // boxes, which take it from the window; Qt encodes it as a PNG for
        // every window it is set on, this one too, which has no title bar.
        // So the window gets its icon back once its first frame is on the
        // page: that frame does not wait for the encoding.
        window->setWindowIcon(QIcon());
        window->installEventFilter(this);
        current() = this;
    }
    ~PageFollower() override
    {
        if (current() == this)
            current() = nullptr;
    }

    static PageFollower *&current()
    {
        static PageFollower *following = nullptr;
        return following;
    }

    void showTitle() { zinfPageTitle(window_->windowTitle().toUtf8().constData()); }

    // The page went out of sight or came back: the window hears of a change
    // of state, as from a desktop's minimize and restore, and asks again
    // whether it is minimized. Qt's own state stays as it is: the window's
    // controls are neither hidden nor shown again.
    void pageShownOrHidden()
    {
        QWindowStateChangeEvent changed(window_->windowState());
        QCoreApplication::sendEvent(window_, &changed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_) {
            if (event->type() == QEvent::WindowTitleChange)
                showTitle();
            if (event->type() == QEvent::Show) {
                if (!icon_.isNull() && window_->windowHandle())
                    window_->windowHandle()->installEventFilter(this);
                // Qt's WebAssembly platform makes the page's elements for
                // screen readers as each control is shown, and keeps only
                // those whose window is on the page by then: a window shown
                // again for a new game, whose controls are shown just before
                // it, would be read as an empty page. Once it is on show, its
                // controls are announced as shown again.
                if (!announced_) {
                    announced_ = true;
                    QMetaObject::invokeMethod(this, [this] {
                        showToScreenReaders(QAccessible::queryAccessibleInterface(window_));
                    }, Qt::QueuedConnection);
                }
            }
        } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
            // Qt's page exposes a window in the animation frame that draws
            // it; a timer of no delay runs after that frame.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this, icon = std::exchange(icon_, QIcon())] { window_->setWindowIcon(icon); });
        }
        return false;
    }

private:
    static void showToScreenReaders(QAccessibleInterface *shown)
    {
        if (!shown || shown->state().invisible)
            return;
        QAccessibleEvent event(shown, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
        for (int i = 0; i < shown->childCount(); ++i)
            showToScreenReaders(shown->child(i));
    }

    QWidget *window_;
    QIcon icon_;
    bool announced_ = false;
};

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent *event, void *)
{
    hidden = event->hidden;
    if (PageFollower *following = PageFollower::current())
        following->pageShownOrHidden();
    return EM_FALSE;
}

} // namespace

void followWindow(QWidget *window)
{
    static const bool watching = [] {
        EmscriptenVisibilityChangeEvent now{};
        if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS)
            hidden = now.hidden;
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
        return true;
    }();
    (void)watching;
    // The window fills the page, always maximized: a window of its own size
    // inside a page would have nowhere to go. The page's title is its
    // caption, so it needs no title bar.
    window->setWindowFlag(Qt::FramelessWindowHint);
    (new PageFollower(window))->showTitle();
}

bool pageHidden() { return hidden; }

QCursor cursor(const QPixmap &picture, QPoint hotSpot) { return QCursor(picture, hotSpot.x(), hotSpot.y()); }

void trimHeap() {}

void beep() { zinfPageCall("zinfaroleBeep"); }

bool pausesSafely() { return false; }
bool activatesBoxesEarly() { return true; }

void end()
{
    // Nothing of the game stays on show, and the page says so.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    zinfPageCall("zinfaroleEnded");
    QCoreApplication::exit(0);
}

// Qt's Italian for the standard buttons rides inside the program.
QString qtTranslationsDir() { return QStringLiteral(":/qt/translations"); }

bool nativeWindowEvent(const QByteArray &, void *, qintptr *) { return false; }

void watchKeyPresses() {}
std::optional<bool> pressedAfresh(quint32) { return std::nullopt; }

} // namespace platform
