// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"
#include "questionfile.h"
#include "quizshape.h"
#include "richquiz.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <optional>

namespace trimarka {

class ErrorDisplay;

// Hands a file or web address to the desktop. Whether that succeeds is not
// looked at.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const QUrl& url) = 0;
};

// The quiz bank's desktop parts: the files to import from and export to, the
// print dialog, the warnings of an import or export that went through, and the
// faults of an import that did not.
class BankDialogs {
public:
    virtual ~BankDialogs() = default;
    // A text, CSV or Aiken file to import.
    virtual std::optional<QString> AskImportPath() = 0;
    // A file to export to; its extension, ".txt" or ".csv", gives the format.
    virtual std::optional<QString> AskExportPath() = 0;
    // The print dialog, then the answer key on the printer (or PDF file)
    // chosen there; nothing when the user cancels. title names the quiz.
    virtual void PrintAnswerKey(const RichQuiz& quiz, const QString& title) = 0;
    virtual void ShowWarnings(const QString& text) = 0;
    // An import of fileName failed with faults that loading with fixes would
    // mend by changes: true when the user asks for that.
    virtual bool OfferFixes(const QString& fileName, const QStringList& faults,
                            const QStringList& changes) = 0;
};

// The desktop parts of what a quiz carries beyond its records: the picture
// and sound files of a question, the file a classic .qz is saved as, the
// games' titles and the warning about a file's extension that was not read.
class RichDialogs {
public:
    virtual ~RichDialogs() = default;
    // A picture file (PNG, JPEG or another kind Qt reads).
    virtual std::optional<QString> AskPicturePath() = 0;
    // A sound file (WAV, FLAC, Ogg Vorbis, Opus or MP3).
    virtual std::optional<QString> AskSoundPath() = 0;
    // The file to save the 63 records alone to; replaced without a question.
    virtual std::optional<QString> AskClassicSavePath() = 0;
    // The seven titles edited, starting from titles; nothing when cancelled.
    virtual std::optional<std::array<QString, kGameCount>>
    AskTitles(const std::array<QString, kGameCount>& titles) = 0;
    virtual void ShowWarning(const QString& text) = 0;
};

// Plays a question's sound for the teacher, one at a time, without waiting:
// the event loop runs on while it plays.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Stops what plays, then plays the sound file's bytes from their start.
    // Throws with the reason when they cannot be played.
    virtual void Play(const QByteArray& sound) = 0;
    // Stops what plays; nothing when nothing does.
    virtual void Stop() = 0;
};

// What the editor's windows work with besides themselves. The objects must
// outlive the windows.
struct EditorServices {
    ErrorDisplay& errors;
    PathAsker& paths;
    UrlOpener& urls;
    // Full path of the editor's executable: its folder is where the open
    // dialog starts and where the help files lie.
    QString programPath;
    BankDialogs& bank;
    RichDialogs& rich;
    SoundPlayer& sound;
};

} // namespace trimarka
