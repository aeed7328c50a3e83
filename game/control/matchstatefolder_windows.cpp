// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchfiles.h"

#include <QDir>
#include <QStandardPaths>

namespace trimarka {

QString MatchStateFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("trimarka"));
}

} // namespace trimarka
