#pragma once

#include <QString>

namespace trimarka {

// Both "\" and "/" separate. PathDirectory gives what stands before the last
// separator (C:\Games\quiz.exe gives C:\Games, \quiz.exe and quiz.exe give "");
// PathFileName what stands after it (C:/a/ gives "", b.qz gives b.qz).
QString PathDirectory(const QString& path);
QString PathFileName(const QString& path);

} // namespace trimarka
