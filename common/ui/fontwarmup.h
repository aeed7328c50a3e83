// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

namespace trimarka {

// Loads the system's font configuration (fontconfig's settings and caches) on
// a thread of its own, so that a program can set up its application object
// meanwhile; Qt then finds it loaded when it first needs a font. Create it
// first thing in main() and call Wait() before anything measures or draws
// text, lest the two load it twice. On Windows, which keeps its fonts loaded,
// it does nothing.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void Wait();

private:
    std::thread m_thread;
};

} // namespace trimarka
