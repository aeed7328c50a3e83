// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quizshape.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace trimarka {

// What a cell of the board holds, with the values the board stores.
enum class Mark : std::int32_t { Free = -1, Nought = 0, Cross = 1 };

// A confirmed answer as the board keeps it, so that it can be taken back.
struct ConfirmedAnswer {
    int cell = 0;
    // What the cell held before the answer: free, or the mark of an earlier
    // confirmation of the same cell.
    Mark previousMark = Mark::Free;
    bool crossesAnswered = false;
    int chosenVariant = 0;

    bool operator==(const ConfirmedAnswer&) const = default;
};

// The nine cells of the current game, numbered 1..9 row by row from the top
// left. A fresh board holds Nought in every cell, so every cell counts as taken
// until ResetBoard frees them. Cell numbers outside 1..9 throw std::out_of_range.
class Board {
public:
    // Frees every cell and forgets the answers of the game before.
    void ResetBoard();
    bool CellIsFree(int cell) const;
    // Stores mark (Cross or Nought) whatever the cell held before.
    void SetMark(int cell, Mark mark);
    Mark MarkAt(int cell) const;

    // Stores the answer's mark as SetMark does and remembers the answer, who
    // gave it and the variant chosen, until the next ResetBoard.
    void ConfirmAnswer(int cell, Mark mark, bool crossesAnswered, int chosenVariant);
    bool CanUndo() const { return !m_answers.empty(); }
    // Takes back the last answer confirmed since ResetBoard: its cell holds
    // again what it held before, so a line that answer made is gone. Returns
    // the answer taken back; nothing when no answer is left.
    std::optional<ConfirmedAnswer> UndoLastAnswer();

    // Whether some row, column or diagonal holds three crosses or three noughts.
    bool HasLine() const;

private:
    std::array<Mark, kCellCount> m_cells{};
    std::vector<ConfirmedAnswer> m_answers;
};

// The mark a confirmed cell receives: a right answer gives it to the team that
// answered, a wrong one to the other team.
Mark AwardMark(bool answerRight, bool crossesToMove);

// The question file record (1..63) that holds the question of cell 1..9 in
// game 1..7.
int RecordOfCell(int game, int cell);

} // namespace trimarka
