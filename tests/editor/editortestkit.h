// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stand-ins for what the editor's windows are given besides the error box and
// the path dialogs, and the kit the editor's tests share with the others.

#include "editorservices.h"
#include "filebytes.h"
#include "recordingerrors.h"
#include "scriptedpaths.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace trimarka::test {

// Answers the import and export questions from their queues (an empty queue
// answers as a cancelled dialog) and records what was printed and warned.
class ScriptedBank : public BankDialogs {
public:
    std::optional<QString> AskImportPath() override { return TakeNext(importAnswers); }
    std::optional<QString> AskExportPath() override { return TakeNext(exportAnswers); }
    void PrintAnswerKey(const RichQuiz& quiz, const QString& title) override {
        printed.append(ClassicRecords(quiz));
        printedTitles.append(title);
    }
    void ShowWarnings(const QString& text) override { warnings.append(text); }
    // Answers from fixAnswers; an empty queue answers «Отмена».
    bool OfferFixes(const QString& fileName, const QStringList& faults,
                    const QStringList& changes) override {
        offered.append({fileName, faults, changes});
        return TakeNext(fixAnswers);
    }

    QList<std::optional<QString>> importAnswers;
    QList<std::optional<QString>> exportAnswers;
    QList<QuestionRecords> printed;
    QStringList printedTitles;
    QStringList warnings;
    struct Offer {
        QString fileName;
        QStringList faults;
        QStringList changes;
    };
    QList<bool> fixAnswers;
    QList<Offer> offered;
};

// Answers the picture, sound, classic-save and titles questions from their queues
// (an empty queue answers as a cancelled dialog) and records the warnings.
class ScriptedRich : public RichDialogs {
public:
    std::optional<QString> AskPicturePath() override { return TakeNext(pictureAnswers); }
    std::optional<QString> AskSoundPath() override { return TakeNext(soundAnswers); }
    std::optional<QString> AskClassicSavePath() override { return TakeNext(classicAnswers); }
    std::optional<std::array<QString, kGameCount>>
    AskTitles(const std::array<QString, kGameCount>& titles) override {
        titlesOffered.append(titles);
        if (titleAnswers.isEmpty())
            return std::nullopt;
        return TakeNext(titleAnswers);
    }
    void ShowWarning(const QString& text) override { warnings.append(text); }

    QList<std::optional<QString>> pictureAnswers;
    QList<std::optional<QString>> soundAnswers;
    QList<std::optional<QString>> classicAnswers;
    QList<std::array<QString, kGameCount>> titleAnswers;
    QList<std::array<QString, kGameCount>> titlesOffered;
    QStringList warnings;
};

// Records what it was asked to play; plays nothing. With a refusal set, Play
// throws it as a player does for a sound that will not play.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void Play(const QByteArray& sound) override {
        playing = false;
        if (!refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        played.append(sound);
        playing = true;
    }
    void Stop() override { playing = false; }

    QList<QByteArray> played;
    bool playing = false;
    QString refusal;
};

class RecordingUrls : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override { urls.append(url); }
    QList<QUrl> urls;
};

// The stand-ins an editor window is given; a fixture that derives from this
// and declares its window builds the window after them and drops it first.
struct EditorStandIns {
    EditorServices Services(const QString& programPath) {
        return {errors, paths, urls, programPath, bank, rich, sound};
    }

    RecordingErrors errors;
    ScriptedPaths paths;
    RecordingUrls urls;
    ScriptedBank bank;
    ScriptedRich rich;
    RecordingSoundPlayer sound;
};

// A folder in which even this process may not create a file, or an empty text
// when the machine offers none (a process of root writes into any folder
// whose mode forbids it).
inline QString UnwritableFolder(const QString& candidate) {
    QFile::setPermissions(candidate, QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& folder : {candidate, QStringLiteral("/sys")}) {
        QFile probe(QDir(folder).filePath(QStringLiteral("probe.qz")));
        if (!QDir(folder).exists())
            continue;
        if (!probe.open(QIODevice::WriteOnly))
            return folder;
        probe.remove();
    }
    return {};
}

} // namespace trimarka::test
