// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a quiz source. The first byte picks text, CSV,
// Aiken or the format found from the content, and the name's extension; the
// second asks for --fit, --classic and a first question (--from). Pictures a
// source names are never looked for on disk: each is a picture whose bytes are
// its name. A source that imports must say how it was read, export as text and
// as CSV without a warning and import back to the same records, and as CSV
// with its whole texts, titles and pictures without a warning; one that does
// not must name at least one fault.
#include "quizbank.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimarka;
    if (size < 2)
        return 0;
    ImportOptions options;
    if (data[0] % 4 < 3)
        options.format = static_cast<QuizFormat>(data[0] % 4);
    const QString name =
        (data[0] & 4) != 0 ? QStringLiteral("fuzz.csv") : QStringLiteral("fuzz.txt");
    options.fit = (data[1] & 1) != 0;
    options.classic = (data[1] & 2) != 0;
    options.from = 1 + (data[1] >> 2) % 8;
    options.picture = [](const QString& path) { return FittedPicture{path.toUtf8(), false, {}}; };
    options.sound = [](const QString& path) {
        SoundFile sound;
        sound.bytes = path.toUtf8();
        sound.probe.lengthMs = 1000;
        return sound;
    };
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2),
                           static_cast<qsizetype>(size - 2));
    try {
        const ImportedQuiz quiz = ParseQuiz(bytes, name, options);
        if (quiz.reading.isEmpty() || quiz.entries > kRecordCount)
            std::abort();
        for (const QuizFormat back : {QuizFormat::Text, QuizFormat::Csv}) {
            const ExportedQuiz exported = ExportQuiz(quiz.records, back, QStringLiteral("back"));
            if (!exported.warnings.isEmpty() ||
                ParseQuiz(exported.bytes, QStringLiteral("back"), back).records != quiz.records)
                std::abort();
        }
        if (!ExportQuiz(quiz.Rich(), QuizFormat::Csv, QStringLiteral("back.csv"))
                 .warnings.isEmpty())
            std::abort();
    } catch (const QuizSourceError& error) {
        if (error.Faults().isEmpty())
            std::abort();
    }
    return 0;
}
