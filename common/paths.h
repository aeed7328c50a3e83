// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace trimarka {

// Both "\" and "/" separate. PathDirectory gives what stands before the last
// separator (C:\Games\quiz.exe gives C:\Games, \quiz.exe and quiz.exe give "");
// PathFileName what stands after it (C:/a/ gives "", b.qz gives b.qz).
QString PathDirectory(const QString& path);
QString PathFileName(const QString& path);

// The application title the platform derives from an executable's path: its
// file name up to the first ".", its first character as it is, the rest lower
// case (qz gives qz, QUIZ.EXE gives Quiz).
QString ApplicationTitle(const QString& executablePath);

} // namespace trimarka
