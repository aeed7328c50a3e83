// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdio>

namespace trimarka {

// Writes text as it is to stream (stdout or stderr), for a person at a
// terminal or a program reading the stream: UTF-8 bytes on Linux. On Windows a
// console is given the characters themselves, whatever its code page (cmd and
// PowerShell alike); a file or pipe is given UTF-8.
void WriteConsoleText(std::FILE* stream, const QString& text);

} // namespace trimarka
