#pragma once

#include "quizshape.h"

#include <array>
#include <cstdint>

namespace trimarka {

// What a cell of the board holds, with the values the board stores.
enum class Mark : std::int32_t { Free = -1, Nought = 0, Cross = 1 };

// The nine cells of the current game, numbered 1..9 row by row from the top
// left. A fresh board holds Nought in every cell, so every cell counts as taken
// until ResetBoard frees them. Cell numbers outside 1..9 throw std::out_of_range.
class Board {
public:
    void ResetBoard();
    bool CellIsFree(int cell) const;
    // Stores mark (Cross or Nought) whatever the cell held before.
    void SetMark(int cell, Mark mark);
    Mark MarkAt(int cell) const;

    // Whether some row, column or diagonal holds three crosses or three noughts.
    bool HasLine() const;

private:
    std::array<Mark, kCellCount> m_cells{};
};

// The mark a confirmed cell receives: a right answer gives it to the team that
// answered, a wrong one to the other team.
Mark AwardMark(bool answerRight, bool crossesToMove);

// The question file record (1..63) that holds the question of cell 1..9 in
// game 1..7.
int RecordOfCell(int game, int cell);

} // namespace trimarka
