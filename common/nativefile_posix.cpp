// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nativefile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace trimarka {

// Carries out the reads and saves of question files with POSIX calls and turns errno values into
// thrown texts. A save first resolves and checks its SaveTarget, then fills a PendingFile in the
// same folder, which Commit syncs and renames over the target. InPlaceFile works on the former
// file itself instead, for when IsRefusal accepts the error of the first way. Both keep a
// reference to the SaveTarget, which must outlive them. ReadBounded stands apart and returns its
// error instead of throwing it.
ssize_t SystemWrite(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

namespace native {

const Error kAccessDenied = EACCES;

namespace {

// Works on the text alone: "quiz.qz" gives ".", "/quiz.qz" gives "/" and "/home/quiz.qz" gives
// "/home".
QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

bool IsDirectory(const QByteArray& path) {
    struct stat info = {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void FailOn(int error, const QByteArray& path) {
    switch (error) {
    case ENOENT:
        // ENOENT does not tell which part is missing, so the folder is looked up: for "/a/b.qz"
        // the text is "File not found" if "/a" is a directory, otherwise "Invalid filename".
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

QByteArray Bytes(const std::filesystem::path& name) {
    return QByteArray::fromStdString(name.native());
}

// A name the file system cannot hold is refused here, before a system call
// could take a shortened form of it (the bytes up to a NUL) for another file.
QByteArray NativePath(const QString& path) {
    if (path.contains(QChar(0)))
        FailOn(EINVAL, {});
    return QFile::encodeName(path);
}

// Closes its descriptor when it goes out of scope, also when an exception is thrown. A negative
// value is held without being closed; copying is barred because two owners would close the same
// number twice.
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

// Follows symbolic links from path to the file they finally name, which need
// not exist yet. Too long a chain is left to the system to refuse.
QByteArray ResolveLinks(QByteArray path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info = {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
        if (length < 0)
            return path;
        // readlink adds no terminating NUL, so the length it returned sets the end.
        QByteArray next(target, length);
        // A relative target counts from the link's own folder: "/q/a.qz" pointing to "b.qz"
        // becomes "/q/b.qz". With no slash in path, the target is already relative to the working
        // directory.
        if (!next.startsWith('/') && path.contains('/'))
            next = DirectoryOf(path) + '/' + next;
        path = next;
    }
    return path;
}

// The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

NativeRead ReadBounded(const QString& path, qint64 limit) {
    NativeRead native;
    BoundedRead& read = native.read;
    if (path.contains(QChar(0))) {
        read.error = native.error = EINVAL;
        return native;
    }
    // O_NONBLOCK keeps the open from waiting for a writer when path names a FIFO; the type check
    // below then turns it away.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        read.error = native.error = errno;
        return native;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        read.error = errno;
    else if (S_ISDIR(status.st_mode))
        read.error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        read.error = ENODEV;
    char chunk[64 * 1024];
    // Reads on until the end of the file or until more than limit bytes are held, so an oversized
    // file shows as a size above limit. With a limit of 100000 and full chunks, it stops at 131072
    // bytes.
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
    // A failure halfway leaves no partial content for the caller to take as the file.
    if (read.error != 0)
        read.bytes.clear();
    native.error = read.error;
    return native;
}

int SyncDescriptor(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

void Fail(Error error, const QString& path) {
    FailOn(error, NativePath(path));
}

Written CallWrite(const WriteCall& writeCall, int fd, const void* data, std::size_t size) {
    // writeCall is supplied by the caller and might fail without setting errno; clearing it first
    // keeps an older error from being reported as this one.
    errno = 0;
    const ssize_t n = writeCall(fd, data, size);
    if (n < 0)
        return {0, errno != EINTR, errno == EINTR ? 0 : errno};
    if (n == 0)
        return {0, true, ENOSPC};
    return {static_cast<std::size_t>(n), false, 0};
}

struct SaveTarget::Former {
    struct stat info = {};
};

SaveTarget::SaveTarget(const QString& path) {
    const QByteArray target = ResolveLinks(NativePath(path));
    if (target.isEmpty())
        FailOn(ENOENT, target);
    m_name = target.toStdString();

    auto former = std::make_unique<Former>();
    // If stat fails for whatever reason, m_former stays null and the target counts as new; a real
    // obstacle then shows when the file is created.
    if (::stat(target.constData(), &former->info) != 0)
        return;
    if (S_ISDIR(former->info.st_mode))
        Fail(EISDIR);
    // A file we may not write is refused as such, before anything is created.
    FileDescriptor probe(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    // The probe opens without O_TRUNC, so the former content stays untouched, and it is closed
    // when the constructor ends.
    if (probe.get() < 0)
        Fail(errno);
    m_former = std::move(former);
}

// Defined here because destroying m_former needs the complete Former, which the header only
// declares.
SaveTarget::~SaveTarget() = default;

void SaveTarget::Fail(Error error) const {
    FailOn(error, Bytes(m_name));
}

PendingFile::PendingFile(const SaveTarget& target) : m_target(target) {
    // The new file lies in the target's folder, so that the rename stays within one file system.
    // mkostemp replaces the X characters inside name, which is why m_name is set after the call.
    std::string name = (DirectoryOf(Bytes(target.name())) + "/.qzsave-XXXXXX").toStdString();
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    // A failure is kept rather than thrown, so the caller can ask IsRefusal whether to write in
    // place.
    m_error = m_fd < 0 ? errno : 0;
    m_name = name;
    m_made = m_fd >= 0;
    if (!m_made)
        return;
    if (target.m_former) {
        const struct stat& former = target.m_former->info;
        ::fchmod(m_fd, former.st_mode & 07777);
        // Changing the owner may be refused to an ordinary user; the save then goes on with the
        // new file owned by its creator.
        [[maybe_unused]] const int owned = ::fchown(m_fd, former.st_uid, former.st_gid);
    } else {
        ::fchmod(m_fd, NewFileMode());
    }
}

PendingFile::~PendingFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && m_made)
        ::unlink(m_name.c_str());
}

Error PendingFile::Commit() {
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(m_fd) != 0)
        m_target.Fail(errno);
    const int fd = m_fd;
    // Cleared before close, so that the destructor does not close the number again if Fail throws.
    m_fd = -1;
    if (::close(fd) != 0)
        m_target.Fail(errno);
    if (::rename(m_name.c_str(), m_target.name().c_str()) != 0)
        return errno;
    m_committed = true;
    const QByteArray folder = DirectoryOf(Bytes(m_target.name()));
    // Syncing the folder makes the rename itself last through a crash. A failure here is not
    // reported, since the target has already been replaced.
    FileDescriptor opened(::open(folder.constData(), O_RDONLY | O_CLOEXEC));
    if (opened.get() >= 0)
        ::fsync(opened.get());
    return 0;
}

// Only these two count: a full disk (ENOSPC) or a read-only file system (EROFS) gives false.
bool IsRefusal(Error error) {
    return error == EACCES || error == EPERM;
}

InPlaceFile::InPlaceFile(const SaveTarget& target) : m_target(target) {
    const char* name = target.name().c_str();
    m_fd = ::open(name, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    m_readable = m_fd >= 0;
    if (!m_readable)
        m_fd = ::open(name, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        target.Fail(errno);
    try {
        struct stat former = {};
        if (::fstat(m_fd, &former) != 0)
            target.Fail(errno);
        if (!S_ISREG(former.st_mode))
            target.Fail(EACCES);
        m_formerSize = former.st_size;
    } catch (const EInOutError&) {
        ::close(m_fd);
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        throw;
    }
}

InPlaceFile::~InPlaceFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// pread leaves the file offset alone, so later writes still start at 0. Asking for 100 bytes of a
// 40-byte file gives 40. A descriptor opened for writing only makes this throw, so readable() has
// to be checked first.
QByteArray InPlaceFile::Read(qsizetype size) {
    QByteArray kept(size, '\0');
    const ssize_t got = ::pread(m_fd, kept.data(), size, 0);
    if (got < 0)
        m_target.Fail(errno);
    kept.truncate(got);
    return kept;
}

void InPlaceFile::Empty() {
    if (::ftruncate(m_fd, 0) != 0)
        m_target.Fail(errno);
}

void InPlaceFile::Finish(qint64 size) {
    // Cuts off what a longer former file leaves behind: 3000 new bytes over 5000 old ones would
    // otherwise keep the last 2000.
    if (::ftruncate(m_fd, size) != 0 || ::fsync(m_fd) != 0)
        m_target.Fail(errno);
}

void InPlaceFile::Restore(const QByteArray& kept) {
    // Only the bytes in kept come back, so it must cover whatever was overwritten. pwrite starts
    // at 0 wherever the failed write stopped, and the results are dropped so that nothing is
    // thrown.
    [[maybe_unused]] const ssize_t back = ::pwrite(m_fd, kept.constData(), kept.size(), 0);
    [[maybe_unused]] const int cut = ::ftruncate(m_fd, m_formerSize);
    ::fsync(m_fd);
}

} // namespace native

} // namespace trimarka
