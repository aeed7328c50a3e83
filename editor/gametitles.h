// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quizshape.h"

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;

namespace trimarka {

// «Названия геймов»: one box per game (editTitle1 … editTitle7), each taking
// at most 40 characters; the game shows a title after its header
// («Тримарка: второй гейм — География»). An empty box: no title.
class GameTitlesDialog : public QDialog {
    Q_OBJECT

public:
    explicit GameTitlesDialog(const std::array<QString, kGameCount>& titles,
                              QWidget* parent = nullptr);

    // The titles as typed, blanks at either end dropped.
    std::array<QString, kGameCount> Titles() const;

private:
    std::array<QLineEdit*, kGameCount> m_boxes{};
};

} // namespace trimarka
