// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a saved match. A text the reader takes must write
// back to a text it reads as the same match, and must restore into a match
// whose results and score can be told; anything else is refused with
// MatchSaveError.
#include "match.h"
#include "matchsave.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    trimarka::SavedMatch saved;
    try {
        saved = trimarka::ReadMatchSave(text);
    } catch (const trimarka::MatchSaveError&) {
        return 0;
    }
    if (trimarka::ReadMatchSave(trimarka::WriteMatchSave(saved)) != saved)
        std::abort();
    trimarka::Match match;
    match.Restore(saved);
    const trimarka::MatchScore score = match.Score();
    if (score.crosses + score.noughts > trimarka::kGameCount ||
        match.Saved().answers != saved.answers)
        std::abort();
    (void)match.Finished();
    while (match.UndoLastAnswer()) {
    }
    return 0;
}
