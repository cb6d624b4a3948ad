// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;

// What every window of the program shares, set once before the first one is
// built: the style, the faces, the boxes' language, what screen readers are
// told and the resting caret.
void setUpApplication(QApplication &application);
