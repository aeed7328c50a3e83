/*
 * Checks the rules of one noughts and crosses board: which marks make a line, what cells hold
 * before and after ResetBoard, which cell numbers are accepted, who is awarded a cell and which
 * record belongs to it. Line cases are written as nine marks in reading order, and BoardOf plays
 * them into a real Board through SetMark before HasLine is asked. The other tests use a Board of
 * their own or call free functions, so no state passes between tests.
 */
#include "board.h"

#include <QTest>

#include <array>
#include <cstdint>
#include <stdexcept>

using trimarka::Board;
using trimarka::Mark;

namespace {

constexpr Mark F = Mark::Free;
constexpr Mark X = Mark::Cross;
constexpr Mark O = Mark::Nought;

using Cells = std::array<Mark, 9>;

// Whether SetMark takes a cell number and a Value.
template <class Value> constexpr bool kSetMarkTakes = requires(Board board, Value value) {
    // Nothing is run here: the requires expression only asks whether the call would compile,
    // giving false instead of a build error when it would not.
    board.SetMark(5, value);
};

// ResetBoard has to come first, because a new Board holds noughts, not free cells. Free entries
// are then skipped, and cell 1 is read from index 0.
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
    cells.fill(F);
    cells[a - 1] = cells[b - 1] = cells[c - 1] = mark;
    return cells;
}

} // namespace

// QtTest stores column values in QVariant, which needs Cells as a metatype. The macro specialises
// a Qt template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Cells)

class BoardTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs a slot ending in _data first to fill the table, then the slot of the same name
    // without the ending once for each row.
    void lines_data();
    void lines();
    void marksKeepTheirStoredValues();
    void freshBoardCountsEveryCellAsTaken();
    void setMarkOverwritesAnyCell();
    void cellNumbersOutsideTheBoardAreRefused();
    void awardRule_data();
    void awardRule();
    void recordOfCell();
};

void BoardTest::lines_data() {
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("hasLine");

    // Three rows, three columns and two diagonals; with both marks they give 16 table rows, named
    // like "crosses 159".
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
    // Nine equal values, yet no line: three free cells alike must not count.
    QTest::newRow("free cells make no line") << Cells{F, F, F, F, F, F, F, F, F} << false;
    QTest::newRow("two crosses and a free cell") << Cells{X, X, F, O, O, F, F, F, F} << false;
    QTest::newRow("full board without a line") << Cells{X, O, X, X, O, O, O, X, X} << false;
    QTest::newRow("mixed line") << Cells{X, O, X, F, F, F, F, F, F} << false;
    QTest::newRow("crosses and noughts at once") << Cells{X, X, X, F, F, F, O, O, O} << true;
    // The middle column 2, 5, 8 is the one line here, all crosses.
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
    QCOMPARE(static_cast<std::int32_t>(Mark::Free), -1);
    QCOMPARE(static_cast<std::int32_t>(Mark::Nought), 0);
    QCOMPARE(static_cast<std::int32_t>(Mark::Cross), 1);
    static_assert(kSetMarkTakes<Mark>);
    static_assert(!kSetMarkTakes<int>);
}

void BoardTest::freshBoardCountsEveryCellAsTaken() {
    Board board;
    for (int cell = 1; cell <= 9; ++cell) {
        QVERIFY(!board.CellIsFree(cell));
        // The stored value of Nought is 0, so a board that was not reset looks full of noughts.
        QCOMPARE(board.MarkAt(cell), Mark::Nought);
    }
    board.ResetBoard();
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(board.CellIsFree(cell));
}

// SetMark does not ask whether the cell is taken, so a caller that must not overwrite has to check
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

void BoardTest::cellNumbersOutsideTheBoardAreRefused() {
    Board board;
    board.ResetBoard();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.SetMark(0, Mark::Cross));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.CellIsFree(10));
    // The refused SetMark(0) must not have left a mark in a real cell.
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(board.CellIsFree(cell));
}

void BoardTest::awardRule_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("crossesToMove");
    QTest::addColumn<Mark>("mark");
    // A right answer earns the mover's own mark, a wrong one the opponent's, so the mark is a
    // cross exactly when right equals crossesToMove.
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

// Nine records to a game, counted from 1: (game - 1) * 9 + cell, so game 4, cell 9 is 27 + 9 = 36.
void BoardTest::recordOfCell() {
    QCOMPARE(trimarka::RecordOfCell(1, 1), 1);
    QCOMPARE(trimarka::RecordOfCell(2, 1), 10);
    QCOMPARE(trimarka::RecordOfCell(4, 9), 36);
    QCOMPARE(trimarka::RecordOfCell(7, 9), 63);
}

QTEST_APPLESS_MAIN(BoardTest)
#include "tst_board.moc"
