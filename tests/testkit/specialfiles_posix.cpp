// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "specialfiles.h"

#include <QFile>

#include <sys/stat.h>

namespace trimarka::test {

// Makes real pipes and links, reporting each failed call as false.
bool HasSpecialFiles() {
    return true;
}

bool MakeNamedPipe(const QString& path) {
    // mkfifo replaces nothing, so a path already taken gives false.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool LinkToDevice(const QString& path) {
    return QFile::link(QStringLiteral("/dev/null"), path);
}

} // namespace trimarka::test
