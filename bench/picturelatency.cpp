// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// picture_latency [--repeat N] [--ahead MS] X Y: with the game running a quiz
// whose every question has a picture, starts game 1 (Ctrl+1), waits MS (1500
// unless given: the presenter reads the board), gives the crosses the move
// and opens the nine cells by their keys in turn, N times over (2 unless
// given). Each time it prints nothing but measures the time from the cell
// key's press to the moment the screen pixel (X, Y), in the board's square,
// no longer shows the board; then R shows the board again. Prints "open_ms
// median=… min=… max=… n=…". Exits 1 when a picture never showed.

#include "benchtools.h"
#include "presskey.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

unsigned long PixelAt(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

// Waits until the pixel differs from (or, when same, equals) colour; the time
// it took, or -1 after two seconds.
double WaitFor(Display* display, Window root, int x, int y, unsigned long colour, bool same) {
    const double start = NowMs();
    while (NowMs() - start < 2000) {
        if ((PixelAt(display, root, x, y) == colour) == same)
            return NowMs() - start;
        SleepMs(0.5);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    int repeat = 2;
    int ahead = 1500;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        if (std::strcmp(argv[arg], "--repeat") == 0)
            repeat = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--ahead") == 0)
            ahead = std::atoi(argv[arg + 1]);
        else
            break;
    }
    if (arg + 2 != argc || repeat < 1) {
        std::fprintf(stderr, "usage: picture_latency [--repeat N] [--ahead MS] X Y\n");
        return 2;
    }
    const int x = std::atoi(argv[arg]);
    const int y = std::atoi(argv[arg + 1]);
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "picture_latency: no display with the XTEST extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);

    Key(display, XK_1, true);
    SleepMs(ahead);
    Key(display, XK_Left);
    SleepMs(300);
    const KeySym cells[] = {XK_f, XK_comma, XK_d, XK_u, XK_l, XK_t, XK_semicolon, XK_p, XK_b};
    std::vector<double> figures;
    bool failed = false;
    for (int round = 0; round < repeat; ++round)
        for (const KeySym cell : cells) {
            const unsigned long board = PixelAt(display, root, x, y);
            const double pressed = Key(display, cell);
            if (WaitFor(display, root, x, y, board, false) < 0) {
                failed = true;
                continue;
            }
            figures.push_back(NowMs() - pressed);
            SleepMs(200);
            Key(display, XK_r);
            WaitFor(display, root, x, y, board, true);
            SleepMs(200);
        }
    PrintSpread("open_ms", figures, 1);
    XCloseDisplay(display);
    return failed ? 1 : 0;
}
