// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paths.h"

#include <algorithm>

namespace trimarka {

namespace {

qsizetype LastSeparator(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so the larger index is the last of either
    // kind, or -1 for none.
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

QString PathDirectory(const QString& path) {
    const qsizetype separator = LastSeparator(path);
    return separator <= 0 ? QString() : path.left(separator);
}

QString PathFileName(const QString& path) {
    // With no separator this is mid(0), the whole path.
    return path.mid(LastSeparator(path) + 1);
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = PathFileName(executablePath);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A name starting with a dot, such as ".qz", becomes empty and is returned so.
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

} // namespace trimarka
