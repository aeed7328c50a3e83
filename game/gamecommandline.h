// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"
#include "gameoptions.h"

#include <QStringList>

#include <variant>

namespace trimarka {

// Reads the game's command line, arguments[0] naming the program:
// [--actual-size] [--screen N] [--resume | --new] [--console | --no-console]
// [file.qz]. screenCount is how many screens the desktop has; a screen number
// outside 1..screenCount ends the run with the usage exit code; with
// kScreensUnknown (before the application object, which knows the screens, is
// built) N is not checked.
inline constexpr int kScreensUnknown = -1;
std::variant<GameOptions, CommandLineExit> ParseGameCommandLine(const QStringList& arguments,
                                                                int screenCount);

} // namespace trimarka
