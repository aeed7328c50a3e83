#include "paths.h"

#include <algorithm>

namespace trimarka {

namespace {

qsizetype LastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

QString PathDirectory(const QString& path) {
    const qsizetype separator = LastSeparator(path);
    return separator <= 0 ? QString() : path.left(separator);
}

QString PathFileName(const QString& path) {
    return path.mid(LastSeparator(path) + 1);
}

} // namespace trimarka
