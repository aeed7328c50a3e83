// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace trimarka::test {

// The first of a script of answers, taken off it; none left, none. The rest
// goes to a fresh list rather than being shifted: a QList emptied from the
// front and then given a new script (answers = {…}) trips Qt 6.8's own debug
// check in QList::assign.
template <class T> T TakeNext(QList<T>& answers, T none = T{}) {
    if (answers.isEmpty())
        return none;
    T first = answers.takeFirst();
    answers = QList<T>(answers.cbegin(), answers.cend());
    return first;
}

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
    std::optional<QString> Next() { return TakeNext(answers); }
};

} // namespace trimarka::test
