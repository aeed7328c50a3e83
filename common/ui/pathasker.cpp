#include "pathasker.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace trimarka {

FileDialogPathAsker::FileDialogPathAsker(QuestionFileDialogs dialogs)
    : m_dialogs(std::move(dialogs)) {}

std::optional<QString> AskRemembering(QFileDialog& dialog, QString& lastPath, bool offersLastName) {
    if (!lastPath.isEmpty()) {
        if (offersLastName)
            dialog.selectFile(lastPath);
        else
            dialog.setDirectory(QFileInfo(lastPath).absolutePath());
    }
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
    QFileDialog dialog(QApplication::activeWindow(), QString(), initialDirectory, m_dialogs.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return Ask(dialog, m_lastOpenPath, m_dialogs.offersLastName);
}

std::optional<QString> FileDialogPathAsker::AskSavePath() {
    QFileDialog dialog(QApplication::activeWindow(), m_dialogs.saveTitle, QString(),
                       m_dialogs.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return Ask(dialog, m_lastSavePath, m_dialogs.offersLastName);
}

} // namespace trimarka
