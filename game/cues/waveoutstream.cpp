// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waveoutstream.h"

#include "soundfilesource.h"

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace trimarka {

namespace {

static_assert(kDefaultWaveDevice == WAVE_MAPPER);

// Each block holds this much of a sound, and this many blocks are queued on
// the device ahead of playing: enough that a feeder thread woken late does not
// let the sound break up.
constexpr int kBlockMs = 20;
constexpr int kBlocks = 5;

// The sample format PCM, of WAVE_FORMAT_EXTENSIBLE.
constexpr GUID kPcm = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Format {
    int rate = 0;
    int channels = 0;

    bool operator==(const Format&) const = default;
};

Format FormatOf(const SoundFileSource& source) {
    return {source.SampleRate(), source.ChannelCount()};
}

// The speakers of more than two channels, as a WAV file lays them out.
DWORD SpeakersOf(int channels) {
    constexpr DWORD kFront = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
    constexpr DWORD kBack = SPEAKER_BACK_LEFT | SPEAKER_BACK_RIGHT;
    constexpr DWORD kSide = SPEAKER_SIDE_LEFT | SPEAKER_SIDE_RIGHT;
    constexpr DWORD kCentreAndLow = SPEAKER_FRONT_CENTER | SPEAKER_LOW_FREQUENCY;
    switch (channels) {
    case 3:
        return kFront | SPEAKER_FRONT_CENTER;
    case 4:
        return kFront | kBack;
    case 5:
        return kFront | SPEAKER_FRONT_CENTER | kBack;
    case 6:
        return kFront | kCentreAndLow | kBack;
    case 7:
        return kFront | kCentreAndLow | SPEAKER_BACK_CENTER | kSide;
    default:
        return kFront | kCentreAndLow | kBack | kSide;
    }
}

// Interleaved 16-bit samples, as SoundFileSource gives them.
WAVEFORMATEXTENSIBLE WaveFormatOf(Format format) {
    WAVEFORMATEXTENSIBLE wave{};
    wave.Format.wFormatTag = WAVE_FORMAT_PCM;
    wave.Format.nChannels = static_cast<WORD>(format.channels);
    wave.Format.nSamplesPerSec = static_cast<DWORD>(format.rate);
    wave.Format.wBitsPerSample = 16;
    wave.Format.nBlockAlign = static_cast<WORD>(format.channels * 2);
    wave.Format.nAvgBytesPerSec = wave.Format.nSamplesPerSec * wave.Format.nBlockAlign;
    if (format.channels > 2) {
        wave.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
        wave.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
        wave.Samples.wValidBitsPerSample = 16;
        wave.dwChannelMask = SpeakersOf(format.channels);
        wave.SubFormat = kPcm;
    }
    return wave;
}

// The device itself has gone (unplugged, its driver removed), not merely
// refused a sound.
bool DeviceGone(MMRESULT result) {
    return result == MMSYSERR_NODRIVER || result == MMSYSERR_BADDEVICEID;
}

// A block's header and samples; queued from its write until the device has
// marked it done and it has been taken back.
struct Block {
    WAVEHDR header{};
    std::vector<char> bytes;
    bool queued = false;
};

class WaveOutStream final : public SoundOutput {
public:
    explicit WaveOutStream(UINT device);
    ~WaveOutStream() override;

    WaveOutStream(const WaveOutStream&) = delete;
    WaveOutStream& operator=(const WaveOutStream&) = delete;

    bool Lost() const override;
    bool WaitUntilConnected(int timeoutMs) const override;
    void Prepare(const SoundFileSource& source) override;
    void Play(SoundFileSource& source) override;
    void Stop() override;
    State CurrentState() const override { return m_state.load(); }

private:
    enum class Reach { Reaching, Reached, None };

    // The feeder thread. It alone opens and closes the device and touches
    // the blocks; every use of m_out and of the source is under m_mutex.
    void Run();
    void Serve(std::unique_lock<std::mutex>& lock);
    bool Open(std::unique_lock<std::mutex>& lock, Format format);
    void CloseDevice(HWAVEOUT device);
    void TakeBackDone();
    void Fill();

    void StopLocked();

    const UINT m_device;
    // Set by Prepare, Play and the destructor, and by the device for each
    // block done; the feeder waits on it.
    const HANDLE m_wake;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_reachedChanged;
    Reach m_reach = Reach::Reaching;
    bool m_lost = false;
    bool m_quit = false;
    SoundFileSource* m_source = nullptr; // the sound to play; null when stopped
    std::optional<Format> m_prepared;    // to open the device for, from Prepare
    bool m_sourceDone = false;
    HWAVEOUT m_out = nullptr;
    Format m_format;
    std::array<Block, kBlocks> m_blocks;
    std::atomic<State> m_state{State::Stopped};
    std::thread m_feeder;
};

WaveOutStream::WaveOutStream(UINT device)
    : m_device(device), m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (m_wake == nullptr) {
        m_reach = Reach::None;
        return;
    }
    m_feeder = std::thread(&WaveOutStream::Run, this);
}

WaveOutStream::~WaveOutStream() {
    {
        std::lock_guard lock(m_mutex);
        StopLocked();
        m_quit = true;
    }
    if (m_wake == nullptr)
        return;
    SetEvent(m_wake);
    m_feeder.join();
    CloseHandle(m_wake);
}

bool WaveOutStream::Lost() const {
    std::lock_guard lock(m_mutex);
    return m_lost;
}

bool WaveOutStream::WaitUntilConnected(int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    m_reachedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_reach != Reach::Reaching; });
    return m_reach == Reach::Reached && !m_lost;
}

void WaveOutStream::Prepare(const SoundFileSource& source) {
    {
        std::lock_guard lock(m_mutex);
        m_prepared = FormatOf(source);
    }
    if (m_wake != nullptr)
        SetEvent(m_wake);
}

void WaveOutStream::Play(SoundFileSource& source) {
    {
        std::lock_guard lock(m_mutex);
        StopLocked();
        m_source = &source;
        m_prepared.reset();
    }
    if (m_wake != nullptr)
        SetEvent(m_wake);
}

void WaveOutStream::Stop() {
    std::lock_guard lock(m_mutex);
    StopLocked();
}

// The blocks queued are marked done at once; the feeder takes them back.
void WaveOutStream::StopLocked() {
    if (m_out != nullptr)
        waveOutReset(m_out);
    m_source = nullptr;
    m_sourceDone = false;
    m_state = State::Stopped;
}

void WaveOutStream::Run() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    // Counting the devices loads the system's audio drivers, which may take
    // a while: here, so that neither the program's start nor a Play waits.
    const UINT count = waveOutGetNumDevs();
    std::unique_lock lock(m_mutex);
    m_reach =
        (m_device == WAVE_MAPPER ? count > 0 : m_device < count) ? Reach::Reached : Reach::None;
    m_reachedChanged.notify_all();
    if (m_reach == Reach::None)
        return;
    while (!m_quit) {
        lock.unlock();
        WaitForSingleObject(m_wake, INFINITE);
        lock.lock();
        if (!m_quit)
            Serve(lock);
    }
    CloseDevice(std::exchange(m_out, nullptr));
}

// Opens the device for the sound playing, else for the one prepared, unless
// it is open for it; then fills what the device has played.
void WaveOutStream::Serve(std::unique_lock<std::mutex>& lock) {
    TakeBackDone();
    const std::optional<Format> wanted =
        m_source != nullptr ? std::optional(FormatOf(*m_source)) : m_prepared;
    if (wanted && (m_out == nullptr || m_format != *wanted) && !Open(lock, *wanted))
        return;
    // A Play while the device opened has woken the feeder again.
    if (m_source != nullptr && m_out != nullptr && m_format == FormatOf(*m_source))
        Fill();
}

// With the lock released while the device closes and opens, so that Play and
// Stop need not wait for the driver.
bool WaveOutStream::Open(std::unique_lock<std::mutex>& lock, Format format) {
    const HWAVEOUT old = std::exchange(m_out, nullptr);
    lock.unlock();
    CloseDevice(old);
    const WAVEFORMATEXTENSIBLE wave = WaveFormatOf(format);
    HWAVEOUT opened = nullptr;
    const MMRESULT result = waveOutOpen(&opened, m_device, &wave.Format,
                                        reinterpret_cast<DWORD_PTR>(m_wake), 0, CALLBACK_EVENT);
    const std::size_t blockFrames = std::max(1, format.rate * kBlockMs / 1000);
    for (Block& block : m_blocks)
        block.bytes.resize(blockFrames * wave.Format.nBlockAlign);
    lock.lock();
    if (m_prepared == format)
        m_prepared.reset();
    if (result != MMSYSERR_NOERROR) {
        m_lost = DeviceGone(result);
        // A sound the device refuses stays silent.
        if (m_source != nullptr && FormatOf(*m_source) == format)
            m_source = nullptr;
        return false;
    }
    m_out = opened;
    m_format = format;
    return true;
}

void WaveOutStream::CloseDevice(HWAVEOUT device) {
    if (device == nullptr)
        return;
    waveOutReset(device);
    for (Block& block : m_blocks) {
        if (block.queued)
            waveOutUnprepareHeader(device, &block.header, sizeof(WAVEHDR));
        block.queued = false;
    }
    waveOutClose(device);
}

void WaveOutStream::TakeBackDone() {
    for (Block& block : m_blocks) {
        if (block.queued && (block.header.dwFlags & WHDR_DONE) != 0) {
            waveOutUnprepareHeader(m_out, &block.header, sizeof(WAVEHDR));
            block.queued = false;
        }
    }
}

// Writes the source's next samples into every block the device is not
// holding; once the source has run out and the device has played every block
// to its end, the sound is Idle.
void WaveOutStream::Fill() {
    for (Block& block : m_blocks) {
        if (m_sourceDone)
            break;
        if (block.queued)
            continue;
        const qint64 got =
            m_source->read(block.bytes.data(), static_cast<qint64>(block.bytes.size()));
        if (got <= 0) {
            m_sourceDone = true;
            break;
        }
        block.header = WAVEHDR{};
        block.header.lpData = block.bytes.data();
        block.header.dwBufferLength = static_cast<DWORD>(got);
        MMRESULT result = waveOutPrepareHeader(m_out, &block.header, sizeof(WAVEHDR));
        if (result == MMSYSERR_NOERROR) {
            result = waveOutWrite(m_out, &block.header, sizeof(WAVEHDR));
            if (result != MMSYSERR_NOERROR)
                waveOutUnprepareHeader(m_out, &block.header, sizeof(WAVEHDR));
        }
        if (result != MMSYSERR_NOERROR) {
            m_lost = DeviceGone(result);
            StopLocked();
            return;
        }
        block.queued = true;
        m_state = State::Active;
    }
    if (m_sourceDone &&
        std::none_of(m_blocks.begin(), m_blocks.end(), [](const Block& b) { return b.queued; }))
        m_state = State::Idle;
}

} // namespace

std::unique_ptr<SoundOutput> MakeWaveOutStream(unsigned device) {
    return std::make_unique<WaveOutStream>(device);
}

std::unique_ptr<SoundOutput> MakeSoundOutput() {
    return MakeWaveOutStream();
}

} // namespace trimarka
