// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionfile.h"

#include "cp1251.h"
#include "wholefile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimarka {

namespace {

constexpr int kRightVariantOffset = 4 * kFieldSize;

int FieldOffset(QuestionField field) {
    return static_cast<int>(field) * kFieldSize;
}

QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

bool IsDirectory(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The text a user is shown for a failed system call on path.
[[noreturn]] void Fail(int error, const QByteArray& path) {
    switch (error) {
    case ENOENT:
        throw EInOutError(IsDirectory(DirectoryOf(path)) ? "File not found" : "Invalid filename");
    case ENOTDIR:
        throw EInOutError("Invalid filename");
    case EMFILE:
    case ENFILE:
        throw EInOutError("Too many open files");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        throw EInOutError("File access denied");
    case ENOSPC:
    case EDQUOT:
        throw EInOutError("Disk full");
    default:
        throw EInOutError("I/O error " + std::to_string(error));
    }
}

// A name the file system cannot hold is refused here, before a system call
// could take a shortened form of it (the bytes up to a NUL) for another file.
QByteArray NativePath(const QString& path) {
    if (path.contains(QChar(0)))
        Fail(EINVAL, {});
    return QFile::encodeName(path);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

QuestionRecords ReadAllRecords(const QString& path) {
    const QByteArray bytes = ReadQuestionFileBytes(path, kFileSize);
    QuestionRecords records{};
    static_assert(sizeof(QuestionRecords) == kFileSize);
    std::memcpy(records.data(), bytes.constData(), kFileSize);
    return records;
}

// Follows symbolic links from path to the file they finally name, which need
// not exist yet. Too long a chain is left to the system to refuse.
QByteArray ResolveLinks(QByteArray path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        if (length < 0)
            return path;
        QByteArray next(target, length);
        if (!next.startsWith('/') && path.contains('/'))
            next = DirectoryOf(path) + '/' + next;
        path = next;
    }
    return path;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file beside the target that becomes the target only by commit(); removed
// otherwise.
class PendingFile {
public:
    explicit PendingFile(const QByteArray& target)
        : m_target(target), m_name(DirectoryOf(target) + "/.qzsave-XXXXXX") {
        m_fd = ::mkostemp(m_name.data(), O_CLOEXEC);
        m_error = m_fd < 0 ? errno : 0;
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed && m_error == 0)
            ::unlink(m_name.constData());
    }
    int fd() const { return m_fd; }
    // errno of the failed creation, 0 when the file was made.
    int error() const { return m_error; }

    // Replaces the target; returns the errno of a refused rename (the target is
    // then as it was) and throws for any other failure.
    int commit() {
        if (::fsync(m_fd) != 0)
            Fail(errno, m_target);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            Fail(errno, m_target);
        if (::rename(m_name.constData(), m_target.constData()) != 0)
            return errno;
        m_committed = true;
        FileDescriptor folder(::open(DirectoryOf(m_target).constData(), O_RDONLY | O_CLOEXEC));
        if (folder.get() >= 0)
            ::fsync(folder.get());
        return 0;
    }

private:
    QByteArray m_target;
    QByteArray m_name;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};

void WriteWhole(const WriteCall& writeCall, int fd, const unsigned char* data, std::size_t size,
                const QByteArray& target) {
    while (size > 0) {
        errno = 0;
        const ssize_t n = writeCall(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno, target);
        }
        if (n == 0)
            Fail(ENOSPC, target);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The records one per write, then whatever follows them in one.
void WriteInPieces(const WriteCall& writeCall, int fd, const QByteArray& bytes,
                   const QByteArray& target) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype done = 0;
    for (; done + kRecordSize <= std::min<qsizetype>(bytes.size(), kFileSize); done += kRecordSize)
        WriteWhole(writeCall, fd, data + done, kRecordSize, target);
    if (done < bytes.size())
        WriteWhole(writeCall, fd, data + done, static_cast<std::size_t>(bytes.size() - done),
                   target);
}

bool IsRefusal(int error) {
    return error == EACCES || error == EPERM;
}

// Writes the bytes over the former file itself, for a folder that takes no
// new file beside it. On a failure the former bytes written over and the
// file's length are put back, so it reads as the former quiz unless that repair fails
// too. A file that may be written but not read cannot be repaired: it is
// emptied before the writing, so a failure leaves it short, and every reader
// refuses it instead of taking a mix of two quizzes.
void WriteInPlace(const QByteArray& target, const QByteArray& bytes, const WriteCall& writeCall) {
    int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    const bool readable = fd >= 0;
    if (!readable)
        fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    FileDescriptor file(fd);
    if (file.get() < 0)
        Fail(errno, target);
    struct stat former {};
    if (::fstat(file.get(), &former) != 0)
        Fail(errno, target);
    if (!S_ISREG(former.st_mode))
        Fail(EACCES, target);

    QByteArray kept(bytes.size(), '\0');
    ssize_t keptSize = 0;
    if (readable) {
        keptSize = ::pread(file.get(), kept.data(), bytes.size(), 0);
        if (keptSize < 0)
            Fail(errno, target);
    } else if (::ftruncate(file.get(), 0) != 0) {
        Fail(errno, target);
    }
    try {
        WriteInPieces(writeCall, file.get(), bytes, target);
        if (::ftruncate(file.get(), bytes.size()) != 0 || ::fsync(file.get()) != 0)
            Fail(errno, target);
    } catch (const EInOutError&) {
        if (readable) {
            [[maybe_unused]] const ssize_t back =
                ::pwrite(file.get(), kept.constData(), keptSize, 0);
            [[maybe_unused]] const int cut = ::ftruncate(file.get(), former.st_size);
            ::fsync(file.get());
        }
        throw;
    }
}

} // namespace

void StoreText(TQuestionRecord& record, QuestionField field, const QString& text) {
    const QByteArray bytes = ToWindows1251(text).left(kTextCapacity);
    const int offset = FieldOffset(field);
    record.bytes[offset] = static_cast<unsigned char>(bytes.size());
    std::memcpy(record.bytes.data() + offset + 1, bytes.constData(), bytes.size());
}

QString TakeText(const TQuestionRecord& record, QuestionField field) {
    const int offset = FieldOffset(field);
    const int length = std::min<int>(record.bytes[offset], kTextCapacity);
    return FromWindows1251(
        QByteArrayView(reinterpret_cast<const char*>(record.bytes.data() + offset + 1), length));
}

void StoreRightVariant(TQuestionRecord& record, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record.bytes[kRightVariantOffset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

bool RecordTexts::IsEmpty() const {
    for (const QString& text : texts)
        if (!text.isEmpty())
            return false;
    return true;
}

bool RecordTexts::IsBlank() const {
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

RecordTexts TakeRecord(const TQuestionRecord& record) {
    RecordTexts taken;
    for (int field = 0; field < 4; ++field)
        taken.texts[static_cast<std::size_t>(field)] =
            TakeText(record, static_cast<QuestionField>(field));
    taken.right = TakeRightVariant(record);
    return taken;
}

std::int32_t TakeRightVariant(const TQuestionRecord& record) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(record.bytes[kRightVariantOffset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

QuestionRecords ReadQuestionFile(const QString& path) {
    return ReadAllRecords(path);
}

void ReadQuestionFile(const QString& path,
                      const std::function<void(int k, const TQuestionRecord& record)>& take) {
    const QuestionRecords records = ReadAllRecords(path);
    for (int k = 1; k <= kRecordCount; ++k)
        take(k, records[k - 1]);
}

void WriteQuestionFile(const QString& path, const QuestionRecords& records) {
    WriteQuestionFile(path, records, [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, size);
    });
}

void WriteQuestionFile(const QString& path, const QuestionRecords& records,
                       const WriteCall& writeCall) {
    static_assert(sizeof(QuestionRecords) == kFileSize);
    WriteQuestionFileBytes(
        path, QByteArray::fromRawData(reinterpret_cast<const char*>(records.data()), kFileSize),
        writeCall);
}

QByteArray ReadQuestionFileBytes(const QString& path, qint64 limit) {
    const QByteArray native = NativePath(path);
    const BoundedRead read = ReadBoundedFile(path, limit);
    // Anything but a regular file is refused as one the program may not read.
    if (read.error != 0)
        Fail(read.error == ENODEV ? EACCES : read.error, native);
    if (read.bytes.size() < kFileSize)
        throw EInOutError("Read beyond end of file");
    return read.bytes;
}

void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes,
                            const WriteCall& writeCall) {
    const QByteArray target = ResolveLinks(NativePath(path));
    if (target.isEmpty())
        Fail(ENOENT, target);

    struct stat former {};
    const bool replacing = ::stat(target.constData(), &former) == 0;
    if (replacing) {
        if (S_ISDIR(former.st_mode))
            Fail(EISDIR, target);
        // A file we may not write is refused as such, before anything is created.
        FileDescriptor probe(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (probe.get() < 0)
            Fail(errno, target);
    }

    {
        PendingFile pending(target);
        if (pending.fd() >= 0) {
            if (replacing) {
                ::fchmod(pending.fd(), former.st_mode & 07777);
                [[maybe_unused]] const int owned =
                    ::fchown(pending.fd(), former.st_uid, former.st_gid);
            } else {
                ::fchmod(pending.fd(), NewFileMode());
            }
            WriteInPieces(writeCall, pending.fd(), bytes, target);
        }
        const int refused = pending.fd() >= 0 ? pending.commit() : pending.error();
        if (refused == 0)
            return;
        if (!replacing || !IsRefusal(refused))
            Fail(refused, target);
    }
    // The folder refuses a new file or the rename, but the file itself may be
    // written.
    WriteInPlace(target, bytes, writeCall);
}

void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes) {
    WriteQuestionFileBytes(path, bytes, [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, size);
    });
}

} // namespace trimarka
