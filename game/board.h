#pragma once

#include <array>
#include <cstdint>

namespace trimarka {

// Cell values of the board.
inline constexpr std::int32_t kFreeCell = -1;
inline constexpr std::int32_t kNought = 0;
inline constexpr std::int32_t kCross = 1;

inline constexpr int kCellCount = 9;
inline constexpr int kGameCount = 7;

// The nine cells of the current game, numbered 1..9 row by row from the top
// left. A fresh board holds 0 in every cell, so every cell counts as taken
// until ResetBoard frees them. Cell numbers outside 1..9 throw std::out_of_range.
class Board {
public:
    void ResetBoard();
    bool CellIsFree(int cell) const;
    // Stores mark (kCross or kNought) whatever the cell held before.
    void SetMark(int cell, std::int32_t mark);
    std::int32_t Mark(int cell) const;

    // Whether some row, column or diagonal holds three crosses or three noughts.
    bool HasLine() const;

private:
    std::array<std::int32_t, kCellCount> m_cells{};
};

// The mark a confirmed cell receives: a right answer gives it to the team that
// answered, a wrong one to the other team.
std::int32_t AwardMark(bool answerRight, bool crossesToMove);

// The question file record (1..63) that holds the question of cell 1..9 in
// game 1..7.
int RecordOfCell(int game, int cell);

} // namespace trimarka
