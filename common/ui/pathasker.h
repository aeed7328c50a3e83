// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QFileDialog;

namespace trimarka {

// Asks the user for the path of a question file. No answer (std::nullopt) means
// the user cancelled.
class PathAsker {
public:
    virtual ~PathAsker() = default;
    // The file to open; the question starts in initialDirectory.
    virtual std::optional<QString> AskOpenPath(const QString& initialDirectory) = 0;
    // The file to save to; an existing file is replaced without a question.
    virtual std::optional<QString> AskSavePath() = 0;
};

// The extension both programs' dialogs add to a name typed without one.
inline constexpr char kQuestionFileSuffix[] = "qz";

// The folder a question-file dialog starts in when it is to start in the
// program's folder: that folder when the user may write in it (a build, a copy
// in the user's own folders); otherwise (an installed program) the user's
// documents folder, or the home folder when that does not exist.
QString QuestionFilesFolder(const QString& programFolder);

// Runs dialog, first offering lastPath (or only its folder, without
// offersLastName), and keeps the path chosen in lastPath. No answer means the
// user cancelled.
std::optional<QString> AskRemembering(QFileDialog& dialog, QString& lastPath,
                                      bool offersLastName = true);

// What a program's question-file dialogs show.
struct QuestionFileDialogs {
    // The one entry of the file type list, such as "Вопросы (*.qz)".
    QString filter;
    // The save dialog's caption; the open dialog has none of its own.
    QString saveTitle;
    // Shown again, a dialog offers the name last chosen in it; otherwise it only
    // opens in that name's folder.
    bool offersLastName = true;
};

// The question-file dialogs, modal over the active window (BoxOwner). Both add
// kQuestionFileSuffix to a name typed without an extension and take a name
// whether the file exists or not; saving replaces a file without a question.
// Each opens again on the path last chosen in it. The first time, the open
// dialog starts in QuestionFilesFolder(initialDirectory); the save dialog in
// the current folder, or in QuestionFilesFolder's when the program's folder is
// not the user's to write.
class FileDialogPathAsker : public PathAsker {
public:
    explicit FileDialogPathAsker(QuestionFileDialogs dialogs);

    std::optional<QString> AskOpenPath(const QString& initialDirectory) override;
    std::optional<QString> AskSavePath() override;

private:
    QuestionFileDialogs m_dialogs;
    QString m_lastOpenPath;
    QString m_lastSavePath;
};

} // namespace trimarka
