// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a question file through the real reader, then takes
// every text and right variant out of every record.
#include "cp1251.h"
#include "memoryfile.h"
#include "questionfile.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    const QString path = file.Path();
    try {
        int expected = 1;
        trimarka::ReadQuestionFile(path, [&](int k, const trimarka::TQuestionRecord& record) {
            if (k != expected++ || size < static_cast<std::size_t>(trimarka::kFileSize))
                std::abort();
            for (int field = 0; field < 4; ++field) {
                const auto which = static_cast<trimarka::QuestionField>(field);
                const QString text = trimarka::TakeText(record, which);
                if (text.size() > trimarka::kTextCapacity)
                    std::abort();
                // Stored back, a text taken from a record gives the same field.
                trimarka::TQuestionRecord copy = record;
                trimarka::StoreText(copy, which, text);
                const int offset = field * trimarka::kFieldSize;
                if (copy.bytes[offset] != std::min<int>(record.bytes[offset], 70) ||
                    trimarka::TakeText(copy, which) != text)
                    std::abort();
            }
            (void)trimarka::TakeRightVariant(record);
        });
        if (expected != 64)
            std::abort();
    } catch (const trimarka::EInOutError&) {
        if (size >= static_cast<std::size_t>(trimarka::kFileSize))
            std::abort();
    }
    return 0;
}
