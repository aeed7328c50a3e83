#pragma once

#include <QString>

#include <functional>

namespace trimarka {

// The question file open dialog: its settings, and the last file chosen with it.
class OpenDialog {
public:
    // Asks for a file with the dialog's settings; an empty text means cancelled.
    using Asker = std::function<QString(const OpenDialog& dialog)>;

    explicit OpenDialog(Asker asker);

    // Shows the dialog. On a choice stores it in FileName and returns true.
    bool Execute();

    QString InitialDir;
    QString FileName;
    const QString Filter = QStringLiteral("Файлы вопросов (*.qz)");
    const QString DefaultExt = QStringLiteral("qz");

private:
    Asker m_asker;
};

// The asker that shows a modal file dialog over the active window. It has no
// title of its own, opens in the folder of the file chosen last (InitialDir
// before the first choice) and adds DefaultExt to a name typed without one. A
// name that does not exist is answered as typed: loading it reports the error.
OpenDialog::Asker FileDialogAsker();

} // namespace trimarka
