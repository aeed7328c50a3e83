// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

namespace trimarka {

// A speech engine as the reader drives it: made, used and destroyed on one
// thread with an event loop, never the windows'. The engine over Qt's text
// to speech lives in a module loaded at run time (speechmodule.h), so that no
// program links Qt's speech library and what it loads.
class SpeechEngine {
public:
    // Told on the engine's thread, possibly from within a call.
    struct Events {
        std::function<void()> ready;    // it can speak (once, after it was made)
        std::function<void()> speaking; // a Say is being heard
        // One Russian line: the last Say cannot be heard; with broken, the
        // engine cannot speak any more either.
        std::function<void(const QString& line, bool broken)> failed;
    };

    virtual ~SpeechEngine() = default;

    // Speaks text in locale's language, cutting off what it was speaking.
    virtual void Say(const QString& text, const QLocale& locale) = 0;
    virtual void Stop() = 0;
};

// Makes an engine on the calling thread, where it will be used; it may block
// for as long as the speech service takes. nullptr with a Russian line in
// why when there is none.
using SpeechEngineFactory =
    std::function<std::unique_ptr<SpeechEngine>(const SpeechEngine::Events& events, QString& why)>;

} // namespace trimarka
