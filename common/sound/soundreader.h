// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace trimarka {

// A sound decoded with libsndfile as interleaved 16-bit samples, from a file
// or from bytes in memory, read on demand. libsndfile is loaded when the first
// sound is opened, not linked, so that a program's start does not wait for it
// and its codecs: every program reads sounds this one way.
class SoundReader {
public:
    // nullptr when it cannot be opened as a sound; error then says why in
    // libsndfile's words ("Unknown error code" when it has none), or gives the
    // loader's message when libsndfile cannot be loaded.
    static std::unique_ptr<SoundReader> OpenFile(const QString& path, std::string& error);
    // The bytes are shared, not copied, and kept while the sound is open.
    static std::unique_ptr<SoundReader> OpenBytes(const QByteArray& bytes, std::string& error);
    ~SoundReader();

    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    // The length in frames as libsndfile takes it from the header; for WAV
    // no more than the bytes hold.
    qint64 Frames() const { return m_frames; }
    // libsndfile's SF_FORMAT_* value: the container and the encoding.
    int Format() const { return m_format; }

    // Decodes up to frames frames into samples (frames × Channels() values);
    // returns how many, 0 at the end or when decoding has failed.
    qint64 Read(short* samples, qint64 frames);
    // Whether decoding has stopped on damaged data.
    bool Failed() const;
    // Back to the first frame; false when the sound cannot seek.
    bool Rewind();
    // To the frame, counted from the first; false when the sound cannot seek
    // there.
    bool Seek(qint64 frame);

private:
    struct Handle; // the open sound and, when read from memory, its bytes
    explicit SoundReader(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> m_handle;
    int m_sampleRate = 0;
    int m_channels = 0;
    qint64 m_frames = 0;
    int m_format = 0;
};

} // namespace trimarka
