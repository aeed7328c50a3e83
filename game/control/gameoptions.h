// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace trimarka {

// What the game does with a saved match of the question file it opens.
enum class SavedMatchChoice {
    Ask,      // asks whether to continue it
    Continue, // continues it without asking
    StartAnew // sets it aside and starts a new match without asking
};

// Whether the presenter's console is wanted: as the screens allow (two or
// more screens), --console (also on one screen, as a normal window), or
// --no-console (never).
enum class ConsoleWish { AsScreensAllow, Always, Never };

// How the game is asked to start, from its command line.
struct GameOptions {
    // The question file to play instead of "default.qz", as given; it takes
    // default.qz's place at start, errors included.
    std::optional<QString> questionFile;
    // Show the window at its design size instead of scaling it to the screen.
    bool actualSize = false;
    // The screen to show the window on, 1 for the first in the desktop's list
    // of screens; 0 when none was asked for.
    int screen = 0;
    SavedMatchChoice savedMatch = SavedMatchChoice::Ask;
    ConsoleWish console = ConsoleWish::AsScreensAllow;
};

} // namespace trimarka
