// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "matchautosave.h"

#include <QPointer>
#include <QWidget>

namespace trimarka {

// Asks with a box titled as the game window, «Тримарка»: «Продолжить» (the
// default, and Esc) or «Начать заново». The box is modal over the window set
// as its parent, the one the presenter looks at.
class MessageBoxSavedMatchAsker : public SavedMatchAsker {
public:
    void SetParent(QWidget* parent) { m_parent = parent; }
    bool ContinueMatch(const QString& question) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace trimarka
