// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mediadevice.h"
#include "soundoutput.h"

#include <QString>

#include <functional>
#include <memory>

namespace trimarka {

class SoundFileSource;

// The game's media player on the machine's sound output (soundoutput.h): on
// Linux the session's sound server (PulseAudio, or a server that speaks its
// protocol, as PipeWire does), on Windows the system's default device. Open
// opens the file with libsndfile (any format it reads); Play streams it to the
// output. The output is reached in the background from the first Open or
// ReachOutput on, so that neither opening nor the program's start waits for
// it. A sound that has run out is left to drain, so its last moments are
// heard; only the next Open, Close or the destructor stops it.
class MediaPlayer final : public MediaDevice {
public:
    enum class Output { System, None };
    // Asked at every Open for the output to play on. With None, or where no
    // output answers, files still open and fail as usual, and Play is silent.
    using OutputChooser = std::function<Output()>;

    using State = SoundOutput::State;

    // Plays on the machine's output.
    MediaPlayer();
    explicit MediaPlayer(OutputChooser chooseOutput);
    ~MediaPlayer() override;

    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    void SetFileName(const QString& fileName) override;
    QString FileName() const override;
    // Sounds with a rate outside 1 kHz to 384 kHz or more than 8 channels are
    // refused with "Unknown error code".
    void Open() override;
    void OpenBytes(const QByteArray& bytes) override;
    void Play() override;
    void Close() override;
    void ReachOutput() override;

    bool IsOpen() const;
    // Stopped unless an open device has been played on the output; Active
    // once the output has taken the sound, Idle once it has run out.
    State OutputState() const;

    // Whether the machine's output (on Linux, the sound server) answers,
    // waiting at most timeoutMs for it.
    static bool SoundServerAnswers(int timeoutMs);

private:
    void Use(std::unique_ptr<SoundFileSource> source);

    OutputChooser m_chooseOutput;
    QString m_fileName;
    std::unique_ptr<SoundFileSource> m_source;
    std::unique_ptr<SoundOutput> m_output;
    bool m_onOutput = false;
};

} // namespace trimarka
