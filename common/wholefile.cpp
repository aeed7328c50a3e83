// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wholefile.h"

#include "nativefile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <stdexcept>

namespace trimarka {

BoundedRead ReadBoundedFile(const QString& path, qint64 limit) {
    return native::ReadBounded(path, limit).read;
}

void WriteWholeFile(const QString& path, const std::function<QString(QIODevice& file)>& write) {
    const QString name = QFileInfo(path).fileName();
    const auto fail = [&](const QString& why) {
        throw std::runtime_error(
            QStringLiteral("%1: не удаётся записать файл: %2").arg(name, why).toStdString());
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (const QString why = write(file); !why.isEmpty())
        fail(why);
    // On the disk before it takes the old file's name, so that a power cut
    // leaves the old file or the new one, never an empty one.
    if (!file.flush())
        fail(file.errorString());
    if (const int error = native::SyncDescriptor(file.handle()); error != 0)
        fail(QString::fromLocal8Bit(std::strerror(error)));
    if (!file.commit())
        fail(file.errorString());
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    WriteWholeFile(path, [&bytes](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    });
}

} // namespace trimarka
