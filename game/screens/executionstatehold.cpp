// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awakehold.h"

#include <windows.h>

namespace trimarka {

namespace {

// The display and the system required for as long as the thread says so.
class ExecutionStateHold final : public AwakeHold {
public:
    ExecutionStateHold() {
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }
    ~ExecutionStateHold() override { SetThreadExecutionState(ES_CONTINUOUS); }

    ExecutionStateHold(const ExecutionStateHold&) = delete;
    ExecutionStateHold& operator=(const ExecutionStateHold&) = delete;
};

} // namespace

std::unique_ptr<AwakeHold> HoldAwake() {
    return std::make_unique<ExecutionStateHold>();
}

} // namespace trimarka
