// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QStringList>

namespace trimarka {

// What an import that failed found, and what loading it with fixes would
// change: the faults in one list, the cut texts and replaced characters (each
// naming its game and cell) in another, and the buttons «Загрузить с
// исправлениями» (accepts) and «Отмена».
class ImportFaultsDialog : public QDialog {
    Q_OBJECT

public:
    ImportFaultsDialog(const QString& fileName, const QStringList& faults,
                       const QStringList& changes, QWidget* parent = nullptr);

    static QString LoadWithFixesText();
};

} // namespace trimarka
