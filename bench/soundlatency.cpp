// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// sound_latency --source NAME [--repeat N] [--ahead MS]: how long after the
// key that opens a question with a sound its first sample reaches the sound
// server.
//
// With the game running a quiz made by sound_quiz, records the source NAME
// (the monitor of the sink the game plays on) as monitorrecording.h does,
// starts game 1 (Ctrl+1), waits MS (1500 unless given: the presenter reads
// the board), gives the crosses the move and opens the nine cells by their
// keys in turn, N times over (2 unless given). Before each key it waits until
// the output has been silent for 250 ms, and measures from the key's press to
// the arrival of the first fragment whose mean lies above 0.45 of full scale:
// the question's sound, high at 0.8 of full scale for its first tenth of a
// second, mixed by the server (the cell's cue, which comes first, never
// reaches such a mean). Then S stops the sound.
//
// Prints each figure, then "sound_latency_ms median=M min=A max=B n=C". Exits
// 1 when a sound did not come within two seconds.
#include "monitorrecording.h"
#include "presskey.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: sound_latency --source NAME [--repeat N] [--ahead MS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* source = nullptr;
    int repeat = 2;
    int ahead = 1500;
    for (int arg = 1; arg < argc; ++arg) {
        if (std::strcmp(argv[arg], "--source") == 0 && arg + 1 < argc)
            source = argv[++arg];
        else if (std::strcmp(argv[arg], "--repeat") == 0 && arg + 1 < argc)
            repeat = std::atoi(argv[++arg]);
        else if (std::strcmp(argv[arg], "--ahead") == 0 && arg + 1 < argc)
            ahead = std::atoi(argv[++arg]);
        else
            return Usage();
    }
    if (source == nullptr || repeat < 1)
        return Usage();
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "sound_latency: no display with the XTEST extension\n");
        return 2;
    }
    MonitorRecording recording;
    if (!recording.Start(source)) {
        std::fprintf(stderr, "sound_latency: cannot record %s\n", source);
        return 2;
    }

    Key(display, XK_1, true);
    SleepMs(ahead);
    Key(display, XK_Left);
    const KeySym cells[] = {XK_f, XK_comma, XK_d, XK_u, XK_l, XK_t, XK_semicolon, XK_p, XK_b};
    std::vector<double> figures;
    bool allHeard = true;
    for (int round = 0; round < repeat && allHeard; ++round)
        for (const KeySym cell : cells) {
            recording.WaitForSilence(250);
            recording.Arm({FragmentTest::Kind::HighMean, 0.45});
            const double pressed = Key(display, cell);
            const double heard = recording.Found(pressed + 2000);
            if (heard < 0) {
                std::fprintf(stderr, "sound_latency: no sound after a cell's key\n");
                allHeard = false;
                break;
            }
            figures.push_back(heard - pressed);
            std::printf("%.1f ", heard - pressed);
            std::fflush(stdout);
            SleepMs(200);
            Key(display, XK_s);
        }
    std::printf("\n");
    XCloseDisplay(display);
    PrintSpread("sound_latency_ms", figures, 1);
    return allHeard && !figures.empty() ? 0 : 1;
}
