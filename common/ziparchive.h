// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace trimarka {

// The bytes of a file in memory as minizip reads them, and where it stands.
struct ZipBytes;

// A ZIP archive written after the bytes already in an array, its offsets
// counted from the array's start, as a question file's extension is: each
// entry deflated at the highest level, with its sizes repeated after its data,
// or stored. The same entries always give the same bytes: every entry bears
// one fixed time. Whatever fails, the array keeps what it held before as its
// start, and the caller drops it.
class ZipAppender {
public:
    static constexpr int kStored = 0;
    static constexpr int kDeflated = 8;
    // A regular file, rw-r--r--, as a Unix archiver marks it.
    static constexpr quint32 kRegularFile = 0100644u << 16;
    // The archive is plain ZIP, without its 64-bit extensions.
    static constexpr qint64 kSizeLimit = 0xffffffffLL;
    static constexpr int kEntryLimit = 0xffff;

    // bytes must outlive it; the archive is complete once Close succeeds.
    explicit ZipAppender(QByteArray& bytes);
    ~ZipAppender();
    ZipAppender(const ZipAppender&) = delete;
    ZipAppender& operator=(const ZipAppender&) = delete;

    // One entry, by its method; false when it could not be written, after
    // which nothing more is.
    bool Add(const QString& name, const QByteArray& content, int method,
             quint32 externalAttributes = kRegularFile);
    // Writes the central directory; false when that, or any entry, failed.
    bool Close();

private:
    struct Written;
    static void PutShared(QByteArray& bytes, const Written& entry);
    QByteArray& m_bytes;
    std::vector<Written> m_entries;
    bool m_failed = false;
    bool m_closed = false;
};

// A ZIP archive read from bytes in memory, entry by entry, each read only as
// far as its caller's limit. Names are read as UTF-8, as they are written.
class ZipInMemory {
public:
    struct Entry {
        QString name;
        quint64 size = 0; // as the central directory claims it
        quint32 externalAttributes = 0;
        bool encrypted = false;
    };

    // bytes must outlive it.
    explicit ZipInMemory(const QByteArray& bytes);
    ~ZipInMemory();
    ZipInMemory(const ZipInMemory&) = delete;
    ZipInMemory& operator=(const ZipInMemory&) = delete;

    // Finds the central directory; false when there is none, or it is damaged.
    bool Open();
    // How many entries the central directory claims.
    quint64 ClaimedCount() const;
    // The entries in their order, stopping after limit of them; nullopt when
    // the directory is damaged. An entry named twice is listed twice.
    std::optional<QList<Entry>> List(int limit);

    // The entry's bytes, at most limit of them. Returns nullopt when it is
    // missing, damaged or fails its checksum; exceeded is set, and the bytes
    // read so far returned, when it expands past the limit.
    std::optional<QByteArray> Read(const QString& name, qint64 limit, bool& exceeded);

private:
    std::unique_ptr<ZipBytes> m_bytes;
    void* m_zip = nullptr;
    // Where each listed entry stands in the directory, by name.
    QMap<QString, std::pair<quint64, quint64>> m_places;
};

} // namespace trimarka
