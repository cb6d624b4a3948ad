// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's fonts: the stand-ins for the form's Windows fonts where the
// desktop lacks them, the installed ones asked for by name, and those of the
// first paint loaded and drawn before it, so the window is quick to appear.

#include <QList>

class QWidget;

// Once, before the first window: the desktop's stand-ins take the place of
// the form's fonts that it lacks.
void substituteFonts();

// The form's fonts are Windows ones. Asked for by name where they are not
// installed, each one costs Qt a failed look-up and a sort of every installed
// font for fallbacks before it settles on the substitute; asking for an
// installed substitute straight away gives the same font.
void askForInstalledFonts(const QList<QWidget *> &widgets);

// Loads the fonts of the visible texts among `widgets` and draws those texts
// into the glyph caches at the resolution of `screenOf`, so that the first
// paint finds them ready.
void warmFonts(const QWidget &screenOf, const QList<QWidget *> &widgets);
