// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"

namespace trimarka {

// The settings of the game's question-file dialog: the filter "Файлы вопросов
// (*.qz)", no title of its own; shown again it opens in the folder of the file
// chosen last, without offering its name.
QuestionFileDialogs GameFileDialogs();

} // namespace trimarka
