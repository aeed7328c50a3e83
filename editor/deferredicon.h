// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace trimarka {

// The icon of the picture file at fileName, as QIcon(fileName) gives it, but
// the file is read only when the icon is first drawn or measured: an icon
// not yet seen (a menu's) costs nothing before a window's first paint.
QIcon DeferredIcon(const QString& fileName);

} // namespace trimarka
