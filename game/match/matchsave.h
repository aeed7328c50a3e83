// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board.h"
#include "quizshape.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trimarka {

enum class GameResult { Unfinished, CrossesWon, NoughtsWon, Draw };

// A confirmed answer of a game: the cell, the team that answered, the variant
// chosen (0 when none was), whether it was right and the mark the cell got
// (the award rule's).
struct MatchAnswer {
    int cell = 0;
    bool crossesAnswered = false;
    int chosenVariant = 0;
    bool right = false;
    Mark mark = Mark::Free;

    bool operator==(const MatchAnswer&) const = default;
};

// A match as its save file holds it. Texts are UTF-8.
struct SavedMatch {
    // The SHA-256 of the question file's 18,144 bytes, 64 lower-case hex digits.
    std::string quizHash;
    // The question file's path as it was opened.
    std::string quizPath;
    // When it was saved, local time as "YYYY-MM-DDTHH:MM:SS".
    std::string savedAt;
    std::string crossesName;
    std::string noughtsName;
    // 0 before any game, else a used game.
    int currentGame = 0;
    bool crossesToMove = false;
    bool teamShown = false;
    std::array<bool, kGameCount> usedGames{};
    // Only used games hold answers.
    std::array<std::vector<MatchAnswer>, kGameCount> answers{};
    std::array<std::optional<GameResult>, kGameCount> corrections{};

    bool operator==(const SavedMatch&) const = default;
};

inline constexpr int kMatchSaveVersion = 1;

// A save that cannot be read: damaged, of another version or breaking the
// rules of a match. what() says why, in English, for the log.
class MatchSaveError : public std::runtime_error {
public:
    explicit MatchSaveError(const std::string& text) : std::runtime_error(text) {}
};

// Throws MatchSaveError when saved breaks the rules: a hash that is not 64
// lower-case hex digits, a current game outside 0..7 or not used, answers in
// an unused game, a cell outside 1..9, a variant outside 0..3, or a mark
// other than the award rule's for the team and judgement.
void ValidateSavedMatch(const SavedMatch& saved);

// The save file's text: UTF-8 lines "key=value", the first naming the
// format and its version, the last "end".
std::string WriteMatchSave(const SavedMatch& saved);
// Reads a text WriteMatchSave wrote; anything else (truncated, another
// version, unknown or repeated keys, values out of range) throws
// MatchSaveError.
SavedMatch ReadMatchSave(std::string_view text);

} // namespace trimarka
