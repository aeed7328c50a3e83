// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace trimarka {

BoundedRead ReadBoundedFile(const QString& path, qint64 limit) {
    BoundedRead read;
    if (path.contains(QChar(0))) {
        read.error = EINVAL;
        return read;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        read.error = errno;
        return read;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        read.error = errno;
    else if (S_ISDIR(status.st_mode))
        read.error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        read.error = ENODEV;
    char chunk[64 * 1024];
    while (read.error == 0 && read.bytes.size() <= limit) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            read.error = errno;
        if (got <= 0)
            break;
        read.bytes.append(chunk, got);
    }
    ::close(fd);
    if (read.error != 0)
        read.bytes.clear();
    return read;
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
    if (::fsync(file.handle()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit())
        fail(file.errorString());
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    WriteWholeFile(path, [&bytes](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    });
}

} // namespace trimarka
