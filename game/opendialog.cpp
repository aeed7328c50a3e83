#include "opendialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace trimarka {

OpenDialog::OpenDialog(Asker asker) : m_asker(std::move(asker)) {}

bool OpenDialog::Execute() {
    const QString chosen = m_asker ? m_asker(*this) : QString();
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

OpenDialog::Asker FileDialogAsker() {
    return [](const OpenDialog& dialog) {
        QFileDialog fileDialog(QApplication::activeWindow());
        fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
        fileDialog.setFileMode(QFileDialog::AnyFile);
        fileDialog.setNameFilter(dialog.Filter);
        fileDialog.setDefaultSuffix(dialog.DefaultExt);
        fileDialog.setDirectory(dialog.FileName.isEmpty()
                                    ? dialog.InitialDir
                                    : QFileInfo(dialog.FileName).absolutePath());
        if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
            return QString();
        return fileDialog.selectedFiles().constFirst();
    };
}

} // namespace trimarka
