// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A sink's monitor recorded in fragments of one millisecond on libpulse's own
// thread, each fragment timed as it arrives. A monitor receives what its sink
// takes from the programs' streams as the sink takes it, so a fragment's
// arrival is the moment the server mixes its sound for the output, plus at
// most a fragment; the output's own latency (none for a null sink, whose
// latency the short fragments also bring down to about a millisecond) comes
// on top.

#include "benchtools.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

// What a fragment holds that a measurement waits for: any sample above 1/128
// of full scale, or samples whose mean lies above a share of full scale (a
// sound that starts high, which a cue's short waves never do).
struct FragmentTest {
    enum class Kind { Loud, HighMean } kind = Kind::Loud;
    double share = 0; // of full scale, for HighMean
};

class MonitorRecording {
public:
    MonitorRecording() = default;
    ~MonitorRecording() { Stop(); }
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // Records the source NAME and lets the sink settle to the fragments' pace
    // for 2.5 s: a sink whose latency has just been lowered for the recording
    // first works through what it took on before (a null sink that nobody
    // asked for less renders two seconds ahead). False when it cannot.
    bool Start(const char* source) {
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "bench recording");
        pa_context_set_state_callback(m_context, &MonitorRecording::OnState, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        pa_threaded_mainloop_lock(m_loop);
        pa_threaded_mainloop_start(m_loop);
        const bool connected = Connect(source);
        pa_threaded_mainloop_unlock(m_loop);
        if (connected)
            SleepMs(2500);
        return connected;
    }

    // Milliseconds since the last loud fragment arrived.
    double SinceLastLoud() {
        std::lock_guard<std::mutex> guard(m_lock);
        return NowMs() - m_lastLoud;
    }
    // Waits until the output has been silent for quietMs, at most 5 s.
    void WaitForSilence(double quietMs) {
        for (const double until = NowMs() + 5000; SinceLastLoud() < quietMs && NowMs() < until;)
            SleepMs(10);
    }
    // From now on the first fragment that passes test is timed.
    void Arm(FragmentTest test) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_test = test;
        m_armed = true;
        m_found = -1;
    }
    // The arrival of the first fragment that passed the armed test, waiting
    // for it until the time until; -1 when none came. Disarms.
    double Found(double until) {
        double found = -1;
        while (found < 0 && NowMs() < until) {
            SleepMs(1);
            std::lock_guard<std::mutex> guard(m_lock);
            found = m_found;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_armed = false;
        return found;
    }

private:
    template <class Ready, class Failed> bool WaitFor(Ready ready, Failed failed) {
        while (!ready()) {
            if (failed())
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
        return true;
    }

    // With the loop locked: the source's format, and a stream recording it.
    bool Connect(const char* source) {
        if (!WaitFor([&] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; },
                     [&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)); }))
            return false;
        pa_operation_unref(pa_context_get_source_info_by_name(m_context, source,
                                                              &MonitorRecording::OnSource, this));
        WaitFor([&] { return m_infoDone; }, [] { return false; });
        if (!m_sourceFound)
            return false;
        // Any other format is asked for as 16-bit samples at the source's rate.
        m_spec.format = PA_SAMPLE_S16LE;
        m_stream = pa_stream_new(m_context, "bench recording", &m_spec, nullptr);
        pa_stream_set_state_callback(m_stream, &MonitorRecording::OnStreamState, this);
        pa_stream_set_read_callback(m_stream, &MonitorRecording::OnRead, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(1000, &m_spec));
        if (pa_stream_connect_record(m_stream, source, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
            return false;
        return WaitFor([&] { return pa_stream_get_state(m_stream) == PA_STREAM_READY; },
                       [&] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)); });
    }

    void Stop() {
        if (m_loop == nullptr)
            return;
        pa_threaded_mainloop_stop(m_loop);
        if (m_stream != nullptr) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }

    void Take(const int16_t* samples, size_t count, double arrived) {
        bool loud = false;
        double sum = 0;
        for (size_t i = 0; i < count; ++i) {
            loud = loud || std::abs(static_cast<int>(samples[i])) > 32768 / 128;
            sum += samples[i];
        }
        const bool highMean = count > 0 && sum / static_cast<double>(count) / 32768 > m_test.share;
        std::lock_guard<std::mutex> guard(m_lock);
        if (loud)
            m_lastLoud = arrived;
        const bool passes = m_test.kind == FragmentTest::Kind::Loud ? loud : highMean;
        if (m_armed && m_found < 0 && passes)
            m_found = arrived;
    }

    static void OnRead(pa_stream* stream, size_t, void* self) {
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0) {
            if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
                return;
            if (data != nullptr)
                static_cast<MonitorRecording*>(self)->Take(static_cast<const int16_t*>(data),
                                                           bytes / sizeof(int16_t), NowMs());
            pa_stream_drop(stream);
        }
    }
    static void OnState(pa_context*, void* self) {
        pa_threaded_mainloop_signal(static_cast<MonitorRecording*>(self)->m_loop, 0);
    }
    static void OnStreamState(pa_stream*, void* self) {
        pa_threaded_mainloop_signal(static_cast<MonitorRecording*>(self)->m_loop, 0);
    }
    static void OnSource(pa_context*, const pa_source_info* info, int eol, void* self) {
        auto* owner = static_cast<MonitorRecording*>(self);
        if (eol == 0 && info != nullptr) {
            owner->m_spec = info->sample_spec;
            owner->m_sourceFound = true;
        }
        if (eol != 0) {
            owner->m_infoDone = true;
            pa_threaded_mainloop_signal(owner->m_loop, 0);
        }
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_sample_spec m_spec{};
    bool m_sourceFound = false;
    bool m_infoDone = false;

    // Shared with the recording thread.
    std::mutex m_lock;
    double m_lastLoud = 0;
    FragmentTest m_test;
    bool m_armed = false;
    double m_found = -1;
};
