// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gametitles.h"

#include "richquiz.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimarka {

// Builds a form with one line edit per game, filled from the titles passed in, and hands the
// edited texts back on request. The constructor keeps each box in m_boxes at the game's zero-based
// index and Titles() reads the same boxes, so the array order is the row order. Nothing is written
// back to the caller, which has to call Titles() itself once the dialog is accepted.
GameTitlesDialog::GameTitlesDialog(const std::array<QString, kGameCount>& titles, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Названия геймов"));
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(QStringLiteral("Название стоит в заголовке игры после номера гейма и на пульте "
                                  "ведущего. Классические программы названий не показывают."),
                   this);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    for (int game = 0; game < kGameCount; ++game) {
        // The text goes in before the limit is set, so a longer title is cut to kTitleLimit.
        auto* box = new QLineEdit(titles[static_cast<std::size_t>(game)], this);
        // Names and row labels count from 1: index 0 is editTitle1.
        box->setObjectName(QStringLiteral("editTitle%1").arg(game + 1));
        // Every character Qt counts as one is at most one code point.
        box->setMaxLength(kTitleLimit);
        box->setPlaceholderText(QStringLiteral("без названия"));
        // Wide enough for kTitleLimit small Cyrillic letters "а"; a title of wider letters may
        // still scroll.
        box->setMinimumWidth(
            box->fontMetrics().horizontalAdvance(QString(kTitleLimit, QChar(0x0430))));
        form->addRow(QStringLiteral("Гейм %1").arg(game + 1), box);
        m_boxes[static_cast<std::size_t>(game)] = box;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::array<QString, kGameCount> GameTitlesDialog::Titles() const {
    std::array<QString, kGameCount> titles;
    for (std::size_t game = 0; game < titles.size(); ++game)
        titles[game] = m_boxes[game]->text().trimmed();
    return titles;
}

} // namespace trimarka
