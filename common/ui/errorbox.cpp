// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorbox.h"
#include "boxowner.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace trimarka {

namespace {
// Shows errors and warnings in modal message boxes. Both kinds go through one function and differ
// only in the icon.
constexpr int kMinimumBoxWidth = 260;
}

void MessageBoxErrorDisplay::ShowError(const QString& text) {
    Show(QMessageBox::Critical, text);
}

void MessageBoxErrorDisplay::ShowWarning(const QString& text) {
    Show(QMessageBox::Warning, text);
}

void MessageBoxErrorDisplay::Show(QMessageBox::Icon icon, const QString& text) {
    // The pointer turns null when the parent is destroyed, and BoxOwner then falls back to the
    // active window.
    QWidget* const parent = BoxOwner(m_parent.data());
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    // By default the box guesses the format, so a text with tags in it could be drawn as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // Wide enough that window managers show the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    // Returns only when the user has closed the box.
    box.exec();
}

} // namespace trimarka
