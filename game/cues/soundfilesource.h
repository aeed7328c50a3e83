// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIODevice>
#include <QString>

#include <sndfile.h>

namespace trimarka {

// A sound file read on demand as interleaved 16-bit samples, so that a long or
// lying file costs no memory up front. The file stays open while it is read.
class SoundFileSource final : public QIODevice {
public:
    // Throws EMCIDeviceError with libsndfile's text when the file cannot be
    // opened as a sound, and "Unknown error code" for a rate outside 1 kHz to
    // 384 kHz or a channel count outside 1 to 8.
    explicit SoundFileSource(const QString& path);
    ~SoundFileSource() override;

    SoundFileSource(const SoundFileSource&) = delete;
    SoundFileSource& operator=(const SoundFileSource&) = delete;

    int SampleRate() const { return m_sampleRate; }
    int ChannelCount() const { return m_channels; }

    // Back to the first sample; a file that cannot seek stays silent.
    void Rewind();

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_ended; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SNDFILE* m_file = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_frameBytes = 0;
    sf_count_t m_frames = 0;
    sf_count_t m_framesRead = 0;
    bool m_ended = false;
};

} // namespace trimarka
