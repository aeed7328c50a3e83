// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keymap.h"
#include "match.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace trimarka {

class GameController;

// The console's view of the match, redrawn whenever it changes: the game in
// play and whose move, the small board whose cells are the cell buttons, the
// open question with its right answer (which the class never sees), the
// game's nine questions to read ahead, the seven games' results with their
// correction, the score and the team names: drawn from the game's controller
// once per change. The cells, team names and corrections are the controller's
// commands.
class MatchView : public QWidget {
    Q_OBJECT

public:
    // controller must outlive the view.
    explicit MatchView(GameController& controller, QWidget* parent = nullptr);
    ~MatchView() override;

    QPushButton* CellButton(int cell) const { return m_cells[cell - 1]; }

private:
    void Draw();
    QWidget* BuildRound();
    QWidget* BuildQuestion();
    QWidget* BuildGameQuestions();
    QWidget* BuildMatch();
    void DrawRound();
    void DrawQuestion();
    void DrawPicture();
    void DrawGameQuestions();
    void DrawMatch();
    void TakeTeamNames();

    GameController& m_controller;
    const Match& m_match;
    bool m_drawing = false;

    QLabel* m_game = nullptr;
    QLabel* m_turn = nullptr;
    std::array<QPushButton*, kCellCount> m_cells{};
    QLabel* m_question = nullptr;
    QLabel* m_picture = nullptr;
    qint64 m_pictureKey = 0;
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
