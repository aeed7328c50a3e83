// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace trimarka::test {

// Stands in for the question-file dialogs: answers each question with the next
// queued answer; an empty queue answers as a cancelled dialog.
class ScriptedPaths : public PathAsker {
public:
    std::optional<QString> AskOpenPath(const QString& initialDirectory) override {
        openDirectories.append(initialDirectory);
        return Next();
    }
    std::optional<QString> AskSavePath() override {
        ++saveQuestions;
        return Next();
    }

    QList<std::optional<QString>> answers;
    QStringList openDirectories;
    int saveQuestions = 0;

private:
    std::optional<QString> Next() { return answers.isEmpty() ? std::nullopt : answers.takeFirst(); }
};

} // namespace trimarka::test
