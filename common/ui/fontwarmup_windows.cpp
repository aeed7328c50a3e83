// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontwarmup.h"

namespace trimarka {

// Windows keeps its fonts' list loaded for every program: nothing to load.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

void FontWarmUp::Wait() {}

} // namespace trimarka
