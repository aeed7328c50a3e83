// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "swapmemory.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace trimarka {

namespace {

// Keeps one flag per pair of screens in an INI file, opening it anew in each call and turning the
// pair's key into a settings key the same way for reading and writing.
const QString kGroup = QStringLiteral("swappedScreens");

// QSettings reads "/" and "\" in a key as groups.
QString SettingsKey(const QString& key) {
    QString safe = key;
    safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return kGroup + QLatin1Char('/') + safe;
}

} // namespace

QString SwapMemory::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("trimarka/qz.conf"));
}

bool SwapMemory::Swapped(const QString& key) const {
    const QSettings settings(m_path, QSettings::IniFormat);
    return settings.value(SettingsKey(key), false).toBool();
}

void SwapMemory::Remember(const QString& key, bool swapped) {
    QSettings settings(m_path, QSettings::IniFormat);
    // Only swapped pairs have an entry: since Swapped falls back to false for a missing key,
    // removing the entry is enough to undo a swap.
    if (swapped)
        settings.setValue(SettingsKey(key), true);
    else
        settings.remove(SettingsKey(key));
}

} // namespace trimarka
