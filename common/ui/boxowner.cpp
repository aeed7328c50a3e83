// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxowner.h"

#include <QApplication>
#include <QWidget>

namespace trimarka {

namespace {

// Picks the window a box opens over, ranking a visible window or dialog that stays on top above
// the caller's choice. Other window types, such as tooltips and popups, do not count.
bool StaysOnTop(const QWidget* window) {
    return window && window->isVisible() &&
           (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog) &&
           window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

QWidget* BoxOwner(QWidget* preferred) {
    QWidget* const active = QApplication::activeWindow();
    if (StaysOnTop(active))
        return active;
    // The active window may be null or an ordinary one while another still stays on top.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (StaysOnTop(window))
            return window;
    }
    return preferred ? preferred : active;
}

} // namespace trimarka
