// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace trimarka {

// Shows Qt's own texts (dialog buttons, file dialogs) in Russian, where Qt's
// translations are installed; elsewhere they stay in English.
void InstallQtTranslation(QCoreApplication& app);

} // namespace trimarka
