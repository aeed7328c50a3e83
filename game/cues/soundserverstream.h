// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <atomic>
#include <cstddef>

struct pa_context;
struct pa_mainloop_api;
struct pa_operation;
struct pa_stream;
struct pa_threaded_mainloop;

namespace trimarka {

class SoundFileSource;

// A connection to the session's sound server, made in the background on the
// sound library's own thread, and at most one sound playing on it. The server
// asks for samples as it needs them; they are read from the source on that
// thread, so the source must be left alone between Play and the next Stop or
// Play, and must outlive them.
class SoundServerStream {
public:
    enum class State { Stopped, Active, Idle };

    // Starts connecting and returns at once.
    SoundServerStream();
    ~SoundServerStream();

    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    // The connection was made and has since broken off: a new one is needed.
    bool Lost() const;
    // Waits at most timeoutMs for the connection; true once it is made.
    bool WaitUntilConnected(int timeoutMs) const;

    // Stops the sound playing and plays source from where it stands. Before
    // the connection is made, the sound starts once it is; without a
    // connection it stays silent.
    void Play(SoundFileSource& source);
    void Stop();

    // Stopped, Active once the server has taken the sound, Idle once the
    // sound has run out and been played to its end.
    State CurrentState() const { return m_state.load(); }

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
