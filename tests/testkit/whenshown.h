// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace trimarka::test {

// Runs inspect on the modal dialog that the next call opens, once it is up; a
// call that opens none stops the run.
template <class Dialog> void WhenShown(const std::function<void(Dialog*)>& inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no dialog came up");
        inspect(dialog);
    });
}

} // namespace trimarka::test
