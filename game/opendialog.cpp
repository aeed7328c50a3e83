// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "opendialog.h"

namespace trimarka {

QuestionFileDialogs GameFileDialogs() {
    return {QStringLiteral("Файлы вопросов (*.qz)"), QString(), false};
}

OpenDialog::OpenDialog(PathAsker& paths) : m_paths(paths) {}

bool OpenDialog::Execute() {
    const std::optional<QString> chosen = m_paths.AskOpenPath(InitialDir);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

} // namespace trimarka
