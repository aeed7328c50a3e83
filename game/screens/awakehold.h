// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace trimarka {

// Keeps the screensaver and the display's power-off away while it lives, and
// on Windows the system's sleep too. Asking does not wait; a desktop that
// refuses changes nothing and shows nothing.
class AwakeHold {
public:
    virtual ~AwakeHold() = default;
};

// The platform's hold: on Linux the desktop's screensaver service on the
// session bus (screensaverhold.h); on Windows the calling thread's execution
// state, so it must be made and destroyed on one thread.
std::unique_ptr<AwakeHold> HoldAwake();

} // namespace trimarka
