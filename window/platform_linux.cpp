// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platform.h"

#include <QApplication>
#include <QFont>
#include <canberra.h>
#include <memory>

namespace platform {

bool chooseDisplay()
{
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

void substituteFonts()
{
    // Metric-compatible faces that Debian ships stand in for the design's.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void forbidMoving(QWidget *) {}

namespace {

using SoundContext = std::unique_ptr<ca_context, decltype(&ca_context_destroy)>;

// One connection to the sound server for the program's life, opened at the
// first beep: most lessons never reach an end time.
ca_context *sounds()
{
    static SoundContext context = [] {
        ca_context *made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return SoundContext(nullptr, ca_context_destroy);
        ca_context_change_props(made,
                                CA_PROP_APPLICATION_NAME, "Giocare con le zinfarole",
                                CA_PROP_APPLICATION_ID, "io.github.zinfarole.Zinfarole",
                                CA_PROP_APPLICATION_ICON_NAME, "io.github.zinfarole.Zinfarole",
                                nullptr);
        return SoundContext(made, ca_context_destroy);
    }();
    return context.get();
}

} // namespace

void beep()
{
    // The X bell is silent on a stock desktop: no sound server turns it into
    // sound. The desktop's own bell event is heard, in the user's sound theme.
    ca_context *context = sounds();
    if (context
        && ca_context_play(context, 0,
                           CA_PROP_EVENT_ID, "bell-window-system",
                           CA_PROP_EVENT_DESCRIPTION, "Fine del gioco",
                           CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                           nullptr) == CA_SUCCESS)
        return;
    // No sound server answered: the X server's bell is all there is.
    QApplication::beep();
}

} // namespace platform
