// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whole files read and written safely: a reader that a named pipe or a huge
// file cannot hold up, and a writer that replaces a file only once its new
// bytes are complete.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace trimarka {

// What reading a file found: its bytes, or the errno that stopped it.
struct BoundedRead {
    QByteArray bytes;
    int error = 0;
};

// Up to limit + 1 bytes of the file at path, so that an oversized file shows.
// The file is opened for reading only and without blocking: a named pipe in
// the way cannot hang the reader. A folder gives EISDIR, anything else that is
// not a regular file ENODEV, a name holding a NUL EINVAL, a failed open or
// read its errno (on Windows the errno nearest the system's code, EIO where
// none is near).
BoundedRead ReadBoundedFile(const QString& path, qint64 limit);

// Writes the file at path with write, which fills the device it is given and
// returns what went wrong, or an empty text. A former file is replaced only
// once the new one is complete and on the disk (flushed and synced); on any
// failure it stays and nothing else is
// left behind. Throws std::runtime_error «name: не удаётся записать файл:
// why», name without its folder.
void WriteWholeFile(const QString& path, const std::function<QString(QIODevice& file)>& write);
// The same with bytes for the whole file.
void WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace trimarka
