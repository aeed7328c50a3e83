// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Stand-ins for what the editor's windows are given besides the error box and
// the path dialogs, and the kit the editor's tests share with the others.

#include "editorservices.h"
#include "filebytes.h"
#include "frmmain.h"
#include "recordingerrors.h"
#include "scriptedpaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QUrl>

#include <memory>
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

// A main window with the stand-ins, built after them and dropped first, and
// what the suites do with it.
struct EditorWindow : EditorStandIns {
    explicit EditorWindow(const QString& programPath = QStringLiteral("/opt/trimarka/KvizorEditor"))
        : window(std::make_unique<TfrmMain>(Services(programPath))) {}

    // nullptr when the window has no such control (yet).
    template <class Control = QWidget> Control* Find(const char* name) const {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }
    // The panel below the boxes is shown.
    bool PanelShown() const { return Find("RichPanel")->isVisibleTo(window.get()); }
    void Open(const QString& path) {
        paths.answers = {path};
        window->mnuOpenClick();
    }
    void Save(const QString& path) {
        paths.answers = {path};
        window->mnuSaveClick();
    }
    // What the window draws, as the screen would show it.
    QImage Drawn() const {
        window->show();
        QApplication::processEvents();
        return window->grab().toImage();
    }
    // The area of a control in Drawn().
    QRect AreaOf(const char* name) const {
        const QWidget* control = Find(name);
        return QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    }

    std::unique_ptr<TfrmMain> window;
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
