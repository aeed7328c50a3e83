// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editorcommandline.h"

#include <QCommandLineParser>

namespace trimarka {

std::variant<EditorOptions, CommandLineExit> ParseEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Редактор вопросов для игры \"Тримарка\"."));
    // An exit from the shared parsing goes back unchanged in the variant. The options are read
    // only when there is none.
    if (auto exit = ParseCommandLine(parser, arguments,
                                     QStringLiteral("Файл вопросов, который редактор откроет.")))
        return *exit;
    EditorOptions options;
    // The first positional argument is the file; without one, questionFile stays unset and the
    // editor is asked to open nothing.
    if (!parser.positionalArguments().isEmpty())
        options.questionFile = parser.positionalArguments().constFirst();
    return options;
}

} // namespace trimarka
