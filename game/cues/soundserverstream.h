// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "soundoutput.h"

#include <QByteArray>

#include <atomic>
#include <cstddef>

struct pa_context;
struct pa_mainloop_api;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace trimarka {

// The output on Linux: a connection to the session's sound server, made in the
// background on the sound library's own thread, and at most one sound playing
// on it. The server asks for samples as it needs them; they are read from the
// source on that thread. Lost once the connection has broken off.
class SoundServerStream final : public SoundOutput {
public:
    // Starts connecting and returns at once.
    SoundServerStream();
    ~SoundServerStream() override;

    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    bool Lost() const override;
    bool WaitUntilConnected(int timeoutMs) const override;
    void Play(SoundFileSource& source) override;
    void Stop() override;
    State CurrentState() const override { return m_state.load(); }

private:
    static void Connect(pa_mainloop_api* api, void* self);
    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void OnDrained(pa_stream* stream, int success, void* self);

    void StartStream();
    void Feed(std::size_t bytes);
    void StopLocked();

    pa_threaded_mainloop* m_loop = nullptr;
    QByteArray m_name;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_operation* m_drain = nullptr;
    SoundFileSource* m_source = nullptr;
    std::size_t m_frameBytes = 0;
    bool m_waitingForConnection = false;
    bool m_sourceDone = false;
    bool m_wasConnected = false;
    bool m_connectFailed = false;
    std::atomic<State> m_state{State::Stopped};
};

} // namespace trimarka
