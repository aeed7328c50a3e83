// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace trimarka::test {

// Whether the file system has named pipes and device files, as POSIX systems
// do; Windows' has neither, and a case about one is skipped there.
bool HasSpecialFiles();

// Makes a named pipe at path (mkfifo); false when it cannot, and always where
// HasSpecialFiles() is false.
bool MakeNamedPipe(const QString& path);

// Makes path a link to a device that reads as empty (/dev/null); false as
// MakeNamedPipe.
bool LinkToDevice(const QString& path);

} // namespace trimarka::test
