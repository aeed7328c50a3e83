// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answertimer.h"
#include "mediadevice.h"
#include "quizinplay.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace trimarka {

// The open question's sound, played on a media device of its own beside the
// cues', so that the cell's cue is heard whole and on time: whether a
// question with a sound is open, whether it plays and where it stands, replay
// and stop. Where it stands is the time since it started, on the clock; the
// device tells nothing back.
//
// A sound the quiz refuses (QuizInPlay::SoundOfCell) is not taken; one the
// device cannot open is refused through the quiz (QuizInPlay::RefuseSound)
// and dropped: the question plays without it and no error is raised.
class QuestionSound : public QObject {
    Q_OBJECT

public:
    using Clock = AnswerTimer::Clock;

    // quiz must outlive it, and so must device, which may be null: the sound
    // then stays silent, as on a machine without a sound output.
    QuestionSound(QuizInPlay& quiz, MediaDevice* device, QObject* parent = nullptr);

    // The clock that measures where the sound stands; the system's steady
    // clock unless set.
    void SetClock(Clock clock);

    // A game was taken into play: when it has a sound, the device reaches its
    // output now, so that the first sound starts with its cell's cue.
    void GameTaken();
    // The game in play's cell's question is open: its sound, if it has one
    // that will play, is taken, stopped; any sound before is dropped.
    void Take(int cell);
    // No question with a sound is open any more: stopped and forgotten.
    void Drop();
    // From its start; nothing without a sound.
    void Play();
    void Stop();
    // From its start, or stopped while it plays (the replay key).
    void ReplayOrStop();

    // A question with a sound that will play is open.
    bool Present() const { return m_lengthMs > 0; }
    bool Playing() const;
    // Where it stands while it plays; 0 otherwise.
    qint64 PositionMs() const;
    qint64 LengthMs() const { return m_lengthMs; }

signals:
    // Taken, dropped, started or stopped; each second while it plays, and
    // when it has played to its end.
    void Changed();

private:
    qint64 Now() const;
    void Tick();
    void Follow();

    QuizInPlay& m_quiz;
    MediaDevice* m_device;
    Clock m_clock;
    QTimer m_ticks;
    int m_cell = 0;
    QByteArray m_bytes;
    qint64 m_lengthMs = 0;
    // When it started, on the clock; nullopt while it does not play.
    std::optional<qint64> m_startedMs;
};

// How the console names the sound and where it stands: «Звук 0:07 / 0:21»,
// the length as the editor shows it (SoundLengthText).
QString SoundPositionText(qint64 positionMs, qint64 lengthMs);

} // namespace trimarka
