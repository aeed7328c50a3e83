// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <functional>

namespace trimarka {

// Reads texts aloud for the game: the controller is given one. No call waits
// for the speech engine, the sound server or the speech itself.
class Reader {
public:
    // Hears one Russian line when a Read cannot be heard (for the console
    // and standard error); called on the thread that made the reader, at
    // most once per Read.
    using LineHandler = std::function<void(const QString& line)>;

    virtual ~Reader() = default;

    virtual void SetLineHandler(LineHandler handler) = 0;
    // Gets the speech engine ready in the background, so that the first Read
    // need not wait for it: call it after the window's first paint. Says
    // nothing when that fails; the next Read does.
    virtual void Prepare() = 0;
    // Reads text aloud in locale's language (ReadAloudText in readaloud.h),
    // cutting off what was being read.
    virtual void Read(const QString& text, const QLocale& locale) = 0;
    // Cuts off what is being read, or is about to be, at once.
    virtual void Stop() = 0;
};

} // namespace trimarka
