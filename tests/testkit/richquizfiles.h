// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Question files with a ZIP after their records, put together entry by entry
// apart from the program's own writer, so that a test can craft any archive:
// hostile names, links, bombs, foreign manifests. A suite using it links
// QuaZip::QuaZip.

#include "cuefiles.h"
#include "questionfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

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
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdAppend))
        qFatal("cannot open a ZIP in memory");
    for (const ZipEntry& entry : entries) {
        QuaZipNewInfo info(entry.name);
        info.dateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        info.externalAttr = entry.externalAttr;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, entry.method,
                       entry.method == 0 ? 0 : 9) ||
            file.write(entry.bytes) != entry.bytes.size())
            qFatal("cannot write %s", qPrintable(entry.name));
        file.close();
    }
    zip.close();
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
