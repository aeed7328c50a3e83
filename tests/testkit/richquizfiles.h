// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Question files with a ZIP after their records, put together entry by entry
// apart from the program's own writer, so that a test can craft any archive:
// hostile names, links, bombs, foreign manifests.

#include "cuefiles.h"
#include "questionfile.h"
#include "ziparchive.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace trimarka::test {

struct ZipEntry {
    QString name;
    QByteArray bytes;
    int method = 8; // 0 stored, 8 deflated
    quint32 externalAttr = 0100644u << 16;
};

// The records' bytes followed by a ZIP of entries, its offsets counted from
// the file's start.
inline QByteArray RecordsWithZip(const QByteArray& records, const QList<ZipEntry>& entries) {
    QByteArray bytes = records;
    ZipAppender zip(bytes);
    for (const ZipEntry& entry : entries)
        if (!zip.Add(entry.name, entry.bytes, entry.method, entry.externalAttr))
            qFatal("cannot write %s", qPrintable(entry.name));
    if (!zip.Close())
        qFatal("cannot close a ZIP in memory");
    return bytes;
}

// A manifest for records as the program writes one, with changes laid over
// its fields.
inline QByteArray ManifestFor(const QByteArray& records, const QJsonObject& changes = {}) {
    QJsonObject manifest{
        {"format", "trimarka-quiz"},
        {"version", 1},
        {"records_sha256", QString::fromLatin1(QCryptographicHash::hash(records.left(kFileSize),
                                                                        QCryptographicHash::Sha256)
                                                   .toHex())},
    };
    for (auto it = changes.begin(); it != changes.end(); ++it)
        manifest.insert(it.key(), it.value());
    return QJsonDocument(manifest).toJson(QJsonDocument::Compact);
}

} // namespace trimarka::test
