// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>
#include <QWidget>

namespace trimarka::test {

// Asks the platform to make the shown top-level window the active one, as a
// click on it would, and waits until it is; false when it never becomes active.
[[nodiscard]] inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace trimarka::test
