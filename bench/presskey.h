// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "benchtools.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Presses the key (with Control when asked) and returns the time of the
// press; releases it.
inline double Key(Display* display, KeySym symbol, bool control = false) {
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const KeyCode controlCode = XKeysymToKeycode(display, XK_Control_L);
    if (control)
        XTestFakeKeyEvent(display, controlCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    const double pressed = NowMs();
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(display, controlCode, False, CurrentTime);
    XFlush(display);
    return pressed;
}
