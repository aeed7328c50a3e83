// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "soundoutput.h"

#include <memory>

namespace trimarka {

// The system's default waveOut device, the one the user chose.
inline constexpr unsigned kDefaultWaveDevice = 0xFFFFFFFFu;

// The output on Windows: a waveOut device (winmm), fed from a thread of its
// own in blocks of 20 ms, a few of them queued ahead, so that a sound starts
// as soon as its first block is written and Stop cuts it off at once. The
// device is reached on that thread (the system's audio drivers load then) and
// opened there for the rate and channels of the sound prepared or played,
// staying open for the next sound of the same. Where the device does not
// exist (no device at all) it plays nothing; it is lost when its driver goes
// away.
std::unique_ptr<SoundOutput> MakeWaveOutStream(unsigned device = kDefaultWaveDevice);

} // namespace trimarka
