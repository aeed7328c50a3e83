// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "savedmatchbox.h"

#include "boxowner.h"

#include <QMessageBox>
#include <QPushButton>

namespace trimarka {

bool MessageBoxSavedMatchAsker::ContinueMatch(const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Тримарка"), question,
                    QMessageBox::NoButton, BoxOwner(m_parent));
    QPushButton* resume = box.addButton(QStringLiteral("Продолжить"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Начать заново"), QMessageBox::RejectRole);
    box.setDefaultButton(resume);
    // A presenter's remote sends Esc: it must not set the match aside.
    box.setEscapeButton(resume);
    box.exec();
    return box.clickedButton() == resume;
}

} // namespace trimarka
