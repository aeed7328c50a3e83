// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace trimarka {

// A question's sound kept in a quiz: its bytes, and its length as it decodes.
inline constexpr qint64 kSoundByteLimit = 8 * 1024 * 1024;
inline constexpr qint64 kSoundLengthLimitMs = 3 * 60 * 1000;

// What the game plays at all, cue or question's sound: the sample rate in Hz
// and the number of channels.
inline constexpr int kSoundMinRate = 1000;
inline constexpr int kSoundMaxRate = 384000;
inline constexpr int kSoundMaxChannels = 8;

} // namespace trimarka
