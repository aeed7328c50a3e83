// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gameoptions.h"

#include <QString>

namespace trimarka {

struct PlacementRequest {
    int screenCount = 1;
    int primary = 0; // index into the desktop's list of screens
    // --screen N: the audience screen, 1 for the first listed; 0 for none.
    int askedScreen = 0;
    ConsoleWish console = ConsoleWish::AsScreensAllow;
    // The two windows exchange their screens (F8, or remembered for the pair).
    bool swapped = false;
};

// Where the two windows go; screens as indexes into the desktop's list.
struct Placement {
    int audience = 0;
    // -1: the console is hidden.
    int console = -1;
    // The audience window fills its screen frameless, over any panel; the
    // console opens maximized on a screen of its own. Otherwise the audience
    // window is the game as on one screen and a console, if any, a normal
    // window beside it.
    bool twoScreens = false;

    bool operator==(const Placement&) const = default;
};

// With two or more screens the audience takes the asked screen, or the first
// that is not the primary; the console takes the primary, or the first other
// screen when the audience has the primary. One screen, or --no-console: the
// audience window on the asked screen or the primary, the console only for
// --console. A swap exchanges the two screens of the two-screen layout.
Placement PlaceWindows(const PlacementRequest& request);

// How the desktop names a screen for the remembered swap: QScreen::name()
// and serial number.
struct ScreenIdentity {
    QString name;
    QString serial;
};

// The key under which a swap is remembered for the two screens of the
// layout before any swap: the console's, then the audience's.
QString SwapKey(const ScreenIdentity& console, const ScreenIdentity& audience);

} // namespace trimarka
