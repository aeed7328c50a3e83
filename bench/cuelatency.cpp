// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// cue_latency: how long after a mouse click its sound reaches the sound server.
//
//   cue_latency --source NAME [--repeat N] X,Y [X,Y...]
//
// Records the source NAME (the monitor of the sink the program plays on) in
// fragments of one millisecond, timestamps each fragment as it arrives, and
// lets the sink settle to that pace for 2.5 s. Then clicks N times (5
// unless given) at each point in turn: before each click it waits until the
// source has been silent for 250 ms, and measures from the release of the
// button to the arrival of the first fragment holding a sample whose
// magnitude exceeds 1/128 of full scale.
//
// A monitor receives what its sink takes from the programs' streams as the
// sink takes it, so the figure is the time from the click to the moment the
// server mixes the cue's first sound for its output, plus at most a fragment;
// the output's own latency (none for a null sink, whose latency the short
// fragments also bring down to about a millisecond) comes on top.
//
// Prints each figure, then "cue_latency_ms median=M min=A max=B n=C". Exits 1
// when a click brought no sound within two seconds.
#include "benchtools.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pulse/pulseaudio.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLoud = 32768 / 128;
constexpr double kSettleMs = 2500;

// What the recording thread has seen, read by the main thread.
struct Recording {
    std::mutex lock;
    pa_sample_spec spec{};
    double lastLoud = 0;
    bool armed = false;
    double firstLoud = -1;
};

struct Pulse {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    bool sourceFound = false;
    bool infoDone = false;
};

Recording recording;

void OnRead(pa_stream* stream, size_t, void*) {
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0) {
        if (pa_stream_peek(stream, &data, &bytes) < 0)
            return;
        if (bytes == 0)
            return;
        const double arrived = NowMs();
        if (data != nullptr) {
            const auto* samples = static_cast<const int16_t*>(data);
            const size_t count = bytes / sizeof(int16_t);
            bool loud = false;
            for (size_t i = 0; i < count && !loud; ++i)
                loud = std::abs(static_cast<int>(samples[i])) > kLoud;
            if (loud) {
                std::lock_guard<std::mutex> guard(recording.lock);
                recording.lastLoud = arrived;
                if (recording.armed && recording.firstLoud < 0)
                    recording.firstLoud = arrived;
            }
        }
        pa_stream_drop(stream);
    }
}

void OnContextState(pa_context*, void* userdata) {
    pa_threaded_mainloop_signal(static_cast<Pulse*>(userdata)->loop, 0);
}

void OnStreamState(pa_stream*, void* userdata) {
    pa_threaded_mainloop_signal(static_cast<Pulse*>(userdata)->loop, 0);
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata) {
    auto* pulse = static_cast<Pulse*>(userdata);
    if (eol == 0 && info != nullptr) {
        recording.spec = info->sample_spec;
        pulse->sourceFound = true;
    }
    if (eol != 0) {
        pulse->infoDone = true;
        pa_threaded_mainloop_signal(pulse->loop, 0);
    }
}

// Waits, with the loop locked, until ready() or until failed().
template <class Ready, class Failed>
bool WaitFor(pa_threaded_mainloop* loop, Ready ready, Failed failed) {
    while (!ready()) {
        if (failed())
            return false;
        pa_threaded_mainloop_wait(loop);
    }
    return true;
}

// With the loop locked: the source's format, and a stream recording it.
bool ConnectRecording(Pulse& pulse, const char* source) {
    if (!WaitFor(
            pulse.loop, [&] { return pa_context_get_state(pulse.context) == PA_CONTEXT_READY; },
            [&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(pulse.context)); }))
        return false;
    pa_operation_unref(
        pa_context_get_source_info_by_name(pulse.context, source, OnSourceInfo, &pulse));
    const auto infoDone = [&] { return pulse.infoDone; };
    WaitFor(pulse.loop, infoDone, [] { return false; });
    if (!pulse.sourceFound)
        return false;
    // Any other format is asked for as 16-bit samples at the source's rate.
    recording.spec.format = PA_SAMPLE_S16LE;

    pulse.stream = pa_stream_new(pulse.context, "cue latency", &recording.spec, nullptr);
    pa_stream_set_state_callback(pulse.stream, OnStreamState, &pulse);
    pa_stream_set_read_callback(pulse.stream, OnRead, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(1000, &recording.spec));
    if (pa_stream_connect_record(pulse.stream, source, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
        return false;
    return WaitFor(
        pulse.loop, [&] { return pa_stream_get_state(pulse.stream) == PA_STREAM_READY; },
        [&] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(pulse.stream)); });
}

bool StartRecording(Pulse& pulse, const char* source) {
    pulse.loop = pa_threaded_mainloop_new();
    pulse.context = pa_context_new(pa_threaded_mainloop_get_api(pulse.loop), "cue_latency");
    pa_context_set_state_callback(pulse.context, OnContextState, &pulse);
    if (pa_context_connect(pulse.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    pa_threaded_mainloop_lock(pulse.loop);
    pa_threaded_mainloop_start(pulse.loop);
    const bool connected = ConnectRecording(pulse, source);
    pa_threaded_mainloop_unlock(pulse.loop);
    return connected;
}

void StopRecording(Pulse& pulse) {
    if (pulse.loop == nullptr)
        return;
    pa_threaded_mainloop_stop(pulse.loop);
    if (pulse.stream != nullptr) {
        pa_stream_disconnect(pulse.stream);
        pa_stream_unref(pulse.stream);
    }
    pa_context_disconnect(pulse.context);
    pa_context_unref(pulse.context);
    pa_threaded_mainloop_free(pulse.loop);
}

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

double SinceLastLoud() {
    std::lock_guard<std::mutex> guard(recording.lock);
    return NowMs() - recording.lastLoud;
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
    Pulse pulse;
    if (!StartRecording(pulse, source)) {
        std::fprintf(stderr, "cue_latency: cannot record %s\n", source);
        return 2;
    }
    // A sink whose latency has just been lowered for the recording first works
    // through what it took on before: a null sink that nobody asked for less
    // renders two seconds ahead.
    SleepMs(kSettleMs);

    std::vector<double> figures;
    bool allHeard = true;
    for (int round = 0; round < repeat && allHeard; ++round) {
        for (const auto& [x, y] : points) {
            for (const double until = NowMs() + 5000; SinceLastLoud() < 250 && NowMs() < until;)
                SleepMs(10);
            {
                std::lock_guard<std::mutex> guard(recording.lock);
                recording.armed = true;
                recording.firstLoud = -1;
            }
            const double clicked = Click(display, x, y);
            double heard = -1;
            for (const double until = clicked + 2000; heard < 0 && NowMs() < until;) {
                SleepMs(1);
                std::lock_guard<std::mutex> guard(recording.lock);
                heard = recording.firstLoud;
            }
            {
                std::lock_guard<std::mutex> guard(recording.lock);
                recording.armed = false;
            }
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
    StopRecording(pulse);
    XCloseDisplay(display);
    if (figures.empty())
        return 1;

    PrintSpread("cue_latency_ms", figures, 1);
    return allHeard ? 0 : 1;
}
