// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The readable text format:
//
//   # a comment
//   == Математика          starts game 1, titled «Математика»; the next "==" game 2
//   ? Сколько будет 2 + 2?
//   - 3
//   + 4                     the right variant
//   - 5
//   ?                       an empty slot
//
// Without "==" lines the questions fill the slots in order. A question with
// more variants keeps its right one and the first two others.

#include "quizbuilder.h"

#include <QRegularExpression>

#include <optional>

namespace trimarka::bank {

namespace {

// Holds one open question at a time. Its variants come on later lines, so it is handed to the
// builder only when the next "?", a "==" or the end of the text closes it.
class TextReader {
public:
    explicit TextReader(QuizBuilder& builder) : m_builder(builder) {}

    void Read(const QStringList& lines) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            ReadLine(static_cast<int>(i + 1), lines[i].trimmed());
        // No line follows the last question to close it; without this call it would be lost.
        EndEntry();
        m_builder.SetReading(
            QStringLiteral("читаю как текст: строки «? вопрос», «+ правильный», «- неверный», %1")
                .arg(Counted(m_questions, "вопрос", "вопроса", "вопросов")));
    }

private:
    void ReadLine(int line, const QString& row) {
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            return;
        if (row.startsWith(QLatin1String("=="))) {
            EndEntry();
            // Strips what is left of longer rows of marks: "=== Математика ==" loses two by
            // mid(2), then the rest at both ends.
            static const QRegularExpression marks(QStringLiteral("^=+|=+$"));
            StartGame(line, row.mid(2).remove(marks));
            return;
        }
        const QChar tag = row[0];
        // "-5" is therefore refused as untagged; a variant of minus five is written "- -5".
        const bool tagged =
            QStringLiteral("?+-").contains(tag) && (row.size() == 1 || row[1].isSpace());
        if (!tagged) {
            m_builder.Fault(line, QStringLiteral("строка не начинается с «==», «?», «+» или «-»"));
            return;
        }
        const QString text = row.mid(1).trimmed();
        if (tag == QLatin1Char('?')) {
            EndEntry();
            m_entry = SourceEntry::At(line);
            ++m_questions;
            m_entry->question = text;
            return;
        }
        if (!m_entry) {
            m_builder.Fault(line,
                            QStringLiteral("вариант без вопроса: перед ним нет строки «? …»"));
            return;
        }
        m_entry->AddVariant(text, line);
        if (tag == QLatin1Char('+')) {
            if (m_entry->right != 0) {
                m_builder.Fault(line, QStringLiteral("второй правильный вариант («+»)"));
                m_entry->rightFaulted = true;
            } else {
                // Taken after the variant is added, so it counts from 1: "- 3" and then "+ 4" give
                // 2. Zero means no "+" so far.
                m_entry->right = static_cast<int>(m_entry->variants.size());
            }
        }
    }

    void StartGame(int line, const QString& title) {
        m_builder.PlacesByGame(line);
        ++m_games;
        // The fault is given once, at the eighth "==". m_games keeps growing, and EndEntry drops
        // the questions of these games by it.
        if (m_games > kGameCount) {
            if (m_games == kGameCount + 1)
                m_builder.Fault(line, QStringLiteral("больше %1 геймов").arg(kGameCount));
            return;
        }
        m_gameOverflowed = false;
        m_builder.SetTitle(m_games, title, line);
        // Records count from 1 and slots from 0: game 3 starts at record 19, slot 18. Cells a
        // short game left unused are passed over.
        if (m_games > 1)
            m_builder.SkipTo(RecordOf(m_games, 0) - 1);
        else if (m_builder.NextSlot() > 0)
            m_builder.Fault(line, QStringLiteral("строка «==» начинает первый гейм, но выше уже "
                                                 "есть вопросы"));
    }

    void EndEntry() {
        if (!m_entry)
            return;
        // Copied out and reset first, so each return below leaves no open question.
        const SourceEntry entry = *m_entry;
        m_entry.reset();
        if (m_games > kGameCount)
            return;
        // The next free slot being the first of the following game means this one is full: for
        // game 2 that is slot 18. One fault per game is given, and the extra questions are
        // dropped.
        if (m_games > 0 && m_builder.NextSlot() == RecordOf(m_games + 1, 0) - 1) {
            if (!m_gameOverflowed)
                m_builder.Fault(
                    entry.line,
                    QStringLiteral("в гейме %1 больше %2 вопросов").arg(m_games).arg(kCellCount));
            m_gameOverflowed = true;
            return;
        }
        m_builder.PlaceNext(entry);
    }

    QuizBuilder& m_builder;
    std::optional<SourceEntry> m_entry;
    // Stays 0 until the first "=="; the limit of nine per game is not applied then.
    int m_games = 0;
    int m_questions = 0;
    bool m_gameOverflowed = false;
};

} // namespace

void ReadTextSource(const QString& text, QuizBuilder& builder) {
    TextReader(builder).Read(SplitLines(text));
}

} // namespace trimarka::bank
