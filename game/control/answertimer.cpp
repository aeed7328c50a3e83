// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answertimer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <utility>

namespace trimarka {

// Runs the answer countdown from a clock and reports it through Changed and Expired. The ticks
// only prompt a look at the clock: Tick hands the measured time to m_countdown, so a late tick
// loses nothing. Follow must come after each start, pause or reset, to match the ticks to the
// countdown's state.
QString TimerText(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 SteadyClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// Often enough that the shown second changes within a tenth of a second of
// the true one.
constexpr int kTickMs = 100;

} // namespace

AnswerTimer::AnswerTimer(QObject* parent) : QObject(parent), m_clock(SteadyClockMs) {
    m_ticks.setInterval(kTickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &AnswerTimer::Tick);
}

void AnswerTimer::SetClock(Clock clock) {
    m_clock = std::move(clock);
    // Readings of two clocks cannot be compared, so measuring starts afresh from the new one.
    m_lastMs = m_clock();
}

void AnswerTimer::SetLength(int seconds) {
    m_countdown.SetLength(seconds);
    emit Changed();
}

void AnswerTimer::StartOrPause() {
    // Counts the time since the last tick before a pause takes effect.
    Tick();
    m_countdown.StartOrPause();
    Follow();
}

void AnswerTimer::Reset() {
    m_countdown.Reset();
    Follow();
}

void AnswerTimer::SetStartsOnCellOpen(bool starts) {
    m_startsOnCellOpen = starts;
    emit Changed();
}

void AnswerTimer::CellOpened() {
    if (!m_startsOnCellOpen)
        return;
    m_countdown.Restart();
    Follow();
}

void AnswerTimer::Follow() {
    if (m_countdown.Running()) {
        // Time spent paused must not count when the countdown goes on.
        m_lastMs = m_clock();
        m_ticks.start();
    } else
        m_ticks.stop();
    emit Changed();
}

void AnswerTimer::Tick() {
    if (!m_countdown.Running())
        return;
    const int shown = m_countdown.ShownSeconds();
    const qint64 now = m_clock();
    // A clock that steps back counts as no time, and the upper bound keeps the cast to int in
    // range.
    const qint64 elapsed = std::clamp<qint64>(now - m_lastMs, 0, INT_MAX);
    m_lastMs = now;
    const bool reachedZero = m_countdown.Advance(static_cast<int>(elapsed));
    if (reachedZero)
        m_ticks.stop();
    if (shown != m_countdown.ShownSeconds())
        emit Changed();
    // Comes after Changed, so listeners have the last digits before the expiry.
    if (reachedZero)
        emit Expired();
}

} // namespace trimarka
