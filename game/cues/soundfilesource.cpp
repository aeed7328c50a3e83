// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundfilesource.h"

#include "mediadevice.h"
#include "soundlimits.h"
#include "soundreader.h"

#include <algorithm>
#include <string>

namespace trimarka {

namespace {

// Turns an opened sound reader into a read-only QIODevice of 16-bit samples. Files and bytes both
// pass through Playable before the private constructor, which can therefore count on a reader with
// at least one channel. Reading advances a frame count and sets an end mark, which bytesAvailable
// and atEnd report from and Rewind sets afresh.
std::unique_ptr<SoundReader> Playable(std::unique_ptr<SoundReader> sound,
                                      const std::string& error) {
    if (sound == nullptr)
        throw EMCIDeviceError(error);
    if (sound->SampleRate() < kSoundMinRate || sound->SampleRate() > kSoundMaxRate ||
        sound->Channels() < 1 || sound->Channels() > kSoundMaxChannels)
        throw EMCIDeviceError("Unknown error code");
    return sound;
}

std::unique_ptr<SoundReader> OpenFile(const QString& path) {
    std::string error;
    auto sound = SoundReader::OpenFile(path, error);
    return Playable(std::move(sound), error);
}

} // namespace

SoundFileSource::SoundFileSource(const QString& path) : SoundFileSource(OpenFile(path)) {}

std::unique_ptr<SoundFileSource> SoundFileSource::FromBytes(const QByteArray& bytes) {
    std::string error;
    auto sound = SoundReader::OpenBytes(bytes, error);
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<SoundFileSource>(new SoundFileSource(Playable(std::move(sound), error)));
}

// m_sound is declared before m_frameBytes, so it is already set when its channels are asked for. A
// stereo sound has 2 * 2 = 4 bytes a frame.
SoundFileSource::SoundFileSource(std::unique_ptr<SoundReader> sound)
    : m_sound(std::move(sound)),
      m_frameBytes(m_sound->Channels() * static_cast<int>(sizeof(short))) {
    // Unbuffered, so that QIODevice holds no samples read ahead, which would be stale after a
    // Rewind.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

SoundFileSource::~SoundFileSource() {
    QIODevice::close();
}

int SoundFileSource::SampleRate() const {
    return m_sound->SampleRate();
}

int SoundFileSource::ChannelCount() const {
    return m_sound->Channels();
}

void SoundFileSource::Rewind() {
    m_framesRead = 0;
    m_ended = !m_sound->Rewind();
}

qint64 SoundFileSource::bytesAvailable() const {
    if (m_ended)
        return 0;
    // Until a read comes back empty, at least one frame is reported, even when the stated length
    // is used up: a stereo sound with 100 of 100 frames read still reports 4 bytes.
    return std::max<qint64>(m_sound->Frames() - m_framesRead, 1) * m_frameBytes;
}

qint64 SoundFileSource::readData(char* data, qint64 maxSize) {
    // Whole frames only: 10 bytes of room for 4-byte frames gives 2 frames, 8 bytes. Room for less
    // than a frame returns 0 without marking the end.
    const qint64 wanted = maxSize / m_frameBytes;
    if (m_ended || wanted == 0)
        return 0;
    const qint64 got = m_sound->Read(reinterpret_cast<short*>(data), wanted);
    if (got <= 0) {
        m_ended = true;
        return 0;
    }
    m_framesRead += got;
    return got * m_frameBytes;
}

} // namespace trimarka
