// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer timer: its rules step by step, and on the event loop.
#include "answertimer.h"
#include "countdown.h"

#include <QSignalSpy>
#include <QTest>

using trimarka::AnswerTimer;
using trimarka::Countdown;

// Checks the countdown on two levels. The step table drives a bare Countdown, where time moves
// just by the milliseconds handed to Advance(), so its results are exact and need no waiting. The
// other tests use AnswerTimer, which reads a clock and reports through signals while the event
// loop turns; one replaces that clock with a variable, another leaves the built-in one in place.
// The Qt Test main macro at the end supplies the application object whose event loop the waiting
// macros run.
class CountdownTest : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void runsOnTheEventLoop();
    void followsTheSteadyClock();
    void cellOpenStartsItOnlyWhenAsked();
};

void CountdownTest::steps_data() {
    // Steps, space-separated: "length:N", "press" (N), "reset", "restart",
    // "+MS" (time passes). Then what the countdown shows after them.
    QTest::addColumn<QString>("steps");
    // Seconds are rounded up: 29900 ms left shows 30, 27500 ms shows 28, and 0 appears when
    // nothing is left.
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("expired");
    // Counts the Advance() calls that returned true, so a second report for the same run-out would
    // fail the row even though the shown value stays 0.
    QTest::addColumn<int>("zeroesReached");
    // clang-format off
    QTest::newRow("fresh: 30 s, not shown") << "" << 30 << false << false << false << 0;
    QTest::newRow("time passes while not started") << "+5000" << 30 << false << false << false << 0;
    QTest::newRow("started, 0.1 s later still 30") << "press +100" << 30 << true << true << false << 0;
    QTest::newRow("a whole second later 29") << "press +1000" << 29 << true << true << false << 0;
    QTest::newRow("paused keeps its time") << "press +2500 press +10000" << 28 << true << false << false << 0;
    QTest::newRow("resumed runs on") << "press +2500 press +10000 press +500" << 27 << true << true << false << 0;
    // 29999 ms leaves 1 ms, the next step uses it up and reports the zero, and the 5000 ms after
    // that must report nothing.
    QTest::newRow("runs out: 0, red, once") << "press +29999 +1 +5000" << 0 << true << false << true << 1;
    QTest::newRow("a long step stops at 0") << "press +600000" << 0 << true << false << true << 1;
    // The count stays 1: the first run ended at zero, the second has used 1000 of its 30000 ms.
    QTest::newRow("N at 0 starts again from the length") << "press +30000 press +1000" << 29 << true << true << false << 1;
    QTest::newRow("reset: back to the length, not shown") << "press +4000 reset" << 30 << false << false << false << 0;
    QTest::newRow("restart from the middle") << "press +12000 restart +1000" << 29 << true << true << false << 0;
    QTest::newRow("length 5") << "length:5 press +5000" << 0 << true << false << true << 1;
    QTest::newRow("length below 5 is 5") << "length:1" << 5 << false << false << false << 0;
    QTest::newRow("length above 300 is 300") << "length:1000" << 300 << false << false << false << 0;
    // Without this rule the row would show 59; the new length waits for the reset in the next row.
    QTest::newRow("a started timer keeps its time when the length changes") << "press +1000 length:60" << 29 << true << true << false << 0;
    QTest::newRow("the new length counts from the reset") << "press +1000 length:60 reset" << 60 << false << false << false << 0;
    // clang-format on
}

void CountdownTest::steps() {
    QFETCH(QString, steps);
    QFETCH(int, shown);
    QFETCH(bool, started);
    QFETCH(bool, running);
    QFETCH(bool, expired);
    QFETCH(int, zeroesReached);

    Countdown countdown;
    int zeroes = 0;
    // Skipping empty parts matters for the first row: splitting an empty string would otherwise
    // give one empty step, which ends in QFAIL.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("press"))
            countdown.StartOrPause();
        else if (step == QLatin1String("reset"))
            countdown.Reset();
        else if (step == QLatin1String("restart"))
            countdown.Restart();
        else if (step.startsWith(QLatin1String("length:")))
            countdown.SetLength(step.mid(7).toInt());
        else if (step.startsWith(QLatin1Char('+')))
            zeroes += countdown.Advance(step.mid(1).toInt()) ? 1 : 0;
        else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(countdown.ShownSeconds(), shown);
    QCOMPARE(countdown.Started(), started);
    QCOMPARE(countdown.Running(), running);
    QCOMPARE(countdown.Expired(), expired);
    QCOMPARE(zeroes, zeroesReached);
}

void CountdownTest::runsOnTheEventLoop() {
    AnswerTimer timer;
    qint64 nowMs = 1000000;
    // The lambda holds a reference, so each later change of nowMs is the time the timer sees at
    // its next reading.
    timer.SetClock([&nowMs] { return nowMs; });
    timer.SetLength(5);
    // Both spies are attached after SetLength() and before the start, so the counts below cover
    // the run alone.
    QSignalSpy expired(&timer, &AnswerTimer::Expired);
    QSignalSpy changed(&timer, &AnswerTimer::Changed);
    timer.StartOrPause();
    QVERIFY(timer.State().Running());
    nowMs += 1000;
    QTRY_COMPARE(timer.State().ShownSeconds(), 4);
    QVERIFY(expired.isEmpty());
    nowMs += 4000;
    // Moving the clock by 4000 ms uses up the remaining time in one jump from 4 to 0. That makes
    // three changes in all: the start, 4 and 0.
    QTRY_COMPARE(expired.size(), 1);
    QCOMPARE(timer.State().ShownSeconds(), 0);
    QVERIFY(timer.State().Expired());
    // One change per shown second, not per tick.
    QCOMPARE(changed.size(), 3);
    nowMs += 1000;
    // Gives the event loop time for late ticks; after the end neither signal may come again,
    // though the clock has moved on.
    QTest::qWait(300);
    QCOMPARE(expired.size(), 1);
    QCOMPARE(changed.size(), 3);
}

void CountdownTest::followsTheSteadyClock() {
    AnswerTimer timer;
    timer.StartOrPause();
    // No clock is set here, so real time must bring the value down within a second. The lower
    // bound below catches a clock read in the wrong unit or from a wrong starting point.
    QTRY_VERIFY_WITH_TIMEOUT(timer.State().RemainingMs() < 30000, 1000);
    QVERIFY(timer.State().RemainingMs() > 29000);
}

void CountdownTest::cellOpenStartsItOnlyWhenAsked() {
    AnswerTimer timer;
    timer.CellOpened();
    QVERIFY(!timer.State().Started());
    timer.SetStartsOnCellOpen(true);
    // Two presses start and then pause the timer, so the cell opening meets one that is started
    // but not running, and must set it going with the full 30000 ms.
    timer.StartOrPause();
    timer.StartOrPause();
    timer.CellOpened();
    QVERIFY(timer.State().Running());
    QCOMPARE(timer.State().RemainingMs(), 30000);
}

QTEST_GUILESS_MAIN(CountdownTest)
#include "tst_countdown.moc"
