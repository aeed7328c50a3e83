// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// first_paint: starts a program and reports how long it took until a screen
// pixel showed the program's window, and the program's peak memory.
//
//   first_paint [--settle MS] [--timeout S] X Y RRGGBB PROGRAM [ARGUMENT...]
//
// Waits until the pixel (X, Y) of the root window does not show RRGGBB (a
// window of an earlier run may still be closing), starts PROGRAM, and reads
// the pixel every millisecond until it shows RRGGBB. The program then runs
// for MS more milliseconds (1000 unless given), so that work it does after
// its first paint counts in its memory too, and is ended with SIGTERM.
// Prints one line "first_paint_ms=T peak_rss_kb=R cpu_ms=C", T measured from
// just before the program was started, R and C (the processor time of all its
// threads, however busy the machine) from wait4. Exits 1 when the pixel did
// not show within S seconds (10 unless given) or the program ended first.
#include "benchtools.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

unsigned long PixelAt(Display* display, Window root, int x, int y) {
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return ~0UL;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
    XDestroyImage(image);
    return pixel;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: first_paint [--settle MS] [--timeout S] X Y RRGGBB PROGRAM [ARG...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double settleMs = 1000;
    double timeoutMs = 10000;
    int arg = 1;
    for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        if (std::strcmp(argv[arg], "--settle") == 0)
            settleMs = std::atof(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--timeout") == 0)
            timeoutMs = std::atof(argv[arg + 1]) * 1000;
        else
            return Usage();
    }
    if (argc - arg < 4)
        return Usage();
    const int x = std::atoi(argv[arg]);
    const int y = std::atoi(argv[arg + 1]);
    const unsigned long colour = std::strtoul(argv[arg + 2], nullptr, 16) & 0xffffffUL;
    char** program = argv + arg + 3;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_paint: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);

    for (const double until = NowMs() + 5000; PixelAt(display, root, x, y) == colour;) {
        if (NowMs() > until) {
            std::fprintf(stderr, "first_paint: the pixel already shows %06lx\n", colour);
            return 1;
        }
        SleepMs(10);
    }

    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_paint: fork");
        return 2;
    }
    if (child == 0) {
        execvp(program[0], program);
        std::perror("first_paint: exec");
        _exit(127);
    }

    double shown = -1;
    bool ended = false;
    int status = 0;
    rusage usage{};
    while (NowMs() - start < timeoutMs) {
        if (PixelAt(display, root, x, y) == colour) {
            shown = NowMs() - start;
            break;
        }
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            ended = true;
            break;
        }
        SleepMs(1);
    }
    if (shown >= 0)
        SleepMs(settleMs);
    if (!ended) {
        kill(child, SIGTERM);
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    XCloseDisplay(display);

    if (shown < 0) {
        std::fprintf(stderr, "first_paint: %s %s\n", program[0],
                     ended ? "ended before its window showed" : "showed no window in time");
        return 1;
    }
    const double cpuMs =
        (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)) * 1e3 +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("first_paint_ms=%.1f peak_rss_kb=%ld cpu_ms=%.1f\n", shown, usage.ru_maxrss, cpuMs);
    return 0;
}
