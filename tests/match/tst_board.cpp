// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board.h"

#include <QTest>

#include <array>
#include <cstdint>
#include <stdexcept>

using trimarka::Board;
using trimarka::Mark;

namespace {

// One-letter names let a Cells initialiser be read as a board, three cells to a row.
constexpr Mark F = Mark::Free;
constexpr Mark X = Mark::Cross;
constexpr Mark O = Mark::Nought;

using Cells = std::array<Mark, 9>;

// Whether SetMark takes a Value where the mark goes.
template <class Value>
concept SetMarkTakes = requires(Board board, Value value) {
    // A cell number, then the Value.
    board.SetMark(5, value);
};

// Cells are numbered from 1 and the array from 0, hence cell - 1. The reset comes first because a
// new Board holds noughts in all nine cells, and the cells skipped here as free would otherwise
// count as noughts.
Board BoardOf(const Cells& cells) {
    Board board;
    board.ResetBoard();
    for (int cell = 1; cell <= 9; ++cell)
        if (cells[cell - 1] != F)
            board.SetMark(cell, cells[cell - 1]);
    return board;
}

// A board whose only marks are the three cells of one line.
Cells LineOf(int a, int b, int c, Mark mark) {
    Cells cells;
    // A std::array of enums starts with indeterminate values, so the six cells off the line must
    // be filled before the three are set.
    cells.fill(F);
    cells[a - 1] = cells[b - 1] = cells[c - 1] = mark;
    return cells;
}

// Plays a sequence of steps on a board freshly reset: "X5" confirms a cross
// in cell 5, "O5" a nought, "u" takes back the last answer, "r" starts a new
// game.
Board Played(const QString& steps) {
    // Builds the board by confirming answers, not with SetMark, so that there is a history to
    // undo. "X5" becomes ConfirmAnswer(5, X, true, 1): the mark and the answering team come from
    // the same letter, and the variant is fixed at 1 because these rows do not look at it.
    Board board;
    board.ResetBoard();
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("u"))
            board.UndoLastAnswer();
        else if (step == QLatin1String("r"))
            board.ResetBoard();
        else
            board.ConfirmAnswer(step.mid(1).toInt(), step[0] == QLatin1Char('X') ? X : O,
                                step[0] == QLatin1Char('X'), 1);
    }
    return board;
}

} // namespace

// Lets QFETCH and addColumn carry a Cells. The alias is needed here, as the comma in
// std::array<Mark, 9> would split the macro's argument.
Q_DECLARE_METATYPE(Cells)

class BoardTest : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void marksKeepTheirStoredValues();
    void freshBoardCountsEveryCellAsTaken();
    void setMarkOverwritesAnyCell();
    void cellNumbersOutsideTheBoardAreRefused();
    void awardRule_data();
    void awardRule();
    void recordOfCell();
    void undo_data();
    void undo();
    void undoGivesTheAnswerBack();
    void undoOnAFreshBoardDoesNothing();
};

void BoardTest::lines_data() {
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("hasLine");

    // Three rows, three columns and two diagonals; with both marks they make sixteen test rows,
    // named like "crosses 159".
    const int lines[8][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7},
                             {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7}};
    for (const auto& line : lines) {
        for (Mark mark : {X, O}) {
            const QByteArray name = QByteArray(mark == X ? "crosses " : "noughts ") +
                                    QByteArray::number(line[0]) + QByteArray::number(line[1]) +
                                    QByteArray::number(line[2]);
            QTest::newRow(name.constData()) << LineOf(line[0], line[1], line[2], mark) << true;
        }
    }
    // Three free cells are equal to each other too, so HasLine must also look at what the equal
    // cells hold.
    QTest::newRow("free cells make no line") << Cells{F, F, F, F, F, F, F, F, F} << false;
    QTest::newRow("two crosses and a free cell") << Cells{X, X, F, O, O, F, F, F, F} << false;
    QTest::newRow("full board without a line") << Cells{X, O, X, X, O, O, O, X, X} << false;
    QTest::newRow("mixed line") << Cells{X, O, X, F, F, F, F, F, F} << false;
    QTest::newRow("crosses and noughts at once") << Cells{X, X, X, F, F, F, O, O, O} << true;
    // The crosses hold the middle column, 2, 5 and 8, on a board with no free cell.
    QTest::newRow("line among other marks") << Cells{O, X, O, X, X, O, O, X, X} << true;
}

void BoardTest::lines() {
    QFETCH(Cells, cells);
    QFETCH(bool, hasLine);
    QCOMPARE(BoardOf(cells).HasLine(), hasLine);
}

// The board stores -1, 0 and 1, and nothing but a mark: SetMark(5, 7) does not
// compile.
void BoardTest::marksKeepTheirStoredValues() {
    // The numbers are pinned, so reordering the enumerators fails here.
    QCOMPARE(static_cast<std::int32_t>(Mark::Free), -1);
    QCOMPARE(static_cast<std::int32_t>(Mark::Nought), 0);
    QCOMPARE(static_cast<std::int32_t>(Mark::Cross), 1);
    // Checked while compiling: if SetMark came to accept an int, this file would no longer build.
    static_assert(SetMarkTakes<Mark>);
    static_assert(!SetMarkTakes<int>);
}

// No ResetBoard before the first loop: a new Board reads as nine noughts, and cells become free
// through the reset. Code that plays on a Board has to reset it first.
void BoardTest::freshBoardCountsEveryCellAsTaken() {
    Board board;
    for (int cell = 1; cell <= 9; ++cell) {
        QVERIFY(!board.CellIsFree(cell));
        QCOMPARE(board.MarkAt(cell), Mark::Nought);
    }
    board.ResetBoard();
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(board.CellIsFree(cell));
}

// SetMark does not ask whether the cell is free; a caller that must not overwrite has to check
// CellIsFree itself.
void BoardTest::setMarkOverwritesAnyCell() {
    Board board;
    board.ResetBoard();
    board.SetMark(5, Mark::Cross);
    QVERIFY(!board.CellIsFree(5));
    board.SetMark(5, Mark::Nought);
    QCOMPARE(board.MarkAt(5), Mark::Nought);
    board.SetMark(5, Mark::Cross);
    QCOMPARE(board.MarkAt(5), Mark::Cross);
    for (int cell : {1, 2, 3, 4, 6, 7, 8, 9})
        QVERIFY(board.CellIsFree(cell));
}

// 0 and 10 are the nearest numbers outside 1 to 9. Both the write and the read throw, and the
// refused write leaves all nine cells free.
void BoardTest::cellNumbersOutsideTheBoardAreRefused() {
    Board board;
    board.ResetBoard();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.SetMark(0, Mark::Cross));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.CellIsFree(10));
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(board.CellIsFree(cell));
}

// The mark is a cross exactly when right and crossesToMove are equal: a wrong answer hands the
// cell to the other team.
void BoardTest::awardRule_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("crossesToMove");
    QTest::addColumn<Mark>("mark");
    QTest::newRow("crosses right") << true << true << X;
    QTest::newRow("noughts right") << true << false << O;
    QTest::newRow("crosses wrong") << false << true << O;
    QTest::newRow("noughts wrong") << false << false << X;
}

void BoardTest::awardRule() {
    QFETCH(bool, right);
    QFETCH(bool, crossesToMove);
    QFETCH(Mark, mark);
    QCOMPARE(trimarka::AwardMark(right, crossesToMove), mark);
}

// Records run through the games nine at a time, 9 * (game - 1) + cell: game 4, cell 9 is 27 + 9 =
// 36.
void BoardTest::recordOfCell() {
    QCOMPARE(trimarka::RecordOfCell(1, 1), 1);
    QCOMPARE(trimarka::RecordOfCell(2, 1), 10);
    QCOMPARE(trimarka::RecordOfCell(4, 9), 36);
    QCOMPARE(trimarka::RecordOfCell(7, 9), 63);
}

void BoardTest::undo_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("hasLine");
    QTest::addColumn<bool>("canUndo");

    QTest::newRow("undo at the start of a game")
        << "u" << Cells{F, F, F, F, F, F, F, F, F} << false << false;
    QTest::newRow("undo after a line")
        << "X1 X2 X3 u" << Cells{X, X, F, F, F, F, F, F, F} << false << true;
    // Undoing O7 takes away one nought and must not touch the line made before it.
    QTest::newRow("undo after a line leaves an older line")
        << "X1 X2 X3 O7 u" << Cells{X, X, X, F, F, F, F, F, F} << true << true;
    QTest::newRow("undo twice") << "X1 O5 X9 u u" << Cells{X, F, F, F, F, F, F, F, F} << false
                                << true;
    // Two answers and four undos: the two extra ones find an empty history and change nothing.
    QTest::newRow("undo back to the start of the game")
        << "X1 O5 u u u u" << Cells{F, F, F, F, F, F, F, F, F} << false << false;
    QTest::newRow("undo then a different answer")
        << "X1 X2 X3 u O3" << Cells{X, X, O, F, F, F, F, F, F} << false << true;
    // Cell 4 is confirmed twice. The undo returns it to the cross it held before, not to free, and
    // the first confirmation can still be undone.
    QTest::newRow("undo of a second confirmation gives the first mark back")
        << "X4 O4 u" << Cells{F, F, F, X, F, F, F, F, F} << false << true;
    QTest::newRow("undo of both confirmations of a cell frees it")
        << "X4 O4 u u" << Cells{F, F, F, F, F, F, F, F, F} << false << false;
    // The reset empties the history as well as the cells: the first undo takes back O2, and the
    // second must not reach X5 of the game before.
    QTest::newRow("a new game forgets the game before")
        << "X1 X5 r O2 u u" << Cells{F, F, F, F, F, F, F, F, F} << false << false;
}

void BoardTest::undo() {
    QFETCH(QString, steps);
    QFETCH(Cells, cells);
    QFETCH(bool, hasLine);
    QFETCH(bool, canUndo);

    const Board board = Played(steps);
    for (int cell = 1; cell <= 9; ++cell)
        QCOMPARE(board.MarkAt(cell), cells[cell - 1]);
    QCOMPARE(board.HasLine(), hasLine);
    QCOMPARE(board.CanUndo(), canUndo);
}

// Each undo returns the cell, the mark it held before the answer, the team that answered and the
// variant. The second answer on cell 6 therefore comes back with O, left by the first, and the
// first with F.
void BoardTest::undoGivesTheAnswerBack() {
    Board board;
    board.ResetBoard();
    // A nought from the crosses' answer, as after a wrong one: the mark and the team are recorded
    // separately, and the undo must return the team as given.
    board.ConfirmAnswer(6, O, true, 2);
    board.ConfirmAnswer(6, X, false, 3);

    QCOMPARE(board.UndoLastAnswer(), (trimarka::ConfirmedAnswer{6, O, false, 3}));
    QCOMPARE(board.UndoLastAnswer(), (trimarka::ConfirmedAnswer{6, F, true, 2}));
    QCOMPARE(board.UndoLastAnswer(), std::nullopt);
    QVERIFY(board.CellIsFree(6));
}

// Without a reset there is nothing to undo, and the undo must not free the cells either: they
// still read as noughts.
void BoardTest::undoOnAFreshBoardDoesNothing() {
    Board board;
    QVERIFY(!board.CanUndo());
    QCOMPARE(board.UndoLastAnswer(), std::nullopt);
    for (int cell = 1; cell <= 9; ++cell)
        QCOMPARE(board.MarkAt(cell), O);
}

QTEST_APPLESS_MAIN(BoardTest)
#include "tst_board.moc"
