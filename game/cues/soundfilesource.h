// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace trimarka {

class SoundReader;

// A sound file, or a sound's bytes in memory (a question's sound), read on
// demand as interleaved 16-bit samples, so that a long or lying sound costs
// no memory up front. The file stays open while it is read.
class SoundFileSource final : public QIODevice {
public:
    // Throws EMCIDeviceError with libsndfile's text when the file cannot be
    // opened as a sound, and "Unknown error code" for a rate outside 1 kHz to
    // 384 kHz or a channel count outside 1 to 8.
    explicit SoundFileSource(const QString& path);
    // The same for a sound's bytes, which are shared, not copied.
    static std::unique_ptr<SoundFileSource> FromBytes(const QByteArray& bytes);
    ~SoundFileSource() override;

    SoundFileSource(const SoundFileSource&) = delete;
    SoundFileSource& operator=(const SoundFileSource&) = delete;

    int SampleRate() const;
    int ChannelCount() const;

    // Back to the first sample; a file that cannot seek stays silent.
    void Rewind();

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_ended; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    explicit SoundFileSource(std::unique_ptr<SoundReader> sound);

    std::unique_ptr<SoundReader> m_sound;
    int m_frameBytes = 0;
    qint64 m_framesRead = 0;
    bool m_ended = false;
};

} // namespace trimarka
