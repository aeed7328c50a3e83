// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "match.h"

#include <QString>

namespace trimarka {

// The name a team is shown by: its name where one is set, else «Крестики» or
// «Нолики».
QString TeamName(const Match& match, bool crosses);
// A game's result as the score shows it: ✕, ○, «ничья» or «—».
QString ResultText(GameResult result);

} // namespace trimarka
