// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace trimarka {

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    Wait();
}

void FontWarmUp::Wait() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace trimarka
