// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "importfaults.h"

#include "questionfile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimarka {

namespace {

// Shows the faults of an import above the changes that would mend them, and asks whether to load
// the file with those changes. The dialog itself imports and alters nothing: the caller passes in
// both lists ready made and learns the answer from whether the dialog was accepted or rejected.
// ListOf builds both lists, for reading only, so their rows wrap and cannot be selected.
QListWidget* ListOf(const QStringList& lines, const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->addItems(lines);
    list->setWordWrap(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

} // namespace

QString ImportFaultsDialog::LoadWithFixesText() {
    return QStringLiteral("Загрузить с исправлениями");
}

ImportFaultsDialog::ImportFaultsDialog(const QString& fileName, const QStringList& faults,
                                       const QStringList& changes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Ошибки импорта"));
    auto* layout = new QVBoxLayout(this);
    auto* said = new QLabel(QStringLiteral("Файл «%1» не загружен: ошибок в нём — %2.")
                                .arg(fileName)
                                .arg(faults.size()),
                            this);
    said->setWordWrap(true);
    layout->addWidget(said);
    // Both lists have stretch 1, so they share the spare height equally while the labels keep to
    // what their text needs.
    layout->addWidget(ListOf(faults, QStringLiteral("lstFaults"), this), 1);
    auto* offer = new QLabel(
        QStringLiteral("Их можно исправить при загрузке: длинные тексты обрезать до %1 знаков, "
                       "знаки, которых нет в кодировке windows-1251, заменить на «?». Вот что "
                       "изменится; на диске ничего не изменится, пока вы не сохраните вопросы.")
            .arg(kTextCapacity),
        this);
    offer->setWordWrap(true);
    layout->addWidget(offer);
    layout->addWidget(ListOf(changes, QStringLiteral("lstChanges"), this), 1);
    // The roles given to the buttons decide which signal a click sends: AcceptRole leads to
    // accepted, RejectRole to rejected.
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* load = buttons->addButton(LoadWithFixesText(), QDialogButtonBox::AcceptRole);
    load->setObjectName(QStringLiteral("btnLoadWithFixes"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Without an explicit default the button box would pick the accepting button, and a stray
    // Enter would load the altered texts.
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

} // namespace trimarka
