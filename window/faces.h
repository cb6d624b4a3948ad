// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's faces: the installed ones asked for by name, and those of the
// first paint loaded and drawn before it, so the window is quick to appear.

#include <QList>

class QWidget;

// The design's faces are Windows ones. Asked for by name where they are not
// installed, each one costs Qt a failed look-up and a sort of every installed
// face for fallbacks before it settles on the substitute; asking for an
// installed substitute straight away gives the same face.
void askForInstalledFaces(const QList<QWidget *> &widgets);

// Loads the faces of the visible texts among `widgets` and draws those texts
// into the glyph caches at the resolution of `screenOf`, so that the first
// paint finds them ready.
void warmFaces(const QWidget &screenOf, const QList<QWidget *> &widgets);
