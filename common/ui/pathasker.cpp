// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathasker.h"
#include "boxowner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace trimarka {

// Asks for question files with Qt's file dialogs. Opening and saving each build a dialog over
// BoxOwner's window, then pass it through Ask, which sets what they share, to AskRemembering,
// which runs it and stores the choice. Each has its own last path, so a choice in one does not
// move the other.
FileDialogPathAsker::FileDialogPathAsker(QuestionFileDialogs dialogs)
    : m_dialogs(std::move(dialogs)) {}

QString QuestionFilesFolder(const QString& programFolder) {
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

std::optional<QString> AskRemembering(QFileDialog& dialog, QString& lastPath, bool offersLastName) {
    // With no path yet, the folder given to the dialog when it was built stands.
    if (!lastPath.isEmpty()) {
        if (offersLastName)
            dialog.selectFile(lastPath);
        else
            dialog.setDirectory(QFileInfo(lastPath).absolutePath());
    }
    // Cancelling returns before lastPath is touched, so the next dialog still offers the former
    // choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastPath = dialog.selectedFiles().constFirst();
    return lastPath;
}

namespace {

std::optional<QString> Ask(QFileDialog& dialog, QString& lastPath, bool offersLastName) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kQuestionFileSuffix));
    return AskRemembering(dialog, lastPath, offersLastName);
}

} // namespace

std::optional<QString> FileDialogPathAsker::AskOpenPath(const QString& initialDirectory) {
    QFileDialog dialog(BoxOwner(), QString(), QuestionFilesFolder(initialDirectory),
                       m_dialogs.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return Ask(dialog, m_lastOpenPath, m_dialogs.offersLastName);
}

std::optional<QString> FileDialogPathAsker::AskSavePath() {
    const QString program = QCoreApplication::applicationDirPath();
    const QString folder = QuestionFilesFolder(program);
    // QuestionFilesFolder gives its argument back unchanged when the user may write there, so
    // equality marks that case; the empty folder then makes the dialog start in the current one.
    QFileDialog dialog(BoxOwner(), m_dialogs.saveTitle, folder == program ? QString() : folder,
                       m_dialogs.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return Ask(dialog, m_lastSavePath, m_dialogs.offersLastName);
}

} // namespace trimarka
