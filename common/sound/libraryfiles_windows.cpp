// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtimelibrary.h"

namespace trimarka {

// As libsndfile's own build names it, with no version in the name.
LibraryFile SndfileLibrary() {
    return {QStringLiteral("libsndfile")};
}

} // namespace trimarka
