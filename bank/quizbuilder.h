// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the three source readers share: the decoded source cut into lines, and
// the builder that checks each question a reader finds and puts it in its slot.

#include "quizbank.h"
#include "quizshape.h"

#include <QString>
#include <QStringList>

#include <array>

namespace trimarka::bank {

// The letters of cells 1..9.
QString CellLetters();

// One question as a source gives it. Texts are as read; the builder trims them
// and turns line breaks and tabs into spaces.
struct SourceEntry {
    int line = 0; // where the entry starts
    int row = 0;  // its row in a spreadsheet, for CSV
    std::array<QString, 4> texts;
    // The line of each text, where a reader knows it; 0 means line.
    std::array<int, 4> textLines{};
    // 1..3, or 0 when the source marks none.
    int right = 0;
    // The reader has already reported a fault about the right variant.
    bool rightFaulted = false;

    static SourceEntry At(int line, int row = 0) {
        SourceEntry entry;
        entry.line = line;
        entry.row = row;
        return entry;
    }
};

class QuizBuilder {
public:
    explicit QuizBuilder(QString fileName) : m_fileName(std::move(fileName)) {}

    const QString& FileName() const { return m_fileName; }
    void Fault(int line, const QString& message, int row = 0);
    void Warn(int line, const QString& message, int row = 0);
    bool HasFaults() const { return !m_faults.isEmpty(); }

    // Checks entry and puts it in slot (0..62). A slot given twice is a fault
    // that names the line of the first.
    void Place(int slot, const SourceEntry& entry);
    // Puts entry in the slot after the one placed last in file order; an entry
    // after slot 63 is a fault, told once.
    void PlaceNext(const SourceEntry& entry);
    int NextSlot() const { return m_next; }
    void SkipTo(int slot) { m_next = slot; }
    bool IsPlaced(int slot) const { return m_lines[static_cast<std::size_t>(slot)] != 0; }

    // The records, or QuizSourceError with every fault.
    ImportedQuiz Finish(QuizFormat format);

private:
    void CheckText(const SourceEntry& entry, int field, const QString& text);

    QString m_fileName;
    ImportedQuiz m_quiz;
    std::array<int, kRecordCount> m_lines{};
    int m_next = 0;
    bool m_overflowed = false;
    QList<SourceNote> m_faults;
};

// The lines of a decoded source, without their ends ("\n", "\r\n" or "\r").
QStringList SplitLines(const QString& text);

void ReadTextSource(const QString& text, QuizBuilder& builder);
void ReadCsvSource(const QString& text, QuizBuilder& builder);
void ReadAikenSource(const QString& text, QuizBuilder& builder);

} // namespace trimarka::bank
