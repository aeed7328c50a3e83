// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ziparchive.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace trimarka {

// minizip's file functions over bytes in memory, for reading.
struct ZipBytes {
    // Borrowed from the caller of ZipInMemory, not copied.
    const QByteArray* read = nullptr;
    // May lie past the end after a seek, but is never negative.
    qint64 position = 0;
    zlib_filefunc64_def functions{};
};

namespace {

ZipBytes& Of(voidpf stream) {
    return *static_cast<ZipBytes*>(stream);
}

// The file name is ignored. The opaque pointer set in BytesFor already is the stream, and minizip
// hands it back to the functions below.
voidpf ZCALLBACK OpenBytes(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK ReadBytes(voidpf, voidpf stream, void* buffer, uLong size) {
    ZipBytes& bytes = Of(stream);
    // After a seek to 130 in an array of 100 the difference is -30; taken as 0, it gives an empty
    // read instead of a copy from outside the array.
    const qint64 available = std::max<qint64>(0, bytes.read->size() - bytes.position);
    const qint64 count = std::min<qint64>(available, static_cast<qint64>(size));
    if (count > 0)
        std::memcpy(buffer, bytes.read->constData() + bytes.position, static_cast<size_t>(count));
    bytes.position += count;
    return static_cast<uLong>(count);
}

// Reading only.
uLong ZCALLBACK WriteBytes(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellBytes(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(Of(stream).position);
}

long ZCALLBACK SeekBytes(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipBytes& bytes = Of(stream);
    // No base is negative, so the subtraction from INT64_MAX below cannot overflow.
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = bytes.position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = bytes.read->size();
        break;
    default:
        return -1;
    }
    // An offset from a damaged directory may point anywhere; past the end a
    // read gives nothing, which minizip takes as damage.
    if (offset > static_cast<ZPOS64_T>(INT64_MAX - base))
        return -1;
    bytes.position = base + static_cast<qint64>(offset);
    return 0;
}

// Nothing to free: ZipInMemory owns the structure and the caller owns the bytes.
int ZCALLBACK CloseBytes(voidpf, voidpf) {
    return 0;
}

// Trouble shows in a short count from ReadBytes or a failed seek, not here.
int ZCALLBACK ErrorOfBytes(voidpf, voidpf) {
    return 0;
}

// The structure holds its own address as the opaque pointer, so it must stay where it is. On the
// heap it does, even when the unique_ptr is moved; a copy would still point to the first one.
std::unique_ptr<ZipBytes> BytesFor(const QByteArray& read) {
    auto bytes = std::make_unique<ZipBytes>();
    bytes->read = &read;
    bytes->functions = {OpenBytes, ReadBytes,  WriteBytes,   TellBytes,
                        SeekBytes, CloseBytes, ErrorOfBytes, bytes.get()};
    return bytes;
}

} // namespace

// --- Writing -----------------------------------------------------------------

namespace {

// "Made by" Unix, ZIP 3.0, as the archives written so far say.
constexpr quint16 kVersionMadeBy = (3u << 8) | 30u;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDataDescriptor = 0x08074b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfCentralDirectory = 0x06054b50;
// 1 January 2026, 00:00, in MS-DOS form.
constexpr quint16 kDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 46 << 9, 1 << 5 and 1
// give 0x5c21.
constexpr quint16 kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
// Deflated at the highest level (bit 1), its sizes repeated after its data
// (bit 3), as the archives written so far have them.
constexpr quint16 kDeflatedFlags = 0x000a;

void Put16(QByteArray& bytes, quint32 value) {
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

// ZIP stores numbers low byte first, on any machine: 0x04034b50 goes out as 50 4b 03 04.
void Put32(QByteArray& bytes, quint32 value) {
    Put16(bytes, value & 0xffff);
    Put16(bytes, value >> 16);
}

// content deflated as a raw stream; nullopt when zlib fails. text tells
// whether zlib took the content for text.
std::optional<QByteArray> Deflated(const QByteArray& content, bool& text) {
    z_stream stream{};
    // Negative window bits ask for a raw stream, without zlib's header and checksum, as ZIP
    // entries need; the entry's CRC is kept in its headers.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return std::nullopt;
    // With deflateBound's room a single deflate call can finish the stream, so no loop is needed.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, content.size())),
                   Qt::Uninitialized);
    // The cast only suits zlib's field type; deflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.truncate(static_cast<qsizetype>(stream.total_out));
    // zlib makes this guess while deflating, so it is read after the call.
    text = stream.data_type == Z_TEXT;
    // Frees zlib's state before the result is judged, so a failed run does not leak it.
    deflateEnd(&stream);
    if (!finished)
        return std::nullopt;
    return out;
}

} // namespace

// What Close needs to repeat an entry in the central directory; Add fills it and keeps it only
// once the entry is written.
struct ZipAppender::Written {
    QByteArray name;
    quint32 crc = 0;
    quint32 packedSize = 0;
    quint32 size = 0;
    // Where the entry's local header starts, counted from the start of the array.
    quint32 offset = 0;
    quint16 method = 0;
    quint16 flags = 0;
    quint16 needed = 0;
    quint16 internalAttributes = 0;
    quint32 externalAttributes = 0;
};

// The fields an entry's local header and its central directory record share,
// from the version needed to extract to the extra field's length (none).
void ZipAppender::PutShared(QByteArray& bytes, const Written& entry) {
    Put16(bytes, entry.needed);
    Put16(bytes, entry.flags);
    Put16(bytes, entry.method);
    Put16(bytes, kDosTime);
    Put16(bytes, kDosDate);
    Put32(bytes, entry.crc);
    Put32(bytes, entry.packedSize);
    Put32(bytes, entry.size);
    Put16(bytes, static_cast<quint32>(entry.name.size()));
    Put16(bytes, 0);
}

ZipAppender::ZipAppender(QByteArray& bytes) : m_bytes(bytes) {}

// Defined here because the vector's elements are complete only in this file.
ZipAppender::~ZipAppender() = default;

bool ZipAppender::Add(const QString& name, const QByteArray& content, int method,
                      quint32 externalAttributes) {
    // A refused call fails the whole archive for good, and an Add after Close makes a further
    // Close return false. The size test comes before the casts to 32 bits below; entry 65535 still
    // fits the directory's 16-bit count, the next does not.
    if (m_failed || m_closed || (method != kStored && method != kDeflated) ||
        content.size() > kSizeLimit || m_entries.size() == static_cast<size_t>(kEntryLimit)) {
        m_failed = true;
        return false;
    }
    Written entry;
    entry.name = name.toUtf8();
    // Taken over the content before packing, since a reader compares it after unpacking.
    entry.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(content.constData()),
                                           static_cast<uInt>(content.size())));
    entry.size = static_cast<quint32>(content.size());
    entry.method = static_cast<quint16>(method);
    entry.externalAttributes = externalAttributes;
    std::optional<QByteArray> packed = content;
    if (method == kDeflated) {
        bool text = false;
        packed = Deflated(content, text);
        entry.flags = kDeflatedFlags;
        // The ZIP version a reader needs, times ten: 2.0 for deflated entries, 1.0 for stored
        // ones.
        entry.needed = 20;
        entry.internalAttributes = text ? 1 : 0;
    } else
        entry.needed = 10;
    // Checked before anything is appended, so a refused entry leaves the array as it was. 30 is
    // the local header without its name (4 for the signature, 26 from PutShared); 16 is the data
    // descriptor, allowed for even with a stored entry, which has none. The name's length must fit
    // 16 bits.
    if (!packed || entry.name.size() > 0xffff ||
        m_bytes.size() + 30 + entry.name.size() + packed->size() + 16 > kSizeLimit) {
        m_failed = true;
        return false;
    }
    entry.packedSize = static_cast<quint32>(packed->size());
    // Taken before the header is appended: after 1000 bytes already in the array, the first entry
    // gets offset 1000, not 0.
    entry.offset = static_cast<quint32>(m_bytes.size());

    Put32(m_bytes, kLocalHeader);
    PutShared(m_bytes, entry);
    m_bytes.append(entry.name);
    m_bytes.append(*packed);
    // Bit 3 is set through kDeflatedFlags alone (0x000a is 8 + 2); a stored entry has flags 0 and
    // ends with its data.
    if (entry.flags & 0x0008) {
        Put32(m_bytes, kDataDescriptor);
        Put32(m_bytes, entry.crc);
        Put32(m_bytes, entry.packedSize);
        Put32(m_bytes, entry.size);
    }
    m_entries.push_back(entry);
    return true;
}

bool ZipAppender::Close() {
    // A repeated call writes nothing and reports the outcome again.
    if (m_closed)
        return !m_failed;
    m_closed = true;
    if (m_failed)
        return false;
    // The directory runs from here to end; each record takes 46 bytes plus its name.
    const qsizetype start = m_bytes.size();
    for (const Written& entry : m_entries) {
        Put32(m_bytes, kCentralHeader);
        Put16(m_bytes, kVersionMadeBy);
        PutShared(m_bytes, entry);
        Put16(m_bytes, 0); // comment
        Put16(m_bytes, 0); // disk
        Put16(m_bytes, entry.internalAttributes);
        Put32(m_bytes, entry.externalAttributes);
        Put32(m_bytes, entry.offset);
        m_bytes.append(entry.name);
    }
    const qsizetype end = m_bytes.size();
    // 22 is the size of the end record, whose comment is empty. Past this test the casts of end -
    // start and start to 32 bits lose nothing.
    if (end + 22 > kSizeLimit) {
        m_failed = true;
        return false;
    }
    Put32(m_bytes, kEndOfCentralDirectory);
    // This disk's number and that of the disk where the directory starts: both 0, the archive
    // being in one piece.
    Put16(m_bytes, 0);
    Put16(m_bytes, 0);
    // The entries on this disk, then in the whole archive: the same number.
    Put16(m_bytes, static_cast<quint32>(m_entries.size()));
    Put16(m_bytes, static_cast<quint32>(m_entries.size()));
    Put32(m_bytes, static_cast<quint32>(end - start));
    Put32(m_bytes, static_cast<quint32>(start));
    Put16(m_bytes, 0);
    return true;
}

// --- Reading -----------------------------------------------------------------

ZipInMemory::ZipInMemory(const QByteArray& bytes) : m_bytes(BytesFor(bytes)) {}

// Runs before m_bytes is destroyed, which minizip still uses while closing.
ZipInMemory::~ZipInMemory() {
    if (m_zip)
        unzClose(m_zip);
}

bool ZipInMemory::Open() {
    m_zip = unzOpen2_64("", &m_bytes->functions);
    return m_zip != nullptr;
}

// Gives 0 also before a successful Open. The number is the archive's own word, not a count of
// records walked.
quint64 ZipInMemory::ClaimedCount() const {
    unz_global_info64 global{};
    if (!m_zip || unzGetGlobalInfo64(m_zip, &global) != UNZ_OK)
        return 0;
    return global.number_entry;
}

std::optional<QList<ZipInMemory::Entry>> ZipInMemory::List(int limit) {
    QList<Entry> entries;
    // Read finds only names from the latest List, so List must come first.
    m_places.clear();
    if (!m_zip)
        return std::nullopt;
    for (int status = unzGoToFirstFile(m_zip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(m_zip)) {
        if (status != UNZ_OK)
            return std::nullopt;
        // A list cut short looks like a complete one: with a limit of 100, archives of 100 and 101
        // entries both give 100. A caller that must tell them apart asks for one more.
        if (entries.size() == limit)
            break;
        unz_file_info64 info{};
        // The first call only learns the name's length; the second fills a buffer of that size.
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        QByteArray name(static_cast<qsizetype>(info.size_filename), Qt::Uninitialized);
        if (unzGetCurrentFileInfo64(m_zip, &info, name.data(), static_cast<uLong>(name.size()),
                                    nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        unz64_file_pos place{};
        if (unzGetFilePos64(m_zip, &place) != UNZ_OK)
            return std::nullopt;
        Entry entry{QString::fromUtf8(name), info.uncompressed_size,
                    static_cast<quint32>(info.external_fa), (info.flag & 1u) != 0};
        // The first entry of a name keeps its place, so Read gives that one when the name occurs
        // twice.
        if (!m_places.contains(entry.name))
            m_places.insert(entry.name, {place.pos_in_zip_directory, place.num_of_file});
        entries.append(entry);
    }
    return entries;
}

std::optional<QByteArray> ZipInMemory::Read(const QString& name, qint64 limit, bool& exceeded) {
    // Cleared first, so that nullopt never comes with exceeded set.
    exceeded = false;
    const auto place = m_places.constFind(name);
    if (!m_zip || place == m_places.constEnd())
        return std::nullopt;
    unz64_file_pos position{place->first, place->second};
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        // The entry is open from here on, so each early return closes it first.
        unzCloseCurrentFile(m_zip);
        return std::nullopt;
    }
    // Read straight into bytes, one byte past the limit at most, so that an
    // entry that expands further shows whatever its directory claims.
    QByteArray bytes(static_cast<qsizetype>(std::min<quint64>(info.uncompressed_size, limit)) + 1,
                     Qt::Uninitialized);
    // With a claimed size of 10 and a limit of 100 the buffer has 11 bytes. When the claim is true
    // the spare byte lets the loop meet the end without growing.
    qsizetype filled = 0;
    for (;;) {
        // Reached when the claim was too low: 11 bytes grow to 22, 44, 88 and then 101 for a limit
        // of 100. A full buffer of limit + 1 has already returned below, so there is always room
        // to gain and the read never asks for 0 bytes, which would pass for the end.
        if (filled == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit + 1));
        const int got = unzReadCurrentFile(
            m_zip, bytes.data() + filled,
            static_cast<unsigned>(std::min<qsizetype>(bytes.size() - filled, 1 << 20)));
        if (got < 0) {
            unzCloseCurrentFile(m_zip);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
        // filled is then exactly limit + 1. The checksum cannot be judged on a part of the entry,
        // so the result of closing is not looked at.
        if (filled > limit) {
            unzCloseCurrentFile(m_zip);
            exceeded = true;
            bytes.truncate(filled);
            return bytes;
        }
    }
    bytes.truncate(filled);
    // The checksum is compared here, the entry having been read to its end.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK)
        return std::nullopt;
    return bytes;
}

} // namespace trimarka
