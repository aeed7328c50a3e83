// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace trimarka {

class SoundFileSource;

// The machine's sound output as the players use it: reached in the
// background, it plays at most one sound at a time. Samples are read from the
// source on the output's own thread, so the source must be left alone between
// Play and the next Stop or Play, and must outlive them.
class SoundOutput {
public:
    enum class State { Stopped, Active, Idle };

    virtual ~SoundOutput() = default;

    // The output was reached and has since been lost: a new one is needed.
    virtual bool Lost() const = 0;
    // Waits at most timeoutMs for the output to be reached; true once it is.
    virtual bool WaitUntilConnected(int timeoutMs) const = 0;

    // The next Play is likely to be of source's rate and channels: the output
    // gets ready for them in the background, where it needs to (a waveOut
    // device is opened for them), so that Play need not wait. Returns at once.
    virtual void Prepare(const SoundFileSource& source) { static_cast<void>(source); }

    // Stops the sound playing and plays source from where it stands, without
    // waiting. Before the output is reached, the sound starts once it is;
    // where there is no output it stays silent.
    virtual void Play(SoundFileSource& source) = 0;
    // Cuts the sound off at once; the source is not read after it returns.
    virtual void Stop() = 0;

    // Stopped, Active once the output has taken the sound, Idle once the
    // sound has run out and been played to its end.
    virtual State CurrentState() const = 0;
};

// The platform's output, which starts reaching it and returns at once: the
// session's sound server on Linux, the system's default device on Windows.
std::unique_ptr<SoundOutput> MakeSoundOutput();

// Makes output anew where there is none or it was lost. One that was never
// reached is not asked again; one that went away may have come back.
inline void KeepOutput(std::unique_ptr<SoundOutput>& output) {
    if (!output || output->Lost())
        output = MakeSoundOutput();
}

} // namespace trimarka
