// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundserverstream.h"

#include "soundfilesource.h"
#include "soundlibraries.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <thread>

namespace trimarka {

namespace {

// What the server may hold of a sound ahead of playing it: short, so that a
// cue follows its click at once and a new cue cuts the last one off at once.
constexpr pa_usec_t kLatencyUsec = 40 * 1000;

// Only where the loop exists: libpulse was loaded.
const PulseFunctions& Pa() {
    return *Pulse();
}

// Holds the loop's lock for a scope. libpulse holds the same lock while it runs callbacks on the
// loop's thread, so the callbacks below use the shared members without taking it.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        Pa().pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { Pa().pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// With the loop locked. A connection still being set up counts as connecting.
pa_context_state_t StateOf(pa_context* context, bool connectFailed) {
    // Tested first: when no context could be made, the null pointer alone would look like a
    // connection still being set up, and a wait would run to its timeout.
    if (connectFailed)
        return PA_CONTEXT_FAILED;
    return context == nullptr ? PA_CONTEXT_CONNECTING : Pa().pa_context_get_state(context);
}

} // namespace

std::unique_ptr<SoundOutput> MakeSoundOutput() {
    return std::make_unique<SoundServerStream>();
}

// Each failure here leaves m_loop null, which the public methods take as having no output: they
// return at once and the state stays Stopped.
SoundServerStream::SoundServerStream() {
    if (Pulse() == nullptr)
        return;
    m_loop = Pa().pa_threaded_mainloop_new();
    if (m_loop == nullptr)
        return;
    if (Pa().pa_threaded_mainloop_start(m_loop) < 0) {
        Pa().pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        return;
    }
    // Even setting up the connection (reading the sound library's settings,
    // sharing memory with the server) is left to the loop's thread.
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    // The loop is already running, so its API may be used only under the lock. m_name is set
    // before Connect is queued, since Connect reads it on the loop's thread.
    LoopLock lock(m_loop);
    m_name = name.isEmpty() ? QByteArrayLiteral("trimarka") : name;
    Pa().pa_mainloop_api_once(Pa().pa_threaded_mainloop_get_api(m_loop),
                              &SoundServerStream::Connect, this);
}

// Runs once on the loop's thread. The state callback is set before connecting so that no change is
// missed; from then on OnContextState follows the connection. On failure a sound that Play left
// waiting is given up, and a context already made is kept for the destructor to release.
void SoundServerStream::Connect(pa_mainloop_api* api, void* self) {
    auto* owner = static_cast<SoundServerStream*>(self);
    owner->m_context = Pa().pa_context_new(api, owner->m_name.constData());
    if (owner->m_context != nullptr) {
        Pa().pa_context_set_state_callback(owner->m_context, &SoundServerStream::OnContextState,
                                           owner);
        if (Pa().pa_context_connect(owner->m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0)
            return;
    }
    owner->m_connectFailed = true;
    owner->m_waitingForConnection = false;
}

SoundServerStream::~SoundServerStream() {
    if (m_loop == nullptr)
        return;
    {
        LoopLock lock(m_loop);
        StopLocked();
        if (m_context != nullptr) {
            // The callback goes first, since disconnecting changes the state and would call back
            // into an object being destroyed.
            Pa().pa_context_set_state_callback(m_context, nullptr, nullptr);
            Pa().pa_context_disconnect(m_context);
        }
    }
    // Outside the lock: stopping waits for the loop's thread to end, and that thread may need the
    // lock to get there. The context is released only afterwards, and before the loop it was built
    // on is freed.
    Pa().pa_threaded_mainloop_stop(m_loop);
    if (m_context != nullptr)
        Pa().pa_context_unref(m_context);
    Pa().pa_threaded_mainloop_free(m_loop);
}

bool SoundServerStream::Lost() const {
    if (m_loop == nullptr)
        return false;
    LoopLock lock(m_loop);
    // m_wasConnected implies that m_context exists, so the null pointer of an unfinished setup is
    // never asked. A connection that failed from the start is not lost, which keeps KeepOutput
    // from making a new one each time.
    return m_wasConnected && !PA_CONTEXT_IS_GOOD(Pa().pa_context_get_state(m_context));
}

// Polls every 5 ms, with the lock released while sleeping so that the loop's thread can go on
// connecting. The state is looked at before the clock, so a timeout of 0 still gets one look.
bool SoundServerStream::WaitUntilConnected(int timeoutMs) const {
    if (m_loop == nullptr)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            LoopLock lock(m_loop);
            const pa_context_state_t state = StateOf(m_context, m_connectFailed);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
        }
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void SoundServerStream::Play(SoundFileSource& source) {
    if (m_loop == nullptr)
        return;
    LoopLock lock(m_loop);
    StopLocked();
    m_source = &source;
    m_frameBytes = static_cast<std::size_t>(source.ChannelCount()) * sizeof(qint16);
    // Three cases: a ready connection starts the stream now, one being set up leaves it to
    // OnContextState, and a failed one does neither, so the sound stays silent.
    const pa_context_state_t state = StateOf(m_context, m_connectFailed);
    if (state == PA_CONTEXT_READY)
        StartStream();
    else if (PA_CONTEXT_IS_GOOD(state))
        m_waitingForConnection = true;
}

void SoundServerStream::Stop() {
    if (m_loop == nullptr)
        return;
    LoopLock lock(m_loop);
    StopLocked();
}

// Needs the loop locked. Once it returns no callback can reach the source, so the caller may
// rewind or destroy it.
void SoundServerStream::StopLocked() {
    if (m_drain != nullptr) {
        // Cancelled before it is released, so that OnDrained cannot run later and mark the next
        // sound Idle.
        Pa().pa_operation_cancel(m_drain);
        Pa().pa_operation_unref(m_drain);
        m_drain = nullptr;
    }
    if (m_stream != nullptr) {
        // Both callbacks are removed before disconnecting, or a late event of the old stream could
        // overwrite the state of the next sound.
        Pa().pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        Pa().pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        Pa().pa_stream_disconnect(m_stream);
        Pa().pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    m_source = nullptr;
    m_waitingForConnection = false;
    m_sourceDone = false;
    m_state = State::Stopped;
}

// Needs the loop locked, the connection ready and m_source set. On each failure m_stream is left
// null and the state Stopped, so the sound is silent.
void SoundServerStream::StartStream() {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.rate = static_cast<std::uint32_t>(m_source->SampleRate());
    spec.channels = static_cast<std::uint8_t>(m_source->ChannelCount());
    pa_channel_map map{};
    if (!Pa().pa_sample_spec_valid(&spec) ||
        Pa().pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT) == nullptr)
        return;
    m_stream = Pa().pa_stream_new(m_context, "cue", &spec, &map);
    if (m_stream == nullptr)
        return;
    Pa().pa_stream_set_state_callback(m_stream, &SoundServerStream::OnStreamState, this);
    Pa().pa_stream_set_write_callback(m_stream, &SoundServerStream::OnWrite, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // At 44100 Hz in stereo, 40 ms are 1764 frames of 4 bytes, 7056 bytes. The fields set to -1
    // leave the choice to the server.
    buffer.tlength = static_cast<std::uint32_t>(Pa().pa_usec_to_bytes(kLatencyUsec, &spec));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    if (Pa().pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY,
                                        nullptr, nullptr) < 0) {
        Pa().pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
}

// Hands the server what it asks for; once the source has run out, lets the
// server play what it holds to the end.
void SoundServerStream::Feed(std::size_t bytes) {
    // Loops because the library may offer a smaller buffer than asked for and the source may
    // return less than fits. A remainder smaller than one frame is left unfilled.
    while (!m_sourceDone && bytes >= m_frameBytes) {
        void* data = nullptr;
        std::size_t size = bytes;
        if (Pa().pa_stream_begin_write(m_stream, &data, &size) < 0 || data == nullptr)
            return;
        // Cut to whole frames: 4098 bytes with 4-byte frames become 4096.
        size -= size % m_frameBytes;
        if (size == 0) {
            // A write once begun must be either written or cancelled, here and when the source has
            // run out.
            Pa().pa_stream_cancel_write(m_stream);
            return;
        }
        const qint64 got = m_source->read(static_cast<char*>(data), static_cast<qint64>(size));
        if (got <= 0) {
            Pa().pa_stream_cancel_write(m_stream);
            m_sourceDone = true;
            break;
        }
        Pa().pa_stream_write(m_stream, data, static_cast<std::size_t>(got), nullptr, 0,
                             PA_SEEK_RELATIVE);
        bytes -= static_cast<std::size_t>(got);
    }
    // m_drain marks a drain under way, so that another request from the server meanwhile does not
    // start a second one.
    if (m_sourceDone && m_drain == nullptr)
        m_drain = Pa().pa_stream_drain(m_stream, &SoundServerStream::OnDrained, this);
}

void SoundServerStream::OnContextState(pa_context* context, void* self) {
    auto* stream = static_cast<SoundServerStream*>(self);
    const pa_context_state_t state = Pa().pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        // Never reset: it is what lets Lost tell a broken connection from one that was never made.
        stream->m_wasConnected = true;
        if (stream->m_waitingForConnection) {
            stream->m_waitingForConnection = false;
            stream->StartStream();
        }
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        stream->m_waitingForConnection = false;
    }
}

// The states in between, while the stream is being created, change nothing. A stream that fails is
// only marked Stopped here; StopLocked releases it later.
void SoundServerStream::OnStreamState(pa_stream* stream, void* self) {
    auto* owner = static_cast<SoundServerStream*>(self);
    const pa_stream_state_t state = Pa().pa_stream_get_state(stream);
    if (state == PA_STREAM_READY)
        owner->m_state = State::Active;
    else if (!PA_STREAM_IS_GOOD(state))
        owner->m_state = State::Stopped;
}

void SoundServerStream::OnWrite(pa_stream*, std::size_t bytes, void* self) {
    static_cast<SoundServerStream*>(self)->Feed(bytes);
}

void SoundServerStream::OnDrained(pa_stream*, int success, void* self) {
    auto* owner = static_cast<SoundServerStream*>(self);
    // Releases the reference Feed got from starting the drain, and clears the pointer so that
    // StopLocked does not release it again. A drain that failed leaves the state as it was.
    Pa().pa_operation_unref(owner->m_drain);
    owner->m_drain = nullptr;
    if (success != 0)
        owner->m_state = State::Idle;
}

} // namespace trimarka
