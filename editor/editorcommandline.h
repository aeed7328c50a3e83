// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace trimarka {

// How the editor is asked to start, from its command line.
struct EditorOptions {
    // The question file to open at start, as the Open command would.
    std::optional<QString> questionFile;
};

// Reads the editor's command line, arguments[0] naming the program: [file.qz].
std::variant<EditorOptions, CommandLineExit> ParseEditorCommandLine(const QStringList& arguments);

} // namespace trimarka
