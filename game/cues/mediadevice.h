// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <string>

namespace trimarka {

// A sound file that could not be opened as a device. what() is the sound
// library's text for the failure, or "Unknown error code" when it has none.
class EMCIDeviceError : public std::runtime_error {
public:
    explicit EMCIDeviceError(const std::string& text) : std::runtime_error(text) {}
};

// The game's media player: at most one open sound device at a time, opened
// from FileName. Playing is asynchronous; the event loop keeps running.
class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // Only stores the name; nothing is opened.
    virtual void SetFileName(const QString& fileName) = 0;
    virtual QString FileName() const = 0;

    // Closes an open device first (which cuts off its sound), then opens
    // FileName. Throws EMCIDeviceError and leaves no device open when the file
    // is missing, unreadable or not a sound. With no audio output at all the
    // open still succeeds and the device plays silence.
    virtual void Open() = 0;
    // The same for a sound's bytes in memory (a question's sound), which are
    // shared, not copied; FileName is left as it is.
    virtual void OpenBytes(const QByteArray& bytes) = 0;
    // Starts the open device from its beginning without waiting. A failure to
    // start is not reported.
    virtual void Play() = 0;
    virtual void Close() = 0;
    // Starts reaching the audio output in the background, so that the first
    // Play need not wait for it. Returns at once; nothing where the output
    // needs no reaching.
    virtual void ReachOutput() {}
};

// Stores path as the file name, opens it and starts playing it.
inline void PlayCue(MediaDevice& mp, const QString& path) {
    mp.SetFileName(path);
    mp.Open();
    mp.Play();
}

} // namespace trimarka
