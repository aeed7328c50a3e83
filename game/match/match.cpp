// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "match.h"

#include <algorithm>
#include <stdexcept>

namespace trimarka {

namespace {

// Callers run this before they index by game - 1, so a bad number throws instead of reading
// outside the array.
void CheckGame(int game) {
    if (game < 1 || game > kGameCount)
        throw std::out_of_range("Game number out of range");
}

void CheckCell(int cell) {
    if (cell < 1 || cell > kCellCount)
        throw std::out_of_range("Cell number out of range");
}

bool BoardFull(const Board& board) {
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (board.CellIsFree(cell))
            return false;
    return true;
}

} // namespace

// Replays the answers on a scratch board and stops at the first line, so answers after a win do
// not change the result.
GameResult ResultOfAnswers(const std::vector<MatchAnswer>& answers) {
    Board board;
    // A fresh board holds Nought everywhere; without the reset the noughts would have a line from
    // the start.
    board.ResetBoard();
    for (const MatchAnswer& answer : answers) {
        board.SetMark(answer.cell, answer.mark);
        // Before this answer the board had no line, so a line now runs
        // through its cell and holds its mark.
        if (board.HasLine())
            return answer.mark == Mark::Cross ? GameResult::CrossesWon : GameResult::NoughtsWon;
    }
    // No line was made. Nine taken cells are a draw; an empty list leaves free cells and so counts
    // as unfinished.
    return BoardFull(board) ? GameResult::Draw : GameResult::Unfinished;
}

Match::Match() = default;

// Adding the same observer twice has no effect. Only the bare pointer is kept, so an observer must
// be removed before it is destroyed.
void Match::AddObserver(MatchObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Match::RemoveObserver(MatchObserver* observer) {
    std::erase(m_observers, observer);
}

void Match::Notify(unsigned changes) {
    // An observer may remove itself while told.
    const std::vector<MatchObserver*> observers = m_observers;
    // The loop runs over the copy, and the look-up skips an observer that an earlier one removed
    // in this round. One added during the round is first told of the next change.
    for (MatchObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->MatchChanged(changes);
}

// --- Questions -------------------------------------------------------------

void Match::SetQuestions(const MatchQuestions& questions) {
    // The game in play keeps its own copy of its questions, so new ones reach it only through
    // TakeGame or Restore.
    m_questions = questions;
    Notify(MatchChange::kQuestions);
}

const MatchQuestion& Match::QuestionOfCell(int cell) const {
    CheckCell(cell);
    return m_gameQuestions[cell - 1];
}

// --- Games -----------------------------------------------------------------

bool Match::GameUsed(int game) const {
    CheckGame(game);
    return m_usedGames[game - 1];
}

const Board& Match::BoardOf(int game) const {
    // Slot 0 is the board shown while no game is current. AnswersOf, by contrast, refuses 0.
    if (game != 0)
        CheckGame(game);
    return m_boards[game];
}

const std::vector<MatchAnswer>& Match::AnswersOf(int game) const {
    CheckGame(game);
    return m_answers[game];
}

GameResult Match::PlayedResultOf(int game) const {
    return ResultOfAnswers(AnswersOf(game));
}

std::optional<GameResult> Match::CorrectionOf(int game) const {
    CheckGame(game);
    return m_corrections[game - 1];
}

// A correction outranks the played result, even when it sets the game to Unfinished.
GameResult Match::ResultOf(int game) const {
    const std::optional<GameResult> correction = CorrectionOf(game);
    return correction ? *correction : PlayedResultOf(game);
}

// Counted afresh from the results on each call, so undo and corrections need no running total.
// Draws and unfinished games add nothing.
MatchScore Match::Score() const {
    MatchScore score;
    for (int game = 1; game <= kGameCount; ++game) {
        const GameResult result = ResultOf(game);
        if (result == GameResult::CrossesWon)
            ++score.crosses;
        else if (result == GameResult::NoughtsWon)
            ++score.noughts;
    }
    return score;
}

int Match::UsedGameCount() const {
    return static_cast<int>(std::count(m_usedGames.begin(), m_usedGames.end(), true));
}

bool Match::HasAnswers() const {
    for (int game = 1; game <= kGameCount; ++game)
        if (!m_answers[game].empty())
            return true;
    return false;
}

// Goes by results, not by used games, so a correction can complete a game that was never played.
bool Match::Finished() const {
    for (int game = 1; game <= kGameCount; ++game)
        if (ResultOf(game) == GameResult::Unfinished)
            return false;
    return true;
}

// --- The round -------------------------------------------------------------

bool Match::AnswerRight() const {
    // Cell 0 means that none is open, and QuestionOfCell would throw for it.
    if (m_currentCell == 0)
        return false;
    return QuestionOfCell(m_currentCell).rightVariant == m_chosenVariant;
}

void Match::SetTeamNames(const std::string& crosses, const std::string& noughts) {
    if (crosses == m_crossesName && noughts == m_noughtsName)
        return;
    m_crossesName = crosses;
    m_noughtsName = noughts;
    Notify(MatchChange::kTeamNames);
}

// --- Operations ------------------------------------------------------------

void Match::ResetBoard() {
    BoardInPlay().ResetBoard();
    m_answers[m_currentGame].clear();
    Notify(MatchChange::kBoard);
}

// Runs the three steps in one go. A game already used is refused before anything changes.
bool Match::StartGame(int game) {
    if (!PressGameButton(game))
        return false;
    ShowGameHeader(game);
    TakeGame(game);
    return true;
}

bool Match::PressGameButton(int game) {
    if (GameUsed(game))
        return false;
    m_usedGames[game - 1] = true;
    m_answerOpen = true;
    Notify(MatchChange::kGames | MatchChange::kTurn);
    return true;
}

void Match::ShowGameHeader(int game) {
    CheckGame(game);
    // The header may run ahead of m_currentGame, which follows only in TakeGame.
    m_headerGame = game;
    m_teamShown = false;
    Notify(MatchChange::kGames | MatchChange::kTurn);
}

void Match::TakeGame(int game) {
    CheckGame(game);
    // Records are numbered from 1 and m_questions from 0, hence the - 1. A game number out of
    // range has already thrown above, before any state is touched.
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_gameQuestions[cell - 1] = m_questions[RecordOfCell(game, cell) - 1];
    m_currentGame = game;
    m_boards[game].ResetBoard();
    m_answers[game].clear();
    m_shownQuestion = 0;
    Notify(MatchChange::kGames | MatchChange::kBoard | MatchChange::kResults | MatchChange::kTurn);
}

void Match::ChooseTeam(bool crosses) {
    ChooseTeamBeforeCue(crosses);
    AnnounceTeam();
}

// First half of ChooseTeam: the turn passes at once, while the team is shown and the old question
// hidden only by AnnounceTeam.
void Match::ChooseTeamBeforeCue(bool crosses) {
    m_crossesToMove = crosses;
    Notify(MatchChange::kTurn);
}

void Match::AnnounceTeam() {
    m_shownQuestion = 0;
    m_teamShown = true;
    Notify(MatchChange::kTurn);
}

void Match::HideQuestion() {
    m_shownQuestion = 0;
    Notify(MatchChange::kTurn);
}

bool Match::OpenCell(int cell) {
    if (!OpenCellBeforeCue(cell))
        return false;
    OpenCellAfterCue(cell);
    return true;
}

// For cells 3 to 9 the current cell changes here; for 1 and 2 m_currentCell keeps its earlier
// value until OpenCellAfterCue. In both cases the question is shown only by that second half.
bool Match::OpenCellBeforeCue(int cell) {
    if (!CellIsFree(cell))
        return false;
    m_answerOpen = true;
    // Cells 1 and 2 become current only once their cue has started.
    if (cell > 2)
        m_currentCell = cell;
    Notify(MatchChange::kTurn);
    return true;
}

void Match::OpenCellAfterCue(int cell) {
    CheckCell(cell);
    m_currentCell = cell;
    m_shownQuestion = cell;
    Notify(MatchChange::kTurn);
}

// The choice can be replaced as often as wanted until CloseAnswer; after that it is refused and
// the last one stands.
bool Match::ChooseVariant(int variant) {
    if (!m_answerOpen)
        return false;
    m_chosenVariant = variant;
    Notify(MatchChange::kTurn);
    return true;
}

// The answer is closed even when no cell is open; in that case nothing is recorded.
std::optional<Mark> Match::Confirm() {
    CloseAnswer();
    if (m_currentCell == 0)
        return std::nullopt;
    return ConfirmAnswer();
}

void Match::CloseAnswer() {
    m_answerOpen = false;
    Notify(MatchChange::kTurn);
}

// Writes the answer to both the board and the game's list. The two must grow together, because
// UndoLastAnswer takes one entry off each. If noughts answer wrongly, the stored mark is Cross,
// with right false and crossesToMove false.
Mark Match::ConfirmAnswer() {
    if (m_currentCell == 0)
        throw std::logic_error("No cell was opened to confirm");
    const bool right = AnswerRight();
    const Mark mark = AwardMark(right, m_crossesToMove);
    BoardInPlay().ConfirmAnswer(m_currentCell, mark, m_crossesToMove, m_chosenVariant);
    m_answers[m_currentGame].push_back(
        {m_currentCell, m_crossesToMove, m_chosenVariant, right, mark});
    Notify(MatchChange::kBoard | MatchChange::kResults);
    return mark;
}

bool Match::CanUndo() const {
    return m_currentGame != 0 && CurrentBoard().CanUndo();
}

// Puts the round back to where it stood before the confirmation: same team, cell and variant, with
// the answer open, so another variant can be chosen and confirmed.
std::optional<MatchAnswer> Match::UndoLastAnswer() {
    if (!CanUndo())
        return std::nullopt;
    BoardInPlay().UndoLastAnswer();
    // CanUndo looked only at the board; back() relies on the list having an entry for each one
    // there.
    const MatchAnswer answer = m_answers[m_currentGame].back();
    m_answers[m_currentGame].pop_back();
    m_crossesToMove = answer.crossesAnswered;
    m_teamShown = true;
    m_answerOpen = true;
    m_currentCell = answer.cell;
    m_chosenVariant = answer.chosenVariant;
    m_shownQuestion = answer.cell;
    Notify(MatchChange::kBoard | MatchChange::kResults | MatchChange::kTurn);
    return answer;
}

// An empty result withdraws the correction. Corrections are kept apart from the answers, so
// TakeGame and ResetBoard leave them in place.
void Match::CorrectResult(int game, std::optional<GameResult> result) {
    CheckGame(game);
    if (m_corrections[game - 1] == result)
        return;
    m_corrections[game - 1] = result;
    Notify(MatchChange::kResults);
}

// --- Saving ----------------------------------------------------------------

SavedMatch Match::Saved() const {
    SavedMatch saved;
    saved.crossesName = m_crossesName;
    saved.noughtsName = m_noughtsName;
    saved.currentGame = m_currentGame;
    saved.crossesToMove = m_crossesToMove;
    saved.teamShown = m_teamShown;
    saved.usedGames = m_usedGames;
    // m_answers keeps slot 0 free and is indexed by game, the saved array by game - 1: game 7 goes
    // to index 6.
    for (int game = 1; game <= kGameCount; ++game)
        saved.answers[game - 1] = m_answers[game];
    saved.corrections = m_corrections;
    return saved;
}

// Builds boards and answers in locals first, so an exception up to that point leaves the match as
// it was.
void Match::Restore(const SavedMatch& saved) {
    ValidateSavedMatch(saved);
    std::array<Board, kGameCount + 1> boards{};
    boards[0].ResetBoard();
    std::array<std::vector<MatchAnswer>, kGameCount + 1> answers{};
    for (int game = 1; game <= kGameCount; ++game) {
        boards[game].ResetBoard();
        // Replaying through ConfirmAnswer, not SetMark, also rebuilds the undo history, so answers
        // can be taken back after a restore.
        for (const MatchAnswer& answer : saved.answers[game - 1])
            boards[game].ConfirmAnswer(answer.cell, answer.mark, answer.crossesAnswered,
                                       answer.chosenVariant);
        answers[game] = saved.answers[game - 1];
    }
    m_boards = boards;
    m_answers = answers;
    m_usedGames = saved.usedGames;
    m_corrections = saved.corrections;
    m_currentGame = saved.currentGame;
    m_headerGame = saved.currentGame;
    m_gameQuestions = {};
    // The saved state holds no questions; they come from m_questions, so SetQuestions has to be
    // called before Restore.
    if (m_currentGame != 0)
        for (int cell = 1; cell <= kCellCount; ++cell)
            m_gameQuestions[cell - 1] = m_questions[RecordOfCell(m_currentGame, cell) - 1];
    m_crossesToMove = saved.crossesToMove;
    m_teamShown = saved.teamShown;
    // The round restarts with no cell open, so Confirm records nothing until a cell is opened
    // again.
    m_answerOpen = false;
    m_currentCell = 0;
    m_chosenVariant = 0;
    m_shownQuestion = 0;
    m_crossesName = saved.crossesName;
    m_noughtsName = saved.noughtsName;
    Notify(MatchChange::kRestored | MatchChange::kGames | MatchChange::kTurn | MatchChange::kBoard |
           MatchChange::kResults | MatchChange::kTeamNames);
}

// Goes through Restore with a default state, so observers get the same notice as for a loaded
// match. The loaded questions stay.
void Match::StartAnew() {
    SavedMatch fresh;
    Restore(fresh);
}

} // namespace trimarka
