// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"

#include <QString>

namespace trimarka {

// The settings of the game's question-file dialog: the filter "Файлы вопросов
// (*.qz)", no title of its own; shown again it opens in the folder of the file
// chosen last, without offering its name.
QuestionFileDialogs GameFileDialogs();

// The question file open dialog: its settings, and the last file chosen with it.
class OpenDialog {
public:
    // paths must outlive the dialog.
    explicit OpenDialog(PathAsker& paths);

    // Asks paths for a file to open, starting in InitialDir. On a choice stores
    // it in FileName and returns true.
    bool Execute();

    QString InitialDir;
    QString FileName;
    const QString Filter = GameFileDialogs().filter;
    const QString DefaultExt = QString::fromLatin1(kQuestionFileSuffix);

private:
    PathAsker& m_paths;
};

} // namespace trimarka
