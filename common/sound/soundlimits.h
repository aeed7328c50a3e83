// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// A question's sound's bytes and length: kSoundByteLimit and
// kSoundLengthLimitMs, with the quiz's other limits.
#include "richquiz.h"

namespace trimarka {

// What the game plays at all, cue or question's sound: the sample rate in Hz
// and the number of channels.
inline constexpr int kSoundMinRate = 1000;
inline constexpr int kSoundMaxRate = 384000;
inline constexpr int kSoundMaxChannels = 8;

} // namespace trimarka
