// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shippedfiles.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace trimarka {

// Turns a shipped file's name into a path by testing which candidate exists at each call. Nothing
// is cached, so the answer can change with the disk and, in Bare, with the current folder.
ShippedFiles::ShippedFiles(QString programDirectory)
    : m_programDirectory(std::move(programDirectory)) {}

QString ShippedFiles::DataDirectory() const {
    return QDir::cleanPath(m_programDirectory + QLatin1Char('/') +
                           QStringLiteral(TRIMARKA_DATA_FROM_BIN));
}

QString ShippedFiles::Bare(const QString& name) const {
    if (QFileInfo::exists(name))
        return name;
    const QString own = OwnFolder(name);
    // OwnFolder returns a path even when neither folder holds the file, hence the second test.
    return QFileInfo::exists(own) ? own : name;
}

QString ShippedFiles::OwnFolder(const QString& name) const {
    const QString beside = m_programDirectory + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = DataDirectory() + QLatin1Char('/') + name;
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}

} // namespace trimarka
