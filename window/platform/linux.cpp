// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform/platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QThread>
#include <QWidget>

#include <canberra.h>
#include <dlfcn.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The game draws with the CPU only. Unless the user asked for one, Qt is told
// to use no OpenGL integration on X11, so that nothing reaches for the
// system's OpenGL drivers, whatever path would otherwise bring them in.
void useNoOpenGL()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

} // namespace

bool chooseDisplay()
{
    useNoOpenGL();
    // A platform named through Qt's own variable is the user's choice.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    // Only on X11 does the window keep its place and show the time in its
    // minimized title (Qt's Wayland plugin can neither place a window nor
    // tell that it is minimized); on a Wayland desktop that is XWayland,
    // which Qt would pass over for its Wayland plugin.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

namespace {

std::thread &fontConfigLoader()
{
    static std::thread loader;
    return loader;
}

} // namespace

void loadFontsAhead()
{
    // Reading the desktop's font configuration (some sixty XML files, then
    // the font caches) is the largest single piece of work before the first
    // paint, and nothing Qt does while it connects to the display needs it.
    // On the other core it is done by the time the window asks for a font.
    // Qt has fontconfig loaded already; a Qt without it has no such symbol.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        fontConfigLoader() = std::thread(init);
}

QList<std::pair<QString, QString>> fontStandIns()
{
    // Fontconfig's own set-up is safe from two threads at once, but there is
    // nothing left to win by racing it.
    if (fontConfigLoader().joinable())
        fontConfigLoader().join();
    // Metric-compatible fonts that Debian ships, for the form's Windows fonts.
    return {{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
            {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
            {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}};
}

namespace {

// The X server of Qt's xcb platform; none on Wayland or offscreen.
xcb_connection_t *xConnection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Several atoms for one round trip to the X server instead of one each: the
// window waits for these before it is shown.
template<std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t *x, const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> asked{};
    for (std::size_t i = 0; i < N; ++i)
        asked[i] = xcb_intern_atom(x, 0, uint16_t(strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> got{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(x, asked[i], nullptr), &free);
        got[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return got;
}

// Up to `count` 32-bit values of a property, empty when it is not set.
std::vector<uint32_t> property32(xcb_connection_t *x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                                 uint32_t count)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, count), nullptr), &free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t *x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

// The Motif window-manager hints: flags, functions, decorations, input mode,
// status. Window managers read the functions when the first flag is set.
constexpr uint32_t MwmHintsFunctions = 1u << 0;
constexpr uint32_t MwmFuncAll = 1u << 0;
constexpr uint32_t MwmFuncMove = 1u << 2;

// Every function but moving. Motif reads a list that starts with "all" as
// the functions to take away, and so do xfwm4 and mutter: the window keeps
// its maximize button and cannot be dragged. openbox ignores such a list and
// lets the window move; FixedPlace puts it back when the move is over. The
// plain list without "move", which openbox does honour, is not used: openbox
// never maximizes a window that it may not move, so a restored window could
// never be maximized again.
constexpr uint32_t AllButMove = MwmFuncAll | MwmFuncMove;

} // namespace

void forbidMoving(QWidget *window)
{
    xcb_connection_t *x = xConnection();
    if (!x || !window->isWindow())
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t hintsAtom = atom(x, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return;
    // Keep the decorations Qt asked for.
    std::array<uint32_t, 5> hints{};
    const std::vector<uint32_t> now = property32(x, id, hintsAtom, hintsAtom, 5);
    std::copy_n(now.begin(), std::min(now.size(), hints.size()), hints.begin());
    hints[0] |= MwmHintsFunctions;
    hints[1] = AllButMove;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, hints.size(), hints.data());
    xcb_flush(x);
}

void nameDesktopEntry(QWidget *window)
{
    xcb_connection_t *x = xConnection();
    const QByteArray entry = QGuiApplication::desktopFileName().toLocal8Bit();
    if (!x || entry.isEmpty() || !window->isWindow())
        return;
    const auto id = xcb_window_t(window->winId());
    // WM_CLASS holds the instance's name and the class, each ended by a zero.
    // Docks look for the desktop entry named after the class; the instance
    // keeps the name Qt gave it.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr),
        &free);
    QByteArray instance;
    if (reply && reply->format == 8)
        instance = QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                              xcb_get_property_value_length(reply.get()));
    instance.truncate(instance.indexOf('\0') < 0 ? instance.size() : instance.indexOf('\0'));
    const QByteArray wmClass = instance + '\0' + entry + '\0';
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.constData());
    xcb_flush(x);
}

void trimHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

QMargins frameAround(QWidget *window)
{
    xcb_connection_t *x = xConnection();
    if (!x)
        return {};
    const xcb_window_t root = rootOf(x);
    const auto [request, extents, supportedAtom] =
        atoms<3>(x, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_SUPPORTED"});
    const std::vector<uint32_t> supported = property32(x, root, supportedAtom, XCB_ATOM_ATOM, 1024);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return {};

    // The window manager estimates the frame of a window not yet shown when
    // asked, and writes it onto the window; it answers within milliseconds.
    const auto id = xcb_window_t(window->winId());
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = request;
    xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(x);
    QElapsedTimer waited;
    waited.start();
    do {
        const std::vector<uint32_t> frame = property32(x, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) { // left, right, top, bottom, in the screen's pixels
            const qreal ratio = window->devicePixelRatioF();
            auto dips = [ratio](uint32_t pixels) { return int(std::ceil(pixels / ratio)); };
            return QMargins(dips(frame[0]), dips(frame[2]), dips(frame[1]), dips(frame[3]));
        }
        QThread::msleep(2);
    } while (waited.elapsed() < 250);
    return {};
}

namespace {

// The sound library, loaded at the first beep rather than with the program:
// most lessons never reach an end time, and six libraries fewer to map make
// the start quicker. Its package is a dependency of the game's.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

const Canberra *canberra()
{
    static const Canberra *loaded = []() -> const Canberra * {
        void *library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static Canberra calls;
        calls.create = reinterpret_cast<decltype(calls.create)>(dlsym(library, "ca_context_create"));
        calls.destroy = reinterpret_cast<decltype(calls.destroy)>(dlsym(library, "ca_context_destroy"));
        calls.changeProps = reinterpret_cast<decltype(calls.changeProps)>(dlsym(library, "ca_context_change_props"));
        calls.play = reinterpret_cast<decltype(calls.play)>(dlsym(library, "ca_context_play"));
        if (!calls.create || !calls.destroy || !calls.changeProps || !calls.play)
            return nullptr;
        return &calls;
    }();
    return loaded;
}

struct DestroyContext {
    void operator()(ca_context *context) const { canberra()->destroy(context); }
};
using SoundContext = std::unique_ptr<ca_context, DestroyContext>;

// One connection to the sound server for the program's life, opened at the
// first beep.
ca_context *sounds()
{
    static SoundContext context = []() -> SoundContext {
        const Canberra *calls = canberra();
        ca_context *made = nullptr;
        if (!calls || calls->create(&made) != CA_SUCCESS)
            return nullptr;
        // The application id names the installed icon too.
        const QByteArray id = QGuiApplication::desktopFileName().toUtf8();
        calls->changeProps(made, CA_PROP_APPLICATION_NAME, "Giocare con le zinfarole", nullptr);
        if (!id.isEmpty())
            calls->changeProps(made, CA_PROP_APPLICATION_ID, id.constData(), CA_PROP_APPLICATION_ICON_NAME,
                               id.constData(), nullptr);
        return SoundContext(made);
    }();
    return context.get();
}

} // namespace

QCursor cursor(const QPixmap &picture, QPoint hotSpot)
{
    // Qt's X11 plugin puts a cursor's pixels on the screen one for one,
    // whatever the picture's ratio, and reads its hot spot as device pixels.
    if (xConnection())
        return QCursor(picture, qRound(hotSpot.x() * picture.devicePixelRatio()),
                       qRound(hotSpot.y() * picture.devicePixelRatio()));
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

void beep()
{
    // The X bell is silent on a stock desktop: no sound server turns it into
    // sound. The desktop's own bell event is heard, in the user's sound theme.
    ca_context *context = sounds();
    if (context
        && canberra()->play(context, 0,
                           CA_PROP_EVENT_ID, "bell-window-system",
                           CA_PROP_EVENT_DESCRIPTION, "Fine del gioco",
                           CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                           nullptr) == CA_SUCCESS)
        return;
    // No sound server answered: the X server's bell is all there is.
    QApplication::beep();
}

QString qtTranslationsDir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// X window managers move windows without asking them.
bool nativeWindowEvent(const QByteArray &, void *, qintptr *) { return false; }

// Qt marks the repeats of a held key as the X server sends them.
void watchKeyPresses() {}
std::optional<bool> pressedAfresh(quint32) { return std::nullopt; }

// Nothing shows the window but the desktop, which Qt follows.
void followWindow(QWidget *) {}
bool pageHidden() { return false; }

bool pausesSafely() { return true; }

void end() { QCoreApplication::exit(0); }

} // namespace platform
