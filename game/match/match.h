// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board.h"
#include "matchsave.h"
#include "quizshape.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trimarka {

inline constexpr int kQuestionRecordSize = 288;

// One question as the match keeps it: its texts in UTF-8, its right variant,
// and the record's 288 bytes as the question file holds them. A
// value-initialised question is the empty record: empty texts, right variant 0.
struct MatchQuestion {
    std::string question;
    std::array<std::string, 3> variants;
    std::int32_t rightVariant = 0;
    std::array<unsigned char, kQuestionRecordSize> record{};

    bool operator==(const MatchQuestion&) const = default;
};

using MatchQuestions = std::array<MatchQuestion, kRecordCount>;
using CellQuestions = std::array<MatchQuestion, kCellCount>;

struct MatchScore {
    int crosses = 0;
    int noughts = 0;

    bool operator==(const MatchScore&) const = default;
};

// What an operation changed, as flags in the mask observers receive.
namespace MatchChange {
inline constexpr unsigned kQuestions = 1u << 0; // the 63 questions
inline constexpr unsigned kGames = 1u << 1;     // used games, the game in play, header
inline constexpr unsigned kTurn = 1u << 2;      // team, open answer, cell, variant
inline constexpr unsigned kBoard = 1u << 3;     // a mark stored or taken back
inline constexpr unsigned kResults = 1u << 4;   // a result or a correction
inline constexpr unsigned kTeamNames = 1u << 5; // the teams' names
inline constexpr unsigned kRestored = 1u << 6;  // a saved match replaced the state
// The changes a saved match holds: after them the match should be saved.
inline constexpr unsigned kSaved = kGames | kBoard | kResults | kTeamNames | kRestored;
} // namespace MatchChange

class MatchObserver {
public:
    virtual ~MatchObserver() = default;
    // Called once at the end of each operation that changed something, with
    // the MatchChange flags of what it changed.
    virtual void MatchChanged(unsigned changes) = 0;
};

// The match of seven games on one question set: the state of the round (the
// game in play, who answers, the open question and chosen variant), every
// game's board, answers and result, the score and the teams' names. Free of
// any toolkit.
//
// The game window plays a cue between the steps of some of its handlers, and
// a failing cue ends the handler there; such handlers are split into the
// operations named "…BeforeCue"/"…AfterCue" or into steps, so that the match
// never did a step that comes after a cue that failed. The whole-step
// operations (StartGame, ChooseTeam, OpenCell, Confirm) run those steps in
// order for callers that play no cue.
//
// Games are numbered 1..7, cells 1..9; other numbers throw std::out_of_range.
class Match {
public:
    Match();

    void AddObserver(MatchObserver* observer);
    void RemoveObserver(MatchObserver* observer);

    // --- Questions -------------------------------------------------------
    // Replaces the 63 questions; the game in play keeps its nine.
    void SetQuestions(const MatchQuestions& questions);
    const MatchQuestions& Questions() const { return m_questions; }
    // The game in play's nine questions, copied when it was taken; empty
    // records before any game.
    const CellQuestions& GameQuestions() const { return m_gameQuestions; }
    const MatchQuestion& QuestionOfCell(int cell) const;

    // --- Games -----------------------------------------------------------
    // Whether the game's button was pressed in this match; a game is started
    // once per match.
    bool GameUsed(int game) const;
    // The game whose questions and board are in play, 0 before any game.
    int CurrentGame() const { return m_currentGame; }
    // The game the header names, 0 before any game.
    int HeaderGame() const { return m_headerGame; }
    // The board in play: the current game's, or before any game a board of
    // its own (every cell taken until ResetBoard).
    const Board& CurrentBoard() const { return m_boards[m_currentGame]; }
    // game 0 is the board before any game.
    const Board& BoardOf(int game) const;
    bool CellIsFree(int cell) const { return CurrentBoard().CellIsFree(cell); }
    bool HasLine() const { return CurrentBoard().HasLine(); }
    // The game's confirmed answers in order, as undo left them.
    const std::vector<MatchAnswer>& AnswersOf(int game) const;

    // The result as played: the team whose line was made first wins; nine
    // taken cells with no line is a draw; otherwise unfinished.
    GameResult PlayedResultOf(int game) const;
    std::optional<GameResult> CorrectionOf(int game) const;
    // The correction where the presenter gave one, else the played result.
    GameResult ResultOf(int game) const;
    // Games won by each team.
    MatchScore Score() const;
    int UsedGameCount() const;
    // Whether any game holds a confirmed answer.
    bool HasAnswers() const;
    // Whether all seven games are won or drawn.
    bool Finished() const;

    // --- The round -------------------------------------------------------
    bool CrossesToMove() const { return m_crossesToMove; }
    // Whether the status line names the team to move (a team was chosen
    // since the header was last set).
    bool TeamShown() const { return m_teamShown; }
    // Whether a variant may be chosen.
    bool AnswerOpen() const { return m_answerOpen; }
    // The cell opened last, 0 until one is opened; confirm judges it.
    int CurrentCell() const { return m_currentCell; }
    // The variant chosen last, 0 until one is chosen.
    int ChosenVariant() const { return m_chosenVariant; }
    // The cell whose question is shown, 0 when none is.
    int ShownQuestion() const { return m_shownQuestion; }
    // Whether the chosen variant is the current cell's right one.
    bool AnswerRight() const;

    // --- Team names ------------------------------------------------------
    // Empty when not set.
    const std::string& CrossesName() const { return m_crossesName; }
    const std::string& NoughtsName() const { return m_noughtsName; }
    void SetTeamNames(const std::string& crosses, const std::string& noughts);

    // --- Operations ------------------------------------------------------
    // Frees every cell of the board in play (the start-up does so once the
    // question file is read).
    void ResetBoard();

    // A game button, whole: PressGameButton, ShowGameHeader, TakeGame.
    // False, and nothing done, when the game was used.
    bool StartGame(int game);
    // A game button's steps before its cue: the game counts as used and a
    // variant may be chosen. False, and nothing done, when it was used.
    bool PressGameButton(int game);
    // The header names the game and the status line is emptied.
    void ShowGameHeader(int game);
    // After the cue and the cell pictures: the game's nine questions are
    // copied, its board is freed and it is the game in play; no question is
    // shown.
    void TakeGame(int game);

    // A team button, whole.
    void ChooseTeam(bool crosses);
    void ChooseTeamBeforeCue(bool crosses);
    // After the cue: no question is shown and the status line names the team.
    void AnnounceTeam();
    // The question and variants are emptied from the screen.
    void HideQuestion();

    // A cell button, whole. False, and nothing done, for a taken cell.
    bool OpenCell(int cell);
    // False, and nothing done, for a taken cell; otherwise a variant may be
    // chosen and cells 3..9 are current.
    bool OpenCellBeforeCue(int cell);
    // After the cue: cells 1 and 2 are current, and the cell's question is
    // shown.
    void OpenCellAfterCue(int cell);

    // False, and nothing done, while no answer is open.
    bool ChooseVariant(int variant);

    // The confirm button, whole: CloseAnswer, then ConfirmAnswer when a cell
    // was ever opened. The mark stored, if any.
    std::optional<Mark> Confirm();
    // Before the answer's cue: no variant may be chosen.
    void CloseAnswer();
    // After the answer's cue: the current cell receives the award rule's
    // mark and the answer is kept for undo. Needs a cell opened before
    // (CurrentCell() != 0), else throws std::logic_error.
    Mark ConfirmAnswer();

    // Whether the game in play has an answer to take back; never before the
    // first game.
    bool CanUndo() const;
    // Takes back the game in play's last answer: its cell holds what it held
    // before, the team that gave it is to move and its question is open with
    // the variant chosen. Nothing when no answer is left.
    std::optional<MatchAnswer> UndoLastAnswer();

    // The presenter's word on a game's result; nullopt returns to the result
    // as played.
    void CorrectResult(int game, std::optional<GameResult> result);

    // --- Saving ----------------------------------------------------------
    // The match as a save holds it; the caller fills in the quiz, path and time.
    SavedMatch Saved() const;
    // Replaces the state with a saved match over the questions set now: the
    // used games, every board and its undo history, the game in play with its
    // questions and header, who moves, the team names and corrections. No
    // question is open and no cell is current. A save that breaks the rules
    // (see ValidateSavedMatch) throws MatchSaveError and changes nothing.
    void Restore(const SavedMatch& saved);
    // Back to a fresh match over the same questions, the board in play freed.
    void StartAnew();

private:
    void Notify(unsigned changes);
    Board& BoardInPlay() { return m_boards[m_currentGame]; }

    std::vector<MatchObserver*> m_observers;
    MatchQuestions m_questions{};
    CellQuestions m_gameQuestions{};
    std::array<bool, kGameCount> m_usedGames{};
    // [0] is the board before any game.
    std::array<Board, kGameCount + 1> m_boards{};
    std::array<std::vector<MatchAnswer>, kGameCount + 1> m_answers{};
    std::array<std::optional<GameResult>, kGameCount> m_corrections{};
    int m_currentGame = 0;
    int m_headerGame = 0;
    bool m_crossesToMove = false;
    bool m_teamShown = false;
    bool m_answerOpen = false;
    int m_currentCell = 0;
    std::int32_t m_chosenVariant = 0;
    int m_shownQuestion = 0;
    std::string m_crossesName;
    std::string m_noughtsName;
};

// The result of a game played as the answers give it (see PlayedResultOf).
GameResult ResultOfAnswers(const std::vector<MatchAnswer>& answers);

} // namespace trimarka
