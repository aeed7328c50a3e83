// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"
#include "gameoptions.h"
#include "match.h"
#include "matchfiles.h"
#include "quizinplay.h"

#include <QObject>
#include <QString>

#include <optional>

namespace trimarka {

// Asks the presenter whether to continue a saved match: true to continue it,
// false to start anew.
class SavedMatchAsker {
public:
    virtual ~SavedMatchAsker() = default;
    virtual bool ContinueMatch(const QString& question) = 0;
};

// The match saved for the question file in play: in the state folder under
// the file's hash, written after each step that changed it, offered again when
// that question file is read, and the line on how the saving goes.
class MatchAutosave : public QObject {
    Q_OBJECT

public:
    // What OfferSaved settled.
    struct Offer {
        // The presenter is to be asked once a window is shown: nothing was
        // decided and nothing is saved until then.
        bool waits = false;
        // The match to continue; the caller restores it and then calls
        // Follow. Empty: the match in play goes on, saved from now on.
        std::optional<SavedMatch> resume;
    };

    // What it works with; each must outlive it.
    struct Environment {
        const Match& match;
        const QuizInPlay& quiz;
        // Shows the first failed write.
        ErrorDisplay& errors;
        SavedMatchAsker& asker;
        SavedMatchChoice choice = SavedMatchChoice::Ask;
        // The folder of the saved matches.
        QString folder;
    };
    explicit MatchAutosave(const Environment& environment, QObject* parent = nullptr);
    // Writes what is due.
    ~MatchAutosave() override;

    // Settles the match saved for the quiz in play as the choice says; the
    // asker's question waits unless mayAsk. A match started anew sets the
    // saved one aside (MatchStore::SetAside).
    Offer OfferSaved(bool mayAsk);
    // Saving follows the match again, after the match offered was restored.
    void Follow() { m_saving = true; }
    // The match changed: it is written once the step in hand has returned.
    void MatchChanged();

    // «сохранено в 10:41», or why the match is not saved.
    const QString& SaveState() const { return m_saveState; }

signals:
    // The match was written, or could not be (SaveState).
    void SaveStateChanged();

private:
    void QueueSave();
    // Writes the match now if a step changed it since it was last written.
    void SaveNow();
    QString Question(const SavedMatch& saved, const Match& match) const;

    const Match& m_match;
    const QuizInPlay& m_quiz;
    ErrorDisplay& m_errors;
    SavedMatchAsker& m_asker;
    const SavedMatchChoice m_choice;
    MatchStore m_store;
    // Saving starts once the saved match was offered.
    bool m_saving = false;
    bool m_saveDue = false;
    bool m_saveQueued = false;
    bool m_saveWarned = false;
    // The match written last, without its time.
    std::optional<SavedMatch> m_lastWritten;
    QString m_saveState = QStringLiteral("не сохранено: ни одного хода");
};

} // namespace trimarka
