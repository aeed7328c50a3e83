// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

// Milliseconds on the monotonic clock.
inline double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline void SleepMs(double ms) {
    timespec span{};
    span.tv_sec = static_cast<time_t>(ms / 1000);
    span.tv_nsec = static_cast<long>((ms - static_cast<double>(span.tv_sec) * 1000) * 1e6);
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
}

// Prints "what median=M min=A max=B n=N" of the figures, with the given
// number of decimals.
inline void PrintSpread(const char* what, std::vector<double> figures, int decimals) {
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
    std::printf("%s median=%.*f min=%.*f max=%.*f n=%zu\n", what, decimals, median, decimals,
                figures.front(), decimals, figures.back(), n);
}

// Reads "[--count N] FOLDER" of a file benchmark: the folder, with count set
// (1000 unless given); nullptr after printing the usage.
inline const char* CountAndFolder(int argc, char** argv, const char* tool, int& count) {
    count = 1000;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--count") == 0) {
        count = std::atoi(argv[arg + 1]);
        arg += 2;
    }
    if (arg + 1 != argc || count < 1) {
        std::fprintf(stderr, "usage: %s [--count N] FOLDER\n", tool);
        return nullptr;
    }
    return argv[arg];
}
