// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keymap.h"
#include "matchsave.h"

#include <optional>
#include <string>
#include <variant>

namespace trimarka {

// The teams' names typed on the console; an empty name shows «Крестики» or
// «Нолики».
struct TeamNamesCommand {
    std::string crosses;
    std::string noughts;

    bool operator==(const TeamNamesCommand&) const = default;
};

// The presenter's word on a game's result; nullopt returns to the result as
// played.
struct CorrectionCommand {
    int game = 0;
    std::optional<GameResult> result;

    bool operator==(const CorrectionCommand&) const = default;
};

// Every command the game's controller runs (GameController::Run): a key, a
// click on the audience window, or a button or field of the console.
using GameCommand = std::variant<KeyCommand, TeamNamesCommand, CorrectionCommand>;

} // namespace trimarka
