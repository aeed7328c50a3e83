// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board.h"

#include <stdexcept>

namespace trimarka {

namespace {

// Turns cell 1..9 into index 0..8. Every cell access in this file comes through here, so this one
// check guards the array.
int IndexOf(int cell) {
    if (cell < 1 || cell > kCellCount)
        throw std::out_of_range("Cell number out of range");
    return cell - 1;
}

constexpr std::array<std::array<int, 3>, 8> kLines{{
    {1, 2, 3},
    {4, 5, 6},
    {7, 8, 9},
    {1, 4, 7},
    {2, 5, 8},
    {3, 6, 9},
    {1, 5, 9},
    {3, 5, 7},
}};

} // namespace

void Board::ResetBoard() {
    m_cells.fill(Mark::Free);
    m_answers.clear();
}

bool Board::CellIsFree(int cell) const {
    return m_cells[IndexOf(cell)] == Mark::Free;
}

void Board::SetMark(int cell, Mark mark) {
    m_cells[IndexOf(cell)] = mark;
}

Mark Board::MarkAt(int cell) const {
    return m_cells[IndexOf(cell)];
}

void Board::ConfirmAnswer(int cell, Mark mark, bool crossesAnswered, int chosenVariant) {
    // Read before SetMark overwrites it; a bad cell number throws here, with nothing changed yet.
    const Mark previous = MarkAt(cell);
    SetMark(cell, mark);
    m_answers.push_back({cell, previous, crossesAnswered, chosenVariant});
}

std::optional<ConfirmedAnswer> Board::UndoLastAnswer() {
    if (m_answers.empty())
        return std::nullopt;
    const ConfirmedAnswer answer = m_answers.back();
    m_answers.pop_back();
    // Answers come back newest first, so a cell confirmed as Cross and then as Nought returns to
    // Cross, and with the next undo to Free.
    SetMark(answer.cell, answer.previousMark);
    return answer;
}

bool Board::HasLine() const {
    for (const auto& line : kLines) {
        const Mark first = MarkAt(line[0]);
        // Free must be ruled out, or three empty cells would count as a line.
        if ((first == Mark::Cross || first == Mark::Nought) && MarkAt(line[1]) == first &&
            MarkAt(line[2]) == first)
            return true;
    }
    return false;
}

Mark AwardMark(bool answerRight, bool crossesToMove) {
    // Crosses right (true, true) and noughts wrong (false, false) both give Cross; the two mixed
    // cases give Nought.
    return answerRight == crossesToMove ? Mark::Cross : Mark::Nought;
}

int RecordOfCell(int game, int cell) {
    if (game < 1 || game > kGameCount)
        throw std::out_of_range("Game number out of range");
    return RecordOf(game, IndexOf(cell));
}

} // namespace trimarka
