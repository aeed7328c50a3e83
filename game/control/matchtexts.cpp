// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchtexts.h"

namespace trimarka {

// Turns match data into the words shown for it: a team's own name, or a Russian default while that
// name is empty, and a mark or word for a game's result.
QString TeamName(const Match& match, bool crosses) {
    const std::string& name = crosses ? match.CrossesName() : match.NoughtsName();
    if (!name.empty())
        return QString::fromStdString(name);
    return crosses ? QStringLiteral("Крестики") : QStringLiteral("Нолики");
}

QString ResultText(GameResult result) {
    switch (result) {
    case GameResult::CrossesWon:
        return QStringLiteral("✕");
    case GameResult::NoughtsWon:
        return QStringLiteral("○");
    case GameResult::Draw:
        return QStringLiteral("ничья");
    // Breaks out instead of returning, so an unfinished game and a value outside the enumeration
    // both end at the dash below.
    case GameResult::Unfinished:
        break;
    }
    return QStringLiteral("—");
}

} // namespace trimarka
