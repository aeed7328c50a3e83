// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace trimarka {

// The window a box or dialog of the program is to be modal over. A box over
// any other window would open under a shown window that asks to stay on top
// (the editor's About box), whose own buttons it blocks; over that window it
// comes above it and takes the mouse. So: such a window when one is shown, the
// active one first; else preferred when given; else the active window.
QWidget* BoxOwner(QWidget* preferred = nullptr);

} // namespace trimarka
