// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a question file with an extension through the real
// reader. A read extension is within the limits and survives a round trip
// through the writer; a refused one leaves the classic quiz and one line.
#include "richquiz.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    trimarka::RichQuizRead read;
    try {
        read = trimarka::ReadRichQuiz(bytes, QStringLiteral("fuzz.qz"));
    } catch (const trimarka::EInOutError&) {
        if (size >= static_cast<std::size_t>(trimarka::kFileSize))
            std::abort();
        return 0;
    }
    if (std::memcmp(read.quiz.records.data(), data, trimarka::kFileSize) != 0)
        std::abort();
    if (read.state != trimarka::ExtensionState::Read) {
        if (read.quiz != trimarka::RichQuiz{read.quiz.records} ||
            read.warning.isEmpty() != (read.state == trimarka::ExtensionState::None) ||
            (read.state == trimarka::ExtensionState::None) !=
                (read.refusal.fault == trimarka::ExtensionFault::None) ||
            (!read.warning.isEmpty() &&
             read.warning != QStringLiteral("fuzz.qz: ") + read.refusal.Text()) ||
            read.warning.contains(QLatin1Char('\n')))
            std::abort();
        return 0;
    }
    // Within the limits, so the writer takes it; read again, the same quiz.
    const QByteArray written = trimarka::RichQuizBytes(read.quiz);
    const trimarka::RichQuizRead again =
        trimarka::ReadRichQuiz(written, QStringLiteral("again.qz"));
    if (again.state != trimarka::ExtensionState::Read || again.quiz.titles != read.quiz.titles)
        std::abort();
    for (int slot = 0; slot < trimarka::kRecordCount; ++slot)
        if (again.quiz.TextsOf(slot).texts != read.quiz.TextsOf(slot).texts ||
            again.quiz.extras[slot].picture != read.quiz.extras[slot].picture ||
            again.quiz.extras[slot].sound != read.quiz.extras[slot].sound ||
            again.quiz.extras[slot].soundLengthMs != read.quiz.extras[slot].soundLengthMs)
            std::abort();
    return 0;
}
