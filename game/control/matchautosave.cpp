// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchautosave.h"

#include <QDateTime>

namespace trimarka {

MatchAutosave::MatchAutosave(const Environment& environment, QObject* parent)
    : QObject(parent), m_match(environment.match), m_quiz(environment.quiz),
      m_errors(environment.errors), m_asker(environment.asker), m_choice(environment.choice),
      m_store(environment.folder) {}

MatchAutosave::~MatchAutosave() {
    SaveNow();
}

MatchAutosave::Offer MatchAutosave::OfferSaved(bool mayAsk) {
    // What is saved for this question file stays until the presenter chose.
    m_saving = false;
    if (const std::optional<SavedMatch> saved = m_store.Read(m_quiz.Hash())) {
        Match probe;
        probe.Restore(*saved);
        bool resume = false;
        if (probe.HasAnswers() && !probe.Finished()) {
            switch (m_choice) {
            case SavedMatchChoice::Ask:
                if (!mayAsk)
                    return {.waits = true, .resume = std::nullopt};
                resume = m_asker.ContinueMatch(Question(*saved, probe));
                break;
            case SavedMatchChoice::Continue:
                resume = true;
                break;
            case SavedMatchChoice::StartAnew:
                break;
            }
        }
        if (resume)
            return {.waits = false, .resume = saved};
        m_store.SetAside(m_quiz.Hash());
    }
    m_saving = true;
    // The match played before this question file was opened goes on under it.
    QueueSave();
    return {};
}

QString MatchAutosave::Question(const SavedMatch& saved, const Match& match) const {
    const QDateTime time =
        QDateTime::fromString(QString::fromStdString(saved.savedAt), Qt::ISODate);
    const MatchScore score = match.Score();
    return QStringLiteral("Продолжить игру от %1 в %2? Сыграно геймов: %3, счёт %4 : %5")
        .arg(time.toString(QStringLiteral("dd.MM")), time.toString(QStringLiteral("hh:mm")))
        .arg(match.UsedGameCount())
        .arg(score.crosses)
        .arg(score.noughts);
}

void MatchAutosave::MatchChanged() {
    // The team to move is saved too, and comes with the round's changes: every
    // change is looked at, and a save that would not differ is not written.
    if (m_saving)
        QueueSave();
}

void MatchAutosave::QueueSave() {
    m_saveDue = true;
    if (m_saveQueued)
        return;
    m_saveQueued = true;
    // Queued: the step's cue has started before the file is written.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_saveQueued = false;
            SaveNow();
        },
        Qt::QueuedConnection);
}

void MatchAutosave::SaveNow() {
    if (!m_saveDue || !m_saving || m_quiz.Hash().isEmpty())
        return;
    m_saveDue = false;
    // A match nothing was done in is not worth a file.
    if (m_match.UsedGameCount() == 0 && m_match.CrossesName().empty() &&
        m_match.NoughtsName().empty())
        return;
    SavedMatch saved = m_match.Saved();
    saved.quizHash = m_quiz.Hash().toStdString();
    saved.quizPath = m_quiz.Path().toStdString();
    if (saved == m_lastWritten)
        return;
    const SavedMatch unstamped = saved;
    saved.savedAt = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    try {
        m_store.Write(saved);
        m_lastWritten = unstamped;
        m_saveState = QStringLiteral("сохранено в %1")
                          .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        emit SaveStateChanged();
    } catch (const std::exception& error) {
        m_saveState = QStringLiteral("не сохраняется: %1").arg(QString::fromUtf8(error.what()));
        emit SaveStateChanged();
        if (m_saveWarned)
            return;
        m_saveWarned = true;
        m_errors.ShowError(
            QStringLiteral("Игра не сохраняется: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace trimarka
