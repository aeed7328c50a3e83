// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editorservices.h"
#include "errorbox.h"
#include "pathasker.h"

#include <memory>

class QApplication;

namespace trimarka {

class SoundFileSource;
class SoundOutput;

// Makes app the editor: the name "Kvizoreditor" (the caption of its error
// boxes), Qt's own texts in Russian, tooltips after 500 ms, and a font with
// the metrics of the windows' designed font.
void SetUpEditorApplication(QApplication& app);

// The settings of the editor's question-file dialogs: the filter
// "Вопросы (*.qz)", the save dialog captioned "Сохранение файла вопросов"; each
// offers the name last chosen in it again.
QuestionFileDialogs EditorFileDialogs();

// The quiz bank's dialogs: file dialogs for the import's source and the
// export's file, each opening again on the path last chosen in it; the
// standard print dialog, which also prints to a PDF file; the warnings in
// boxes' warning box; the faults of an import in an ImportFaultsDialog. boxes
// must outlive the dialogs.
class DesktopBankDialogs : public BankDialogs {
public:
    explicit DesktopBankDialogs(MessageBoxErrorDisplay& boxes);

    static QString ImportTitle();
    static QString ExportTitle();
    static QStringList ImportFilters();
    static QStringList ExportFilters();

    std::optional<QString> AskImportPath() override;
    std::optional<QString> AskExportPath() override;
    void PrintAnswerKey(const RichQuiz& quiz, const QString& title) override;
    void ShowWarnings(const QString& text) override;
    bool OfferFixes(const QString& fileName, const QStringList& faults,
                    const QStringList& changes) override;

private:
    MessageBoxErrorDisplay& m_boxes;
    QString m_lastImportPath;
    QString m_lastExportPath;
};

// The picture, sound and classic-save file dialogs, each opening again on the
// path last chosen in it (the picture dialog first in the pictures folder, the
// sound dialog in the music folder, when there is one); the titles in a
// GameTitlesDialog; the warning in boxes' warning box. boxes must outlive the
// dialogs.
class DesktopRichDialogs : public RichDialogs {
public:
    explicit DesktopRichDialogs(MessageBoxErrorDisplay& boxes);

    static QString PictureTitle();
    static QString SoundTitle();
    static QString ClassicSaveTitle();
    // The kinds of picture Qt reads here, then every file.
    static QStringList PictureFilters();
    // Every kind of sound a question takes, then each alone, then every file.
    static QStringList SoundFilters();

    std::optional<QString> AskPicturePath() override;
    std::optional<QString> AskSoundPath() override;
    std::optional<QString> AskClassicSavePath() override;
    std::optional<std::array<QString, kGameCount>>
    AskTitles(const std::array<QString, kGameCount>& titles) override;
    void ShowWarning(const QString& text) override;

private:
    MessageBoxErrorDisplay& m_boxes;
    QString m_lastPicturePath;
    QString m_lastSoundPath;
    QString m_lastClassicPath;
};

// Plays on the machine's sound output through the game's sound player parts.
// Nothing is loaded or connected before the first Play; libsndfile and the
// output (on Linux, the sound server's library) are loaded then.
class DesktopSoundPlayer : public SoundPlayer {
public:
    DesktopSoundPlayer();
    ~DesktopSoundPlayer() override;

    void Play(const QByteArray& sound) override;
    void Stop() override;

private:
    // Declared so that the output, which reads the source, goes first.
    std::unique_ptr<SoundFileSource> m_source;
    std::unique_ptr<SoundOutput> m_output;
};

// Hands addresses to the desktop's own programs.
class DesktopUrlOpener : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

} // namespace trimarka
