// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtimelibrary.h"

namespace trimarka {

LibraryFile SndfileLibrary() {
    return {QStringLiteral("sndfile"), 1};
}

} // namespace trimarka
