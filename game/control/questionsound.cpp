// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionsound.h"

#include "soundtext.h"

#include <algorithm>
#include <utility>

namespace trimarka {

// Plays the open question's sound and works out its position from a clock, as the device is only
// told to open, play and close. Take stores a cell's bytes and length, Play hands the bytes to the
// device and notes the start time, and a single-shot timer is then set again from Tick until the
// length has passed. That start time decides whether the sound counts as playing.
QString SoundPositionText(qint64 positionMs, qint64 lengthMs) {
    return QStringLiteral("Звук %1 / %2").arg(SoundTimeText(positionMs), SoundLengthText(lengthMs));
}

QuestionSound::QuestionSound(QuizInPlay& quiz, MediaDevice* device, QObject* parent)
    : QObject(parent), m_quiz(quiz), m_device(device), m_clock(SteadyClockMs) {
    m_ticks.setSingleShot(true);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &QuestionSound::Tick);
}

void QuestionSound::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

qint64 QuestionSound::Now() const {
    return m_clock();
}

void QuestionSound::GameTaken() {
    if (m_device != nullptr && m_quiz.GameHasSound())
        m_device->ReachOutput();
}

void QuestionSound::Take(int cell) {
    Drop();
    const QuizInPlay::Sound sound = m_quiz.SoundOfCell(cell);
    if (sound.bytes.isEmpty())
        return;
    m_cell = cell;
    m_bytes = sound.bytes;
    m_lengthMs = sound.lengthMs;
    emit Changed();
}

void QuestionSound::Drop() {
    if (!Present())
        return;
    // Stop comes first, so the device is closed while the bytes it was given are still held.
    Stop();
    m_cell = 0;
    m_bytes.clear();
    m_lengthMs = 0;
    emit Changed();
}

void QuestionSound::Play() {
    if (!Present())
        return;
    m_ticks.stop();
    m_startedMs.reset();
    try {
        if (m_device != nullptr) {
            m_device->OpenBytes(m_bytes);
            m_device->Play();
        }
    } catch (const EMCIDeviceError& error) {
        // Drop resets m_cell to 0, so the cell is kept for RefuseSound, which indexes by cell - 1.
        const int cell = m_cell;
        Drop();
        m_quiz.RefuseSound(cell, QString::fromUtf8(error.what()));
        return;
    }
    // Taken after the device has started, so the time spent opening the sound does not count
    // towards its position.
    m_startedMs = Now();
    Follow();
    emit Changed();
}

void QuestionSound::Stop() {
    if (!m_startedMs)
        return;
    m_startedMs.reset();
    m_ticks.stop();
    if (m_device != nullptr)
        m_device->Close();
    emit Changed();
}

void QuestionSound::ReplayOrStop() {
    if (Playing())
        Stop();
    else
        Play();
}

bool QuestionSound::Playing() const {
    return m_startedMs && Now() - *m_startedMs < m_lengthMs;
}

qint64 QuestionSound::PositionMs() const {
    return Playing() ? Now() - *m_startedMs : 0;
}

// The next tick falls where the shown second changes, or at the end.
void QuestionSound::Follow() {
    const qint64 elapsed = std::max<qint64>(0, Now() - *m_startedMs);
    // At 7,300 ms of 21,000 the wait is min(13,700, 700) = 700 ms, when second 8 begins; at 20,800
    // of 20,900 it is 100 ms, the end.
    const qint64 wait = std::min(m_lengthMs - elapsed, 1000 - elapsed % 1000);
    // At least 1 ms: the clock may pass the end between Tick's test and this reading, which makes
    // wait zero or negative.
    m_ticks.start(static_cast<int>(std::max<qint64>(1, wait)));
}

void QuestionSound::Tick() {
    if (!m_startedMs)
        return;
    if (Playing())
        Follow();
    else
        m_startedMs.reset();
    emit Changed();
}

} // namespace trimarka
