// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace trimarka {

// The answer timer's rules, free of any clock: a countdown of whole seconds
// that its owner advances by the milliseconds that passed.
class Countdown {
public:
    static constexpr int kDefaultSeconds = 30;
    static constexpr int kMinSeconds = 5;
    static constexpr int kMaxSeconds = 300;

    int LengthSeconds() const { return m_lengthSeconds; }
    // Clamped to kMinSeconds..kMaxSeconds. A countdown that is not started
    // takes the new length at once; a started one keeps its time until reset.
    void SetLength(int seconds);

    // From the first start until a reset; the digits show while started.
    bool Started() const { return m_started; }
    bool Running() const { return m_running; }
    // Reached zero and stays there until started again or reset.
    bool Expired() const { return m_started && m_remainingMs == 0; }
    int RemainingMs() const { return m_remainingMs; }
    // The seconds the digits show: the remaining time rounded up.
    int ShownSeconds() const { return (m_remainingMs + 999) / 1000; }

    // Starts, pauses or resumes; an expired countdown starts again from its
    // full length.
    void StartOrPause();
    // Starts again from the full length, whatever its state.
    void Restart();
    // Back to the full length, stopped and not shown.
    void Reset();
    // Moves a running countdown on by elapsedMs; true when this step reached
    // zero.
    bool Advance(int elapsedMs);

private:
    int m_lengthSeconds = kDefaultSeconds;
    int m_remainingMs = kDefaultSeconds * 1000;
    bool m_started = false;
    bool m_running = false;
};

} // namespace trimarka
