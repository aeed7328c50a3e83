// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "match.h"

#include <QTest>

#include <string>

using trimarka::GameResult;
using trimarka::Mark;
using trimarka::Match;
namespace MatchChange = trimarka::MatchChange;

namespace {

// Questions whose right variant is 1 + k mod 3 for record k, texts "q<k>".
trimarka::MatchQuestions Questions() {
    // Record k sits at index k - 1. Record 1 has right variant 2, record 2 has 3 and record 3 has
    // 1, so neighbouring cells differ and a mix-up of records shows.
    trimarka::MatchQuestions questions{};
    for (int k = 1; k <= trimarka::kRecordCount; ++k) {
        questions[k - 1].question = "q" + std::to_string(k);
        questions[k - 1].rightVariant = 1 + k % 3;
    }
    return questions;
}

// Works out the record number from game and cell and applies the rule of Questions to it; the two
// must change together. Game 5, cell 1 is record 37, so the right variant is 1 + 37 % 3 = 2.
int RightVariant(int game, int cell) {
    return 1 + (9 * (game - 1) + cell) % 3;
}

// A match as the start-up leaves it: the questions read, the board freed.
void StartUp(Match& match) {
    // No game is started here: CurrentGame() is 0 until a "g" step.
    match.SetQuestions(Questions());
    match.ResetBoard();
}

// Plays steps on match: "g3" starts game 3; "X5" the crosses answer cell 5
// right, "x5" wrong; "O5", "o5" the same for the noughts; "u" undoes; "=3o"
// corrects game 3 to the noughts' win ("x" crosses, "d" draw, "u"
// unfinished, "-" back to the result as played); "r" saves the match and
// restores it into a fresh one over the same questions.
void Play(Match& match, const QString& steps) {
    // Empty parts are skipped, so an empty string plays nothing and step[0] has a character to
    // read.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar kind = step[0];
        if (kind == QLatin1Char('g')) {
            match.StartGame(step.mid(1).toInt());
        } else if (kind == QLatin1Char('u')) {
            match.UndoLastAnswer();
        } else if (kind == QLatin1Char('r')) {
            // The save must be taken before the match is overwritten. The fresh match gets its
            // questions before Restore, as in the other resume test.
            const trimarka::SavedMatch saved = match.Saved();
            match = Match();
            match.SetQuestions(Questions());
            match.Restore(saved);
        } else if (kind == QLatin1Char('=')) {
            // One digit for the game, then the result letter: "=3o" has the game at index 1 and
            // the letter at index 2.
            const int game = step.mid(1, 1).toInt();
            std::optional<GameResult> result;
            switch (step[2].toLatin1()) {
            case 'x':
                result = GameResult::CrossesWon;
                break;
            case 'o':
                result = GameResult::NoughtsWon;
                break;
            case 'd':
                result = GameResult::Draw;
                break;
            case 'u':
                result = GameResult::Unfinished;
                break;
            // "-" ends here with result still empty, and an empty result is what takes a
            // correction back.
            default:
                break;
            }
            match.CorrectResult(game, result);
        } else {
            // The letter names the team and its case says whether the answer is right, so "x5" is
            // a wrong answer of the crosses.
            const bool crosses = kind.toLower() == QLatin1Char('x');
            const bool right = kind.isUpper();
            const int cell = step.mid(1).toInt();
            // The right variant depends on the game in play, so an answer step needs a "g" step
            // somewhere before it.
            const int rightVariant = RightVariant(match.CurrentGame(), cell);
            match.ChooseTeam(crosses);
            match.OpenCell(cell);
            // 1 + rightVariant % 3 is the next variant round the circle, 1 to 2, 2 to 3 and 3 to
            // 1, so it is in range and differs from the right one.
            match.ChooseVariant(right ? rightVariant : 1 + rightVariant % 3);
            match.Confirm();
        }
    }
}

// One character a cell from cell 1 on, so a cross in the middle reads "....X....".
QString BoardText(const trimarka::Board& board) {
    QString text;
    for (int cell = 1; cell <= trimarka::kCellCount; ++cell) {
        const Mark mark = board.MarkAt(cell);
        text += mark == Mark::Cross    ? QLatin1Char('X')
                : mark == Mark::Nought ? QLatin1Char('O')
                                       : QLatin1Char('.');
    }
    return text;
}

// One letter a game from game 1 on. It asks ResultOf, so a correction shows in place of the result
// as played. An unfinished game is "-" here, while a Play step writes it as "u".
QString ResultsText(const Match& match) {
    QString text;
    for (int game = 1; game <= trimarka::kGameCount; ++game)
        switch (match.ResultOf(game)) {
        case GameResult::CrossesWon:
            text += QLatin1Char('x');
            break;
        case GameResult::NoughtsWon:
            text += QLatin1Char('o');
            break;
        case GameResult::Draw:
            text += QLatin1Char('d');
            break;
        case GameResult::Unfinished:
            text += QLatin1Char('-');
            break;
        }
    return text;
}

// Keeps one mask for each notification. The tests use the length of the list to see whether an
// observer was called at all, and All() to see which kinds of change were reported in total.
class Recorder : public trimarka::MatchObserver {
public:
    void MatchChanged(unsigned changes) override { masks.push_back(changes); }
    unsigned All() const {
        unsigned all = 0;
        for (unsigned mask : masks)
            all |= mask;
        return all;
    }
    std::vector<unsigned> masks;
};

} // namespace

class MatchTest : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void splitStepsStopWhereTheCueFails_data();
    void splitStepsStopWhereTheCueFails();
    void undoReopensTheAnswer();
    void confirmWithNoCellOpenedMarksNothing();
    void observersHearWhatChanged_data();
    void observersHearWhatChanged();
    void restoreKeepsNamesCorrectionsAndTheTurn();
    void restoreRefusesABrokenSaveAndChangesNothing();
    void startAnewForgetsTheMatch();
};

void MatchTest::steps_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("canUndo");

    QTest::newRow("start-up") << "" << 0 << "........."
                              << "-------" << false;
    QTest::newRow("undo before any game changes nothing") << "u" << 0 << "........."
                                                          << "-------" << false;
    QTest::newRow("a right answer gives the cell to the team") << "g1 X5" << 1 << "....X...."
                                                               << "-------" << true;
    // The crosses miss cell 5, which goes to the noughts; the noughts miss cell 1, which goes to
    // the crosses.
    QTest::newRow("a wrong answer gives it to the other team") << "g1 x5 o1" << 1 << "X...O...."
                                                               << "-------" << true;
    QTest::newRow("the first line wins") << "g1 X1 X2 X3" << 1 << "XXX......"
                                         << "x------" << true;
    // The noughts answer wrong three times and so give the crosses the diagonal 3, 5, 7: the win
    // goes by the marks, not by who answered.
    QTest::newRow("a line made by wrong answers") << "g2 o3 o5 o7" << 2 << "..X.X.X.."
                                                  << "-x-----" << true;
    // Both teams end with a full row. The noughts had theirs first, and the crosses' row 4, 5, 6
    // does not take the win from them.
    QTest::newRow("a later line of the other team does not change the winner")
        << "g1 O1 O2 O3 X4 X5 X6" << 1 << "OOOXXX..."
        << "o------" << true;
    QTest::newRow("undo across the line undoes the win") << "g1 X1 X2 X3 u" << 1 << "XX......."
                                                         << "-------" << true;
    QTest::newRow("nine cells and no line is a draw")
        << "g4 X1 O2 X3 X4 O5 O6 O7 X8 X9" << 4 << "XOXXOOOXX"
        << "---d---" << true;
    // The undo in game 2 finds no answer there and does not reach back into game 1, whose win
    // stays.
    QTest::newRow("undo within the game in play only") << "g1 X1 X2 X3 g2 u" << 2 << "........."
                                                       << "x------" << false;
    // The second "g1" is refused: game 2 stays in play with its nought in cell 5.
    QTest::newRow("a game is started once per match") << "g1 X1 g2 O5 g1" << 2 << "....O...."
                                                      << "-------" << true;
    // Game 1 has a crosses' line and is given to the noughts; game 2 is called a draw while its
    // board is still empty. The corrections touch the results and not the board.
    QTest::newRow("a correction wins over the board")
        << "g1 X1 X2 X3 =1o g2 =2d" << 2 << "........."
        << "od-----" << false;
    QTest::newRow("a correction taken back") << "g1 X1 X2 X3 =1o =1-" << 1 << "XXX......"
                                             << "x------" << true;
    QTest::newRow("resume before any game") << "r" << 0 << "........."
                                            << "-------" << false;
    QTest::newRow("resume in the middle of a game") << "g1 X1 X2 X3 g2 O5 o9 r" << 2 << "....O...X"
                                                    << "x------" << true;
    // The save carries two answers of game 2. The third undo finds nothing, and the win of game 1
    // stays.
    QTest::newRow("resume keeps the undo history")
        << "g1 X1 X2 X3 g2 O5 o9 r u u u" << 2 << "........."
        << "x------" << false;
    // The result must follow the restored answers: once X3 is taken back, game 3 is unfinished
    // again.
    QTest::newRow("undo after a resume takes back the line")
        << "g3 X1 X2 X3 r u" << 3 << "XX......."
        << "-------" << true;
    QTest::newRow("resume keeps the used games") << "g1 X1 r g1" << 1 << "X........"
                                                 << "-------" << true;
    // Game 2 was never started and yet has a corrected result, which has to survive the save.
    QTest::newRow("resume with a draw and a correction")
        << "g4 X1 O2 X3 X4 O5 O6 O7 X8 X9 =2x r" << 4 << "XOXXOOOXX"
        << "-x-d---" << true;
}

void MatchTest::steps() {
    QFETCH(QString, steps);
    QFETCH(int, game);
    QFETCH(QString, board);
    QFETCH(QString, results);
    QFETCH(bool, canUndo);
    Match match;
    StartUp(match);
    Play(match, steps);

    QCOMPARE(match.CurrentGame(), game);
    QCOMPARE(BoardText(match.CurrentBoard()), board);
    QCOMPARE(ResultsText(match), results);
    QCOMPARE(match.CanUndo(), canUndo);
    // The score must agree with the letters of the results, so corrected games count as corrected:
    // "od-----" is one win for the noughts and none for the crosses.
    const trimarka::MatchScore score = match.Score();
    QCOMPARE(score.crosses, static_cast<int>(results.count(QLatin1Char('x'))));
    QCOMPARE(score.noughts, static_cast<int>(results.count(QLatin1Char('o'))));
}

// Cell 4 is the one opened before. A column value of 4 thus means that the current cell has not
// moved yet when the cue is due, while cells 3 and 9 are already current by then.
void MatchTest::splitStepsStopWhereTheCueFails_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("currentBeforeCue");
    QTest::newRow("cell 1 is current only after its cue") << 1 << 4;
    QTest::newRow("cell 2 is current only after its cue") << 2 << 4;
    QTest::newRow("cell 3 is current before its cue") << 3 << 3;
    QTest::newRow("cell 9 is current before its cue") << 9 << 9;
}

// Each step before a cue does only what comes before it; a failing cue leaves
// the match there.
void MatchTest::splitStepsStopWhereTheCueFails() {
    QFETCH(int, cell);
    QFETCH(int, currentBeforeCue);
    Match match;
    StartUp(match);
    // One stored answer in game 5, then cell 4 opened and closed unconfirmed: the current cell and
    // the shown question are both 4 before the split steps begin.
    Play(match, QStringLiteral("g5 X7"));
    match.OpenCell(4);
    match.ChooseVariant(2);
    match.CloseAnswer();

    QVERIFY(match.OpenCellBeforeCue(cell));
    QVERIFY(match.AnswerOpen());
    QCOMPARE(match.CurrentCell(), currentBeforeCue);
    // The answer is already open for the new cell, but the question shown is still the old one
    // until OpenCellAfterCue.
    QCOMPARE(match.ShownQuestion(), 4);
    match.OpenCellAfterCue(cell);
    QCOMPARE(match.CurrentCell(), cell);
    QCOMPARE(match.ShownQuestion(), cell);

    // A game button whose cue fails: used, the game before still in play.
    QVERIFY(match.PressGameButton(6));
    QVERIFY(match.GameUsed(6));
    QCOMPARE(match.CurrentGame(), 5);
    QCOMPARE(match.GameQuestions()[0].question, std::string("q37"));
    QCOMPARE(BoardText(match.CurrentBoard()), QStringLiteral("......X.."));
    QVERIFY(!match.PressGameButton(6));

    // A confirm whose cue fails: closed, nothing stored.
    match.CloseAnswer();
    QVERIFY(!match.AnswerOpen());
    QVERIFY(match.CellIsFree(cell));
    // The one answer is X7 from the set-up; closing the answer added none.
    QCOMPARE(match.AnswersOf(5).size(), std::size_t{1});

    // A team button whose cue fails: the team changed, the question still shown.
    match.ChooseTeamBeforeCue(false);
    QVERIFY(!match.CrossesToMove());
    QCOMPARE(match.ShownQuestion(), cell);
    match.AnnounceTeam();
    // 0 means that no question is shown; AnnounceTeam is the step that hides it.
    QCOMPARE(match.ShownQuestion(), 0);
    QVERIFY(match.TeamShown());
}

void MatchTest::undoReopensTheAnswer() {
    Match match;
    StartUp(match);
    Play(match, QStringLiteral("g1 X1"));
    // Cell 6 of game 1 has right variant 1, so the noughts' choice of 3 is wrong and the cell goes
    // to the crosses. The undo must still name the noughts as the team that answered.
    match.ChooseTeam(false);
    match.OpenCell(6);
    match.ChooseVariant(3);
    match.Confirm();
    // Moves the turn and hides the question after the answer, so that the checks below prove the
    // undo brings both back and does not just find them unchanged.
    match.ChooseTeam(true);
    match.HideQuestion();

    const std::optional<trimarka::MatchAnswer> answer = match.UndoLastAnswer();
    QVERIFY(answer);
    QCOMPARE(answer->cell, 6);
    QVERIFY(!answer->crossesAnswered);
    QCOMPARE(answer->chosenVariant, 3);
    QVERIFY(!match.CrossesToMove());
    QVERIFY(match.TeamShown());
    QVERIFY(match.AnswerOpen());
    QCOMPARE(match.CurrentCell(), 6);
    QCOMPARE(match.ChosenVariant(), 3);
    QCOMPARE(match.ShownQuestion(), 6);
    QVERIFY(match.CellIsFree(6));
    // The answer to cell 1 remains; the undo removed the last one alone.
    QCOMPARE(match.AnswersOf(1).size(), std::size_t{1});
}

// Confirm copes with no open cell by returning nothing, while ConfirmAnswer, the step inside the
// split, throws std::logic_error. A caller of the split steps has to check that a cell is open.
void MatchTest::confirmWithNoCellOpenedMarksNothing() {
    Match match;
    StartUp(match);
    match.StartGame(1);
    QCOMPARE(match.Confirm(), std::nullopt);
    QVERIFY(!match.AnswerOpen());
    QCOMPARE(BoardText(match.CurrentBoard()), QStringLiteral("........."));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, match.ConfirmAnswer());
}

void MatchTest::observersHearWhatChanged_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a game started") << "g2" << true;
    QTest::newRow("an answer confirmed") << "X5" << true;
    QTest::newRow("an undo") << "u" << true;
    QTest::newRow("a correction") << "=1o" << true;
    QTest::newRow("a resume") << "r" << true;
    // The first "u" takes back X1 from the set-up and the second finds nothing; the check looks at
    // the masks of both together.
    QTest::newRow("an undo with nothing to undo") << "u u" << true;
}

void MatchTest::observersHearWhatChanged() {
    QFETCH(QString, steps);
    QFETCH(bool, saved);
    Match match;
    StartUp(match);
    Play(match, QStringLiteral("g1 X1"));
    Recorder recorder;
    // Added after the set-up, so the recorder hears the steps of the row and nothing before them.
    match.AddObserver(&recorder);
    // Restores in place, as the "r" step of Play would assign a fresh Match over the one being
    // observed.
    if (steps == QLatin1String("r")) {
        match.Restore(match.Saved());
    } else {
        Play(match, steps);
    }
    QCOMPARE(bool(recorder.All() & MatchChange::kSaved), saved);

    // Choosing a team or a variant and hiding the question must report kTurn and no other bit,
    // kSaved included.
    recorder.masks.clear();
    match.ChooseTeam(true);
    match.ChooseVariant(1);
    match.HideQuestion();
    QVERIFY(!recorder.masks.empty());
    QCOMPARE(recorder.All(), MatchChange::kTurn);

    recorder.masks.clear();
    match.SetTeamNames("Совы", "Ежи");
    QCOMPARE(recorder.All(), MatchChange::kTeamNames);
    // The same names again are no change, so no second notification comes.
    match.SetTeamNames("Совы", "Ежи");
    QCOMPARE(recorder.masks.size(), std::size_t{1});

    // Once removed, the recorder hears nothing: its count stays at 1 although a game starts.
    match.RemoveObserver(&recorder);
    match.StartGame(7);
    QCOMPARE(recorder.masks.size(), std::size_t{1});
}

void MatchTest::restoreKeepsNamesCorrectionsAndTheTurn() {
    Match match;
    StartUp(match);
    // Game 1 is corrected without being started, so further down it has a correction but does not
    // count as used.
    Play(match, QStringLiteral("g2 X1 O5 =1d"));
    match.SetTeamNames("7 «А»", "7 «Б»");
    // The noughts answered last; handing the turn to the crosses shows that the turn itself is
    // saved and not worked out from the last answer.
    match.ChooseTeam(true);
    const trimarka::SavedMatch saved = match.Saved();

    Match resumed;
    resumed.SetQuestions(Questions());
    resumed.Restore(saved);
    QCOMPARE(resumed.CrossesName(), std::string("7 «А»"));
    QCOMPARE(resumed.NoughtsName(), std::string("7 «Б»"));
    QCOMPARE(resumed.CorrectionOf(1), std::optional(GameResult::Draw));
    QVERIFY(resumed.GameUsed(2));
    QVERIFY(!resumed.GameUsed(1));
    QCOMPARE(resumed.HeaderGame(), 2);
    QVERIFY(resumed.CrossesToMove());
    QVERIFY(resumed.TeamShown());
    QVERIFY(!resumed.AnswerOpen());
    // A resumed match has a team to move but no cell current and no question shown; the presenter
    // opens a cell anew.
    QCOMPARE(resumed.CurrentCell(), 0);
    QCOMPARE(resumed.ShownQuestion(), 0);
    QCOMPARE(resumed.GameQuestions(), match.GameQuestions());
    QCOMPARE(resumed.AnswersOf(2), match.AnswersOf(2));
    // Saving the resumed match gives an equal save, so a part that Restore dropped or altered
    // would show here if the save holds it.
    QCOMPARE(resumed.Saved(), saved);
    QVERIFY(resumed.HasAnswers());
    QCOMPARE(resumed.UsedGameCount(), 1);
}

void MatchTest::restoreRefusesABrokenSaveAndChangesNothing() {
    Match match;
    StartUp(match);
    Play(match, QStringLiteral("g1 X1"));
    trimarka::SavedMatch broken = match.Saved();
    // Files an answer under a game that was never started; the save contradicts itself though the
    // answer on its own looks ordinary.
    broken.answers[3].push_back({5, true, 1, true, Mark::Cross});

    QVERIFY_THROWS_EXCEPTION(trimarka::MatchSaveError, match.Restore(broken));
    // The save is refused as a whole: the game, the board and the undo history are those from
    // before the call.
    QCOMPARE(match.CurrentGame(), 1);
    QCOMPARE(BoardText(match.CurrentBoard()), QStringLiteral("X........"));
    QVERIFY(match.CanUndo());
}

void MatchTest::startAnewForgetsTheMatch() {
    Match match;
    StartUp(match);
    Play(match, QStringLiteral("g1 X1 X2 X3 g2 O5"));
    match.SetTeamNames("a", "b");
    // Drops the answers, the used games and the names, and returns to no game in play with a free
    // board. The questions stay, so a new match can begin without SetQuestions.
    match.StartAnew();
    QCOMPARE(match.CurrentGame(), 0);
    QVERIFY(!match.HasAnswers());
    QVERIFY(!match.GameUsed(1));
    QCOMPARE(match.CrossesName(), std::string());
    QCOMPARE(BoardText(match.CurrentBoard()), QStringLiteral("........."));
    QCOMPARE(match.Questions(), Questions());
    QVERIFY(!match.Finished());
}

QTEST_APPLESS_MAIN(MatchTest)
#include "tst_match.moc"
