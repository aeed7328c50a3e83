// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screensaver hold on Windows: the thread's execution state.
#include "awakehold.h"

#include <QTest>

#include <windows.h>

namespace {

// The thread's execution state, read by setting one and putting it back.
EXECUTION_STATE ExecutionState() {
    const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
    SetThreadExecutionState(state);
    return state;
}

} // namespace

class TestExecutionStateHold : public QObject {
    Q_OBJECT

private slots:
    void heldWhileItLivesAndReleasedAfter() {
        constexpr EXECUTION_STATE kHeld = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
        for (int round = 0; round < 2; ++round) {
            {
                const auto hold = trimarka::HoldAwake();
                QCOMPARE(ExecutionState() & kHeld, kHeld);
            }
            QCOMPARE(ExecutionState(), EXECUTION_STATE(ES_CONTINUOUS));
        }
    }
};

QTEST_GUILESS_MAIN(TestExecutionStateHold)
#include "tst_executionstatehold.moc"
