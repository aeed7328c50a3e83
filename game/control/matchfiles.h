// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "match.h"
#include "questionfile.h"
#include "richquiz.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace trimarka {

// The question file's records as the match keeps them, and back.
MatchQuestions MatchQuestionsOf(const QuestionRecords& records);
QuestionRecords QuestionRecordsOf(const MatchQuestions& questions);
// The same with each slot's whole texts where the quiz has them; the records
// stay as they are in the file.
MatchQuestions MatchQuestionsOf(const RichQuiz& quiz);

// The SHA-256 of the question file's 18,144 bytes, in lower-case hex.
QString QuizHash(const QuestionRecords& records);

// The folder of the game's saved matches. On Linux "$XDG_STATE_HOME/trimarka",
// or "~/.local/state/trimarka" when it is unset or not absolute; on Windows
// "trimarka" in the user's local application data (%LOCALAPPDATA%).
QString MatchStateFolder();

// The saved matches of a state folder: one file per question file,
// "<hash>.match", and the matches set aside when a new one was started,
// "<hash>-<yyyyMMdd-hhmmsszzz>.match", of which the ten newest per question
// file are kept.
class MatchStore {
public:
    explicit MatchStore(const QString& folder) : m_folder(folder) {}

    const QString& Folder() const { return m_folder; }
    QString FileOf(const QString& hash) const;
    // The match saved for the question file, if any. A save that cannot be
    // read, of another version or of another question file is ignored with
    // one line on stderr.
    std::optional<SavedMatch> Read(const QString& hash) const;
    // Writes saved, which names its question file, creating the folder.
    // Throws std::runtime_error with the reason on failure.
    void Write(const SavedMatch& saved) const;
    // Sets the question file's saved match aside, keeping the ten newest set
    // aside. Failures are ignored: the match stays where it was.
    void SetAside(const QString& hash) const;

private:
    QString m_folder;
};

} // namespace trimarka
