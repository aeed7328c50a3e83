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

} // namespace trimarka
