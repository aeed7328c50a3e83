// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace trimarka {

// How the timer's digits read: minutes and seconds, "0:30".
QString TimerText(int seconds);

// Milliseconds on the system's steady clock.
qint64 SteadyClockMs();

// The answer timer on the event loop: a Countdown advanced by the time that
// really passed, told to its observers as it changes.
class AnswerTimer : public QObject {
    Q_OBJECT

public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    explicit AnswerTimer(QObject* parent = nullptr);

    // The clock that measures the time passed; the system's steady clock
    // unless set. Set it before starting the timer.
    void SetClock(Clock clock);

    const Countdown& State() const { return m_countdown; }
    void SetLength(int seconds);
    void StartOrPause();
    void Reset();
    // Whether opening a cell starts the timer again from its full length; off
    // unless set.
    bool StartsOnCellOpen() const { return m_startsOnCellOpen; }
    void SetStartsOnCellOpen(bool starts);
    // A cell was opened: restarts the timer when it starts on cell open.
    void CellOpened();

signals:
    void Changed();
    // The countdown reached zero (once per run down).
    void Expired();

private:
    void Tick();
    void Follow();

    Countdown m_countdown;
    QTimer m_ticks;
    Clock m_clock;
    qint64 m_lastMs = 0;
    bool m_startsOnCellOpen = false;
};

} // namespace trimarka
