// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "answertimer.h"

namespace trimarka {

namespace {

// Often enough that the shown second changes within a tenth of a second of
// the true one.
constexpr int kTickMs = 100;

} // namespace

AnswerTimer::AnswerTimer(QObject* parent) : QObject(parent) {
    m_ticks.setInterval(kTickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &AnswerTimer::Tick);
}

void AnswerTimer::SetLength(int seconds) {
    m_countdown.SetLength(seconds);
    emit Changed();
}

void AnswerTimer::StartOrPause() {
    // Time since the last tick is counted before the state changes; a pause 40 ms after a tick
    // would otherwise lose those 40 ms.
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
        // Measuring starts afresh on each start, so time spent paused is not charged to the
        // countdown.
        m_since.start();
        m_ticks.start();
    } else
        m_ticks.stop();
    emit Changed();
}

void AnswerTimer::Tick() {
    if (!m_countdown.Running())
        return;
    const int shown = m_countdown.ShownSeconds();
    // The time really elapsed is taken off, not the nominal interval, so late ticks do not slow
    // the countdown.
    const bool reachedZero = m_countdown.Advance(static_cast<int>(m_since.restart()));
    if (reachedZero)
        m_ticks.stop();
    // Listeners hear of a new shown second, not of every tick, and the last Changed comes before
    // Expired.
    if (shown != m_countdown.ShownSeconds())
        emit Changed();
    if (reachedZero)
        emit Expired();
}

} // namespace trimarka
