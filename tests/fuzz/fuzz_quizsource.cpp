// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a quiz source: the first byte picks text, CSV,
// Aiken or the format found from the content. A source that imports must
// export as text and as CSV without a warning and import back to the same
// records; one that does not must name at least one fault.
#include "quizbank.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimarka;
    if (size == 0)
        return 0;
    std::optional<QuizFormat> format;
    if (data[0] % 4 < 3)
        format = static_cast<QuizFormat>(data[0] % 4);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    try {
        const ImportedQuiz quiz = ParseQuiz(bytes, QStringLiteral("fuzz.txt"), format);
        for (const QuizFormat back : {QuizFormat::Text, QuizFormat::Csv}) {
            const ExportedQuiz exported = ExportQuiz(quiz.records, back, QStringLiteral("back"));
            if (!exported.warnings.isEmpty() ||
                ParseQuiz(exported.bytes, QStringLiteral("back"), back).records != quiz.records)
                std::abort();
        }
    } catch (const QuizSourceError& error) {
        if (error.Faults().isEmpty())
            std::abort();
    }
    return 0;
}
