// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundfilesource.h"

#include "mediadevice.h"
#include "soundlibraries.h"

#include <QFile>

#include <algorithm>

namespace trimarka {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;

} // namespace

SoundFileSource::SoundFileSource(const QString& path) {
    SF_INFO info{};
    m_file = Sndfile().sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (m_file == nullptr) {
        const char* text = Sndfile().sf_strerror(nullptr);
        throw EMCIDeviceError(text != nullptr && *text != '\0' ? text : "Unknown error code");
    }
    if (info.samplerate < kMinRate || info.samplerate > kMaxRate || info.channels < 1 ||
        info.channels > kMaxChannels) {
        Sndfile().sf_close(m_file);
        throw EMCIDeviceError("Unknown error code");
    }
    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    m_frameBytes = info.channels * static_cast<int>(sizeof(short));
    m_frames = std::max<sf_count_t>(info.frames, 0);
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

SoundFileSource::~SoundFileSource() {
    QIODevice::close();
    Sndfile().sf_close(m_file);
}

void SoundFileSource::Rewind() {
    m_framesRead = 0;
    m_ended = Sndfile().sf_seek(m_file, 0, SEEK_SET) != 0;
}

qint64 SoundFileSource::bytesAvailable() const {
    if (m_ended)
        return 0;
    return std::max<qint64>(m_frames - m_framesRead, 1) * m_frameBytes;
}

qint64 SoundFileSource::readData(char* data, qint64 maxSize) {
    const sf_count_t wanted = maxSize / m_frameBytes;
    if (m_ended || wanted == 0)
        return 0;
    const sf_count_t got = Sndfile().sf_readf_short(m_file, reinterpret_cast<short*>(data), wanted);
    if (got <= 0) {
        m_ended = true;
        return 0;
    }
    m_framesRead += got;
    return got * m_frameBytes;
}

} // namespace trimarka
