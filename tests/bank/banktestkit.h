// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Sources and expected records shared by the quiz bank's tests; the file
// helpers come from the shared test kit.

#include "filebytes.h"
#include "quizbank.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace trimarka::test {

// Slot k (1..63) as the tests write it: "k: question | v1 | v2 | v3 | right".
inline QString SlotLine(int k, const TQuestionRecord& record) {
    QStringList parts;
    for (int field = 0; field < 4; ++field)
        parts.append(TakeText(record, static_cast<QuestionField>(field)));
    return QStringLiteral("%1: %2 | %3")
        .arg(k)
        .arg(parts.join(QStringLiteral(" | ")))
        .arg(TakeRightVariant(record));
}

// The records an import writes for the given slot lines; the other slots empty.
inline QuestionRecords RecordsOf(const QStringList& slotLines) {
    QuestionRecords records{};
    for (const QString& line : slotLines) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const int k = line.left(colon).toInt();
        const QStringList parts = line.mid(colon + 2).split(QStringLiteral(" | "));
        TQuestionRecord& record = records[static_cast<std::size_t>(k - 1)];
        for (int field = 0; field < 4; ++field)
            StoreText(record, static_cast<QuestionField>(field), parts[field]);
        StoreRightVariant(record, parts[4].toInt());
    }
    return records;
}

// Question k of a generated quiz: right variant k % 3 + 1.
inline QString GeneratedSlot(int k) {
    return QStringLiteral("%1: Вопрос номер %1? | первый %1 | второй %1 | третий %1 | %2")
        .arg(k)
        .arg(k % 3 + 1);
}

inline QStringList GeneratedSlots(int count) {
    QStringList filled;
    for (int k = 1; k <= std::min(count, kRecordCount); ++k)
        filled.append(GeneratedSlot(k));
    return filled;
}

// count questions in the text format, four lines each, no games.
inline QByteArray GeneratedText(int count) {
    QString text;
    for (int k = 1; k <= count; ++k) {
        text += QStringLiteral("? Вопрос номер %1?\n").arg(k);
        const QStringList names{QStringLiteral("первый"), QStringLiteral("второй"),
                                QStringLiteral("третий")};
        for (int v = 1; v <= 3; ++v)
            text += QStringLiteral("%1 %2 %3\n")
                        .arg(v == k % 3 + 1 ? QLatin1Char('+') : QLatin1Char('-'))
                        .arg(names[v - 1])
                        .arg(k);
    }
    return text.toUtf8();
}

// count questions as CSV rows with semicolons and no header.
inline QByteArray GeneratedCsv(int count) {
    QString text;
    for (int k = 1; k <= count; ++k)
        text += QStringLiteral("Вопрос номер %1?;первый %1;второй %1;третий %1;%2\r\n")
                    .arg(k)
                    .arg(k % 3 + 1);
    return text.toUtf8();
}

// "line: message" of each note, "line (row): message" where a spreadsheet's
// row differs from the line.
inline QStringList NoteLines(const QList<SourceNote>& notes) {
    QStringList lines;
    for (const SourceNote& note : notes)
        lines.append(
            note.row != 0 && note.row != note.line
                ? QStringLiteral("%1 (%2): %3").arg(note.line).arg(note.row).arg(note.message)
                : QStringLiteral("%1: %2").arg(note.line).arg(note.message));
    return lines;
}

} // namespace trimarka::test
