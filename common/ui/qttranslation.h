#pragma once

class QCoreApplication;

namespace trimarka {

// Shows Qt's own texts (dialog buttons, file dialogs) in Russian, where Qt's
// translations are installed; elsewhere they stay in English.
void InstallQtTranslation(QCoreApplication& app);

} // namespace trimarka
