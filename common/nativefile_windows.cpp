// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nativefile.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace trimarka {

// _write takes an unsigned count and returns an int, so a request is cut to INT_MAX bytes to keep
// the returned count from turning negative. A larger buffer is therefore written short, and the
// caller must go on from the count it gets, as WriteWhole does.
ssize_t SystemWrite(int fd, const void* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

namespace native {

const Error kAccessDenied = ERROR_ACCESS_DENIED;

namespace {

// Others may go on reading, writing, renaming or removing a file we hold, as
// on POSIX systems.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Error LastError() {
    return static_cast<Error>(::GetLastError());
}

// The system's code of a failed call of the C runtime: the one it kept, or
// the nearest to the errno it set (a WriteCall standing in for _write sets
// only that).
Error RuntimeError() {
    // The runtime's own copy of the system code is the more exact one, so it wins over errno. Both
    // are trustworthy here because CallWrite and Commit clear them just before the call that may
    // fail.
    if (_doserrno != 0)
        return static_cast<Error>(_doserrno);
    switch (errno) {
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EACCES:
        return ERROR_ACCESS_DENIED;
    case EMFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    // An errno of 0 or one not listed still gives a code other than 0, so a failure is not taken
    // for success.
    default:
        return ERROR_WRITE_FAULT;
    }
}

// A successful runtime call need not reset these two, so without this RuntimeError could report an
// older failure.
void ClearRuntimeError() {
    errno = 0;
    _doserrno = 0;
}

// The errno that ReadBoundedFile's callers know for a code of the system.
int ErrnoOf(Error error) {
    // Several system codes share one errno, so the mapping cannot be turned back; ReadBounded
    // keeps the system's code beside it. The default is EIO, so the result is not 0 whatever the
    // code.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

std::wstring WideName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The folder a name is in, as the wide calls take it.
std::wstring FolderOf(const std::wstring& name) {
    const std::size_t slash = name.find_last_of(L"\\/");
    const bool drive = name.size() >= 2 && name[1] == L':';
    // "C:quiz.qz" gives "C:", the current folder of that drive, and "quiz.qz" or an empty name
    // gives ".". The result is thus not empty, which PendingFile needs when it looks at the last
    // character.
    if (slash == std::wstring::npos)
        return drive ? name.substr(0, 2) : L".";
    // A root keeps its separator: "\" or "C:\".
    if (slash == 0 || (drive && slash == 2))
        return name.substr(0, slash + 1);
    // "C:\quiz\a.qz" has its last separator at index 7 and gives "C:\quiz".
    return name.substr(0, slash);
}

bool IsFolder(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so a name that cannot be
    // queried would pass for a folder without the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

[[noreturn]] void FailOn(Error error, const std::wstring& name) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        // A missing file in a folder that exists is told apart from a name whose folder is
        // missing. IsFolder may change the thread's last error, which does no harm because the
        // code was passed in.
        throw EInOutError(IsFolder(FolderOf(name)) ? "File not found" : "Invalid filename");
    case ERROR_TOO_MANY_OPEN_FILES:
        throw EInOutError("Too many open files");
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        throw EInOutError("File access denied");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        throw EInOutError("Disk full");
    default:
        throw EInOutError("I/O error " + std::to_string(error));
    }
}

// Sole owner of a system handle, closed when the scope ends, also by an exception. Copying is
// deleted because two owners would close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid())
            ::CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // A descriptor of the C runtime that owns the handle from now on; -1 when
    // the runtime has no room for one (the handle is then closed).
    int TakeDescriptor() {
        // _O_BINARY keeps the runtime from writing each line feed as a carriage return and a line
        // feed, which would shift the bytes of a record. On success _close on the descriptor
        // closes the handle too, so this object lets go of it.
        const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(m_handle), _O_BINARY);
        if (fd >= 0)
            m_handle = INVALID_HANDLE_VALUE;
        return fd;
    }

private:
    HANDLE m_handle;
};

// On failure the result is INVALID_HANDLE_VALUE and the reason is in the thread's last error, to
// be fetched before another system call replaces it.
HANDLE Open(const std::wstring& name, DWORD access, DWORD creation = OPEN_EXISTING,
            DWORD attributes = FILE_ATTRIBUTE_NORMAL, DWORD share = kShareAll) {
    return ::CreateFileW(name.c_str(), access, share, nullptr, creation, attributes, nullptr);
}

// The descriptor still owns the result: it must not be closed by itself, and it ends with _close.
HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The position is shared with the descriptor over the same handle, so this also decides where the
// next _write lands and where SetEndOfFile cuts.
bool Seek(HANDLE handle, qint64 offset) {
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return ::SetFilePointerEx(handle, to, nullptr, FILE_BEGIN) != 0;
}

// Devices (CON, NUL, COM1, pipes) are no files.
bool IsFile(HANDLE handle) {
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

QString RandomLetters(int count) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    // The array holds 26 + 26 + 10 = 62 characters and a closing null; bounded(62) gives 0 to 61,
    // so the null is not drawn.
    for (int i = 0; i < count; ++i)
        letters += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return letters;
}

} // namespace

NativeRead ReadBounded(const QString& path, qint64 limit) {
    NativeRead native;
    // Bytes read before the failure are dropped, so a failed result carries no part of a file.
    const auto fail = [&native](Error error, int errnoValue) {
        native.error = error;
        native.read.error = errnoValue;
        native.read.bytes.clear();
        return native;
    };
    // The wide calls stop at the first null character and would open a file of a shorter name.
    if (path.contains(QChar(0)))
        return fail(ERROR_INVALID_NAME, EINVAL);
    const std::wstring name = WideName(path);
    Handle file(Open(name, GENERIC_READ));
    if (!file.valid()) {
        // Fetched before IsFolder, whose own system call may replace it.
        const Error error = LastError();
        // A folder is not opened as a file at all.
        if (error == ERROR_ACCESS_DENIED && IsFolder(name))
            return fail(error, EISDIR);
        return fail(error, ErrnoOf(error));
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!IsFile(file.get()))
        return fail(ERROR_ACCESS_DENIED, ENODEV);
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        const Error error = LastError();
        return fail(error, ErrnoOf(error));
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return fail(ERROR_ACCESS_DENIED, EISDIR);
    char chunk[64 * 1024];
    // The test is <= so that a file longer than the limit returns more bytes than the limit, which
    // is how a caller can tell. With a limit of 100,000 a long file gives 65,536, then 131,072
    // bytes, and the loop ends.
    while (native.read.bytes.size() <= limit) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
            const Error error = LastError();
            return fail(error, ErrnoOf(error));
        }
        if (got == 0)
            break;
        native.read.bytes.append(chunk, got);
    }
    return native;
}

int SyncDescriptor(int fd) {
    return ::_commit(fd) == 0 ? 0 : errno;
}

void Fail(Error error, const QString& path) {
    FailOn(error, WideName(path));
}

Written CallWrite(const WriteCall& writeCall, int fd, const void* data, std::size_t size) {
    ClearRuntimeError();
    const ssize_t n = writeCall(fd, data, size);
    // An interrupted call counts as nothing written and no failure, so WriteWhole tries the same
    // bytes again.
    if (n < 0)
        return errno == EINTR ? Written{} : Written{0, true, RuntimeError()};
    // Without this a writer that takes no bytes would keep WriteWhole looping for ever.
    if (n == 0)
        return {0, true, ERROR_DISK_FULL};
    return {static_cast<std::size_t>(n), false, 0};
}

// Made only when the target was there and could be opened for writing; PendingFile takes a missing
// one as no attributes to keep.
struct SaveTarget::Former {
    // The attributes the new file takes over.
    DWORD kept = 0;
};

SaveTarget::SaveTarget(const QString& path) {
    if (path.contains(QChar(0)))
        FailOn(ERROR_INVALID_NAME, {});
    if (path.isEmpty())
        FailOn(ERROR_FILE_NOT_FOUND, {});
    m_name = WideName(path);

    // A folder, a read-only file, a file we may not write and anything but a
    // file are refused as such, before anything is created.
    const DWORD attributes = ::GetFileAttributesW(m_name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        Fail(ERROR_ACCESS_DENIED);
    // Opening an existing file for writing neither creates nor shortens it, so this only asks for
    // permission. The handle is closed when the constructor ends, before the saving starts.
    const Handle probe(Open(m_name, GENERIC_WRITE));
    if (!probe.valid()) {
        const Error error = LastError();
        // Nothing there: making the new file tells what is wrong with its folder.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return;
        Fail(error);
    }
    if (!IsFile(probe.get()))
        Fail(ERROR_ACCESS_DENIED);
    auto former = std::make_unique<Former>();
    if (attributes != INVALID_FILE_ATTRIBUTES)
        former->kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    m_former = std::move(former);
}

SaveTarget::~SaveTarget() = default;

void SaveTarget::Fail(Error error) const {
    FailOn(error, m_name.native());
}

// Makes the new file in the target's own folder, since the move in Commit is not allowed to copy
// to another volume. It does not throw when the file cannot be made: the reason stays in m_error
// for the caller to choose between failing and writing in place.
PendingFile::PendingFile(const SaveTarget& target) : m_target(target) {
    const DWORD kept = target.m_former ? target.m_former->kept : 0;
    std::wstring folder = FolderOf(target.name().native());
    // A separator after "C:" would turn the drive's current folder into its root.
    if (folder.back() != L'\\' && folder.back() != L'/' && folder.back() != L':')
        folder += L'\\';
    // Names are tried until one is free, as mkstemp does.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = folder + L".qzsave-" + RandomLetters(6).toStdWString();
        // CREATE_NEW fails on a name in use instead of opening that file. Sharing is 0, so nobody
        // else can open the new file while it is being filled.
        Handle file(
            Open(name, GENERIC_WRITE, CREATE_NEW, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL, 0));
        if (!file.valid()) {
            m_error = LastError();
            // Only a name in use is worth another try; after 100 of them the last code stays in
            // m_error.
            if (m_error == ERROR_FILE_EXISTS || m_error == ERROR_ALREADY_EXISTS)
                continue;
            return;
        }
        m_name = name;
        // Set before the descriptor is taken, so the destructor removes the file even when the
        // runtime has no descriptor left.
        m_made = true;
        m_fd = file.TakeDescriptor();
        m_error = m_fd < 0 ? ERROR_TOO_MANY_OPEN_FILES : 0;
        return;
    }
}

PendingFile::~PendingFile() {
    // Closed before the removal, which the file's lack of sharing would otherwise block.
    if (m_fd >= 0)
        ::_close(m_fd);
    if (!m_committed && m_made)
        ::DeleteFileW(m_name.c_str());
}

// Flushes, closes, then moves the new file over the target, so the target's name does not get
// contents that are not yet on disk. A failed flush or close throws; a failed move is returned, as
// the caller may still write in place.
Error PendingFile::Commit() {
    if (!::FlushFileBuffers(HandleOf(m_fd)))
        m_target.Fail(LastError());
    const int fd = m_fd;
    // Given up before the close, so the destructor does not close it again if Fail throws.
    m_fd = -1;
    ClearRuntimeError();
    if (::_close(fd) != 0)
        m_target.Fail(RuntimeError());
    if (!::MoveFileExW(m_name.c_str(), m_target.name().c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return LastError();
    m_committed = true;
    return 0;
}

bool IsRefusal(Error error) {
    // A sharing violation counts too: a program holding the target may forbid replacing it and yet
    // allow writing to it.
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

InPlaceFile::InPlaceFile(const SaveTarget& target) : m_target(target) {
    const std::wstring& name = target.name().native();
    // Read access is wanted to keep the former bytes for Restore; without it the file is opened
    // for writing alone, and its contents are left as they are until Empty or a write.
    HANDLE opened = Open(name, GENERIC_READ | GENERIC_WRITE);
    m_readable = opened != INVALID_HANDLE_VALUE;
    if (!m_readable)
        opened = Open(name, GENERIC_WRITE);
    Handle file(opened);
    if (!file.valid())
        target.Fail(LastError());
    LARGE_INTEGER size = {};
    if (!IsFile(file.get()))
        target.Fail(ERROR_ACCESS_DENIED);
    if (!::GetFileSizeEx(file.get(), &size))
        target.Fail(LastError());
    m_formerSize = size.QuadPart;
    m_fd = file.TakeDescriptor();
    if (m_fd < 0)
        target.Fail(ERROR_TOO_MANY_OPEN_FILES);
}

InPlaceFile::~InPlaceFile() {
    if (m_fd >= 0)
        ::_close(m_fd);
}

// Returns the first size bytes, or fewer when the file is shorter, and goes back to the start,
// because the writes through the descriptor begin where this leaves the position.
QByteArray InPlaceFile::Read(qsizetype size) {
    const HANDLE file = HandleOf(m_fd);
    QByteArray kept(size, '\0');
    qsizetype got = 0;
    while (got < size) {
        DWORD n = 0;
        const auto wanted = static_cast<DWORD>(std::min<qsizetype>(size - got, 1 << 30));
        if (!::ReadFile(file, kept.data() + got, wanted, &n, nullptr))
            m_target.Fail(LastError());
        if (n == 0)
            break;
        got += n;
    }
    kept.truncate(got);
    if (!Seek(file, 0))
        m_target.Fail(LastError());
    return kept;
}

void InPlaceFile::Empty() {
    const HANDLE file = HandleOf(m_fd);
    if (!Seek(file, 0) || !::SetEndOfFile(file))
        m_target.Fail(LastError());
}

// Sets the length to size, cutting what a longer former file had beyond it, and flushes.
void InPlaceFile::Finish(qint64 size) {
    const HANDLE file = HandleOf(m_fd);
    if (!Seek(file, size) || !::SetEndOfFile(file) || !::FlushFileBuffers(file))
        m_target.Fail(LastError());
}

// Runs while the caller handles the write's exception, so its own failures are not thrown and the
// first error is the one reported. The length is set even when the bytes could not all be written
// back.
void InPlaceFile::Restore(const QByteArray& kept) {
    const HANDLE file = HandleOf(m_fd);
    if (Seek(file, 0)) {
        DWORD written = 0;
        for (qsizetype done = 0; done < kept.size(); done += written) {
            const auto wanted =
                static_cast<DWORD>(std::min<qsizetype>(kept.size() - done, 1 << 30));
            if (!::WriteFile(file, kept.constData() + done, wanted, &written, nullptr) ||
                written == 0)
                break;
        }
    }
    if (Seek(file, m_formerSize))
        ::SetEndOfFile(file);
    ::FlushFileBuffers(file);
}

} // namespace native

} // namespace trimarka
