// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// cue_latency: how long after a mouse click its sound reaches the sound server.
//
//   cue_latency --source NAME [--repeat N] X,Y [X,Y...]
//
// Records the source NAME (the monitor of the sink the program plays on) as
// monitorrecording.h does. Then clicks N times (5 unless given) at each point
// in turn: before each click it waits until the source has been silent for
// 250 ms, and measures from the release of the button to the arrival of the
// first fragment holding a sample whose magnitude exceeds 1/128 of full scale:
// the moment the server mixes the cue's first sound for its output.
//
// Prints each figure, then "cue_latency_ms median=M min=A max=B n=C". Exits 1
// when a click brought no sound within two seconds.
#include "monitorrecording.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Moves the pointer to (x, y), presses the first button and releases it;
// returns the time of the release.
double Click(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    SleepMs(30);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    SleepMs(30);
    const double released = NowMs();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    return released;
}

bool ParsePoint(const char* text, std::pair<int, int>& point) {
    return std::sscanf(text, "%d,%d", &point.first, &point.second) == 2;
}

int Usage() {
    std::fprintf(stderr, "usage: cue_latency --source NAME [--repeat N] X,Y [X,Y...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* source = nullptr;
    int repeat = 5;
    std::vector<std::pair<int, int>> points;
    for (int arg = 1; arg < argc; ++arg) {
        std::pair<int, int> point;
        if (std::strcmp(argv[arg], "--source") == 0 && arg + 1 < argc) {
            source = argv[++arg];
        } else if (std::strcmp(argv[arg], "--repeat") == 0 && arg + 1 < argc) {
            repeat = std::atoi(argv[++arg]);
        } else if (ParsePoint(argv[arg], point)) {
            points.push_back(point);
        } else {
            return Usage();
        }
    }
    if (source == nullptr || points.empty() || repeat < 1)
        return Usage();

    Display* display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "cue_latency: no display with the XTEST extension\n");
        return 2;
    }
    MonitorRecording recording;
    if (!recording.Start(source)) {
        std::fprintf(stderr, "cue_latency: cannot record %s\n", source);
        return 2;
    }

    std::vector<double> figures;
    bool allHeard = true;
    for (int round = 0; round < repeat && allHeard; ++round) {
        for (const auto& [x, y] : points) {
            recording.WaitForSilence(250);
            recording.Arm({});
            const double clicked = Click(display, x, y);
            const double heard = recording.Found(clicked + 2000);
            if (heard < 0) {
                std::fprintf(stderr, "cue_latency: no sound after the click at %d,%d\n", x, y);
                allHeard = false;
                break;
            }
            figures.push_back(heard - clicked);
            std::printf("%.1f ", heard - clicked);
            std::fflush(stdout);
        }
    }
    std::printf("\n");
    XCloseDisplay(display);
    if (figures.empty())
        return 1;

    PrintSpread("cue_latency_ms", figures, 1);
    return allHeard ? 0 : 1;
}
