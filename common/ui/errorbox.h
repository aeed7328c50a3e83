// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace trimarka {

// The standard error box of both programs: modal, an error icon, one OK button,
// captioned with the application's display name. The text is shown as given,
// never as markup.
class MessageBoxErrorDisplay : public ErrorDisplay {
public:
    // The box is centred over parent once one is set; before that over the
    // active window, if any. A shown window that stays on top takes parent's
    // place (BoxOwner), so the box is never hidden under it.
    void SetParent(QWidget* parent) { m_parent = parent; }
    void ShowError(const QString& text) override;
    // The same box with a warning icon: for what went through, yet the user
    // should know of.
    void ShowWarning(const QString& text);

private:
    void Show(QMessageBox::Icon icon, const QString& text);

    QPointer<QWidget> m_parent;
};

} // namespace trimarka
