// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The system's file calls behind question files (questionfile.cpp) and whole
// files (wholefile.cpp), one implementation a system: nativefile_posix.cpp or
// nativefile_windows.cpp, picked in common/CMakeLists.txt. A path reaches the
// system as QFile::encodeName gives it on POSIX systems, and as UTF-16 through
// the wide calls on Windows. Every failure that is thrown is an EInOutError
// with the question file's texts.

#include "questionfile.h"
#include "wholefile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <memory>

namespace trimarka::native {

// A failure as the system numbers it: errno on POSIX systems, GetLastError's
// code on Windows; 0 for none.
using Error = int;

// The system's number for a refused access.
extern const Error kAccessDenied;

// ReadBoundedFile's answer, with its failure also as the system numbers it.
struct NativeRead {
    BoundedRead read;
    Error error = 0;
};
NativeRead ReadBounded(const QString& path, qint64 limit);

// Flushes the file open as fd to the disk: 0, or the errno of the failure.
int SyncDescriptor(int fd);

// Throws the question file's text for error on the file at path.
[[noreturn]] void Fail(Error error, const QString& path);

// What one write call did: stored count bytes, or failed with error. Neither
// means it was interrupted and is to be called again.
struct Written {
    std::size_t count = 0;
    bool failed = false;
    Error error = 0;
};
// Calls writeCall once; a call that stores nothing fails as a full disk.
Written CallWrite(const WriteCall& writeCall, int fd, const void* data, std::size_t size);

// The file a save writes, as the system names it: on POSIX systems the file
// that path's symbolic links finally name, which need not exist yet; on
// Windows path itself (a link there is replaced, not followed). A former file
// is looked at before anything is created: a folder, anything but a file
// and a file that may not be written are refused (thrown).
class SaveTarget {
public:
    explicit SaveTarget(const QString& path);
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;
    ~SaveTarget();

    const std::filesystem::path& name() const { return m_name; }
    // Whether a former file is there to be replaced.
    bool replacing() const { return m_former != nullptr; }
    // Throws the question file's text for error on this file.
    [[noreturn]] void Fail(Error error) const;

private:
    friend class PendingFile;
    // What the new file takes over from the former one: its permissions and
    // owner on POSIX systems, its hidden and system attributes on Windows.
    struct Former;

    std::filesystem::path m_name;
    std::unique_ptr<const Former> m_former;
};

// A new file beside the target, with what the target keeps of the former
// file, that becomes the target only by Commit(); removed otherwise.
class PendingFile {
public:
    explicit PendingFile(const SaveTarget& target);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // Its descriptor for the write calls; -1 when it could not be made.
    int fd() const { return m_fd; }
    // Why it could not be made; 0 when it was.
    Error error() const { return m_error; }
    // Puts it on the disk and moves it over the target: 0, or the failure of
    // a refused move, the target then as it was. Throws for any other failure.
    Error Commit();

private:
    const SaveTarget& m_target;
    std::filesystem::path m_name;
    int m_fd = -1;
    Error m_error = 0;
    bool m_made = false;
    bool m_committed = false;
};

// Whether error is the folder refusing a new file or the move over the
// target, so that the former file may still be written in place.
bool IsRefusal(Error error);

// The former file itself, opened to be written over: for reading and writing,
// or for writing only where it may not be read. Anything but a file is refused.
class InPlaceFile {
public:
    explicit InPlaceFile(const SaveTarget& target);
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;
    ~InPlaceFile();

    // Its descriptor for the write calls, at the file's start.
    int fd() const { return m_fd; }
    bool readable() const { return m_readable; }
    // The first size bytes as they are (fewer in a shorter file); the write
    // calls still start at the file's start.
    QByteArray Read(qsizetype size);
    // Cuts the file to nothing.
    void Empty();
    // Gives the file its new length and puts it on the disk.
    void Finish(qint64 size);
    // Puts kept back at the start and the former length, as far as the
    // system lets it; never throws.
    void Restore(const QByteArray& kept);

private:
    const SaveTarget& m_target;
    int m_fd = -1;
    bool m_readable = false;
    qint64 m_formerSize = 0;
};

} // namespace trimarka::native
