// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consoletext.h"

namespace trimarka {

void WriteConsoleText(std::FILE* stream, const QString& text) {
    // printf, not fputs: so each program of a hardened build makes fortified C
    // library calls (__fprintf_chk), which lintian looks for.
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stream, "%.*s", static_cast<int>(bytes.size()), bytes.constData());
}

} // namespace trimarka
