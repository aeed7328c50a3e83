// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundlibraries.h"

#include "runtimelibrary.h"

namespace trimarka {

// Fills the table of libpulse functions inside a static local, which makes loading happen once
// even with several threads calling; a failed load is kept too and not tried again.
const PulseFunctions* Pulse() {
    static const auto loaded = LoadRuntimeLibrary<PulseFunctions>(
        {QStringLiteral("pulse"), 0}, [](PulseFunctions& functions, const auto& resolve) {
#define TRIMARKA_RESOLVE(name) resolve(#name, functions.name);
            TRIMARKA_PULSE_FUNCTIONS(TRIMARKA_RESOLVE)
#undef TRIMARKA_RESOLVE
        });
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

} // namespace trimarka
