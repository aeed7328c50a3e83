// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shape of a quiz: seven games on a board of nine cells, and one question
// file record for the question of each cell of each game. Free of any toolkit.

namespace trimarka {

inline constexpr int kGameCount = 7;
inline constexpr int kCellCount = 9;
inline constexpr int kRecordCount = kGameCount * kCellCount; // 63

// The letters of cells 0..8, as the board and the printed key name them.
inline constexpr char16_t kCellNames[kCellCount + 1] = u"АБВГДЕЖЗИ";

// Record k (1..63) holds the question of cell CellOfRecord(k) (0..8) of game
// GameOfRecord(k) (1..7).
constexpr int RecordOf(int game, int cell) {
    return (game - 1) * kCellCount + cell + 1;
}
constexpr int GameOfRecord(int k) {
    return (k - 1) / kCellCount + 1;
}
constexpr int CellOfRecord(int k) {
    return (k - 1) % kCellCount;
}

} // namespace trimarka
