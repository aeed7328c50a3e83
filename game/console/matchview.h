// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"
#include "keymap.h"
#include "match.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace trimarka {

// The console's view of the match, redrawn whenever it changes: the game in
// play and whose move, the small board whose cells are the cell buttons, the
// open question with its right answer (which the class never sees), the
// game's nine questions to read ahead, the seven games' results with their
// correction, the score and the team names. The cells run their command
// through run; team names and corrections are the match's own operations.
class MatchView : public QWidget, private MatchObserver {
    Q_OBJECT

public:
    // match and errors must outlive the view; errors shows what a handler
    // here failed with.
    MatchView(Match& match, ErrorDisplay& errors, std::function<void(const KeyCommand&)> run,
              QWidget* parent = nullptr);
    ~MatchView() override;

    QPushButton* CellButton(int cell) const { return m_cells[cell - 1]; }

private:
    void MatchChanged(unsigned changes) override;
    QWidget* BuildRound();
    QWidget* BuildQuestion();
    QWidget* BuildGameQuestions();
    QWidget* BuildMatch();
    void DrawRound();
    void DrawQuestion();
    void DrawGameQuestions();
    void DrawMatch();
    void TakeTeamNames();

    Match& m_match;
    ErrorDisplay& m_errors;
    std::function<void(const KeyCommand&)> m_run;
    bool m_drawing = false;

    QLabel* m_game = nullptr;
    QLabel* m_turn = nullptr;
    std::array<QPushButton*, kCellCount> m_cells{};
    QLabel* m_question = nullptr;
    std::array<QLabel*, 3> m_variants{};
    QLabel* m_right = nullptr;
    QLabel* m_chosen = nullptr;
    QTableWidget* m_gameQuestions = nullptr;
    QTableWidget* m_results = nullptr;
    std::array<QComboBox*, kGameCount> m_corrections{};
    QLabel* m_score = nullptr;
    QLineEdit* m_crossesName = nullptr;
    QLineEdit* m_noughtsName = nullptr;
};

} // namespace trimarka
