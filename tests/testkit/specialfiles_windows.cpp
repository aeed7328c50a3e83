// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "specialfiles.h"

namespace trimarka::test {

bool HasSpecialFiles() {
    return false;
}

bool MakeNamedPipe(const QString&) {
    return false;
}

bool LinkToDevice(const QString&) {
    return false;
}

} // namespace trimarka::test
