// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown.h"

#include <algorithm>

namespace trimarka {

// Counts milliseconds down from a clamped length (2 seconds become 5), moved only by its owner's
// calls to Advance while it runs.
void Countdown::SetLength(int seconds) {
    m_lengthSeconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    if (!m_started)
        m_remainingMs = m_lengthSeconds * 1000;
}

void Countdown::StartOrPause() {
    if (Expired()) {
        Restart();
        return;
    }
    m_started = true;
    m_running = !m_running;
}

void Countdown::Restart() {
    m_remainingMs = m_lengthSeconds * 1000;
    m_started = true;
    m_running = true;
}

void Countdown::Reset() {
    m_remainingMs = m_lengthSeconds * 1000;
    m_started = false;
    m_running = false;
}

bool Countdown::Advance(int elapsedMs) {
    if (!m_running || elapsedMs <= 0)
        return false;
    // With 300 ms left, a step of 500 ends at 0 and returns true; the next returns false, as
    // m_running is off.
    m_remainingMs = std::max(0, m_remainingMs - elapsedMs);
    if (m_remainingMs > 0)
        return false;
    m_running = false;
    return true;
}

} // namespace trimarka
