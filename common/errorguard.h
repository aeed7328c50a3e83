// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace trimarka {

// Where a program shows an error that ended one of its handlers: a modal box
// in the programs, a recorder in tests.
class ErrorDisplay {
public:
    virtual ~ErrorDisplay() = default;
    virtual void ShowError(const QString& text) = 0;
};

// The text the box shows for an error message: the message, with "." added
// when its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Runs one event handler. An exception it throws ends it where it was thrown
// (what it did before stays done) and is shown on display; none escapes.
// Errors carry their text in what() as UTF-8.
template <class Handler> void Guarded(ErrorDisplay& display, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        display.ShowError(ErrorBoxText(QString::fromUtf8(error.what())));
    } catch (...) {
        display.ShowError(ErrorBoxText(QStringLiteral("Unknown error")));
    }
}

} // namespace trimarka
