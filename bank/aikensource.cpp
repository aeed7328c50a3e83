// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Aiken, as learning platforms export it:
//
//   Сколько будет 2 + 2?
//   A) 3
//   B) 4
//   C) 5
//   ANSWER: B
//
// "A." may stand for "A)"; the letters may also be the Cyrillic А, Б, В.
// Questions fill the slots in order; blank lines between them are skipped.

#include "quizbuilder.h"

#include <QRegularExpression>

#include <optional>

namespace trimarka::bank {

namespace {

// 0 for A or А, 1 for B or Б, and so on; -1 for anything else.
int LetterIndex(QChar letter) {
    const QChar upper = letter.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        return upper.unicode() - u'A';
    const qsizetype cyrillic = QStringLiteral("АБВГДЕЖЗИ").indexOf(upper);
    return static_cast<int>(cyrillic);
}

class AikenReader {
public:
    explicit AikenReader(QuizBuilder& builder) : m_builder(builder) {}

    void Read(const QStringList& lines) {
        static const QRegularExpression variant(QStringLiteral("^(\\w)[.)]\\s*(.*)$"),
                                                QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression answer(QStringLiteral("^ANSWER\\s*:\\s*(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int line = static_cast<int>(i + 1);
            const QString row = lines[i].trimmed();
            if (row.isEmpty())
                continue;
            if (const auto match = answer.match(row); match.hasMatch()) {
                Answer(line, match.captured(1).trimmed());
                continue;
            }
            const auto match = variant.match(row);
            const int letter = match.hasMatch() ? LetterIndex(match.captured(1)[0]) : -1;
            if (letter >= 0 && m_entry) {
                Variant(line, letter, match.captured(2));
                continue;
            }
            if (m_entry && m_variants == 0) {
                m_builder.Fault(line, QStringLiteral("ожидался вариант «A) …»"));
                continue;
            }
            if (m_entry) {
                m_builder.Fault(m_entry->line, QStringLiteral("нет строки «ANSWER: …»"));
                m_entry.reset();
            }
            m_entry = SourceEntry::At(line);
            m_entry->texts[0] = row;
            m_variants = 0;
        }
        if (m_entry)
            m_builder.Fault(m_entry->line, QStringLiteral("нет строки «ANSWER: …»"));
    }

private:
    void Variant(int line, int letter, const QString& text) {
        if (letter >= 3) {
            if (m_variants < 4)
                m_builder.Fault(line, QStringLiteral("у вопроса больше трёх вариантов"));
            m_variants = 4;
            return;
        }
        if (letter != m_variants) {
            m_builder.Fault(line, QStringLiteral("ожидался вариант «%1) …»")
                                      .arg(QLatin1Char(static_cast<char>('A' + m_variants))));
            return;
        }
        ++m_variants;
        m_entry->texts[static_cast<std::size_t>(m_variants)] = text;
        m_entry->textLines[static_cast<std::size_t>(m_variants)] = line;
    }

    void Answer(int line, const QString& letters) {
        if (!m_entry) {
            m_builder.Fault(line, QStringLiteral("строка «ANSWER» без вопроса"));
            return;
        }
        const int letter = letters.size() == 1 ? LetterIndex(letters[0]) : -1;
        if (letter >= 0 && letter < 3) {
            m_entry->right = letter + 1;
        } else if (!letters.isEmpty()) {
            m_builder.Fault(line,
                            QStringLiteral("ответ «%1»: нужна буква A, B или C").arg(letters));
            m_entry->rightFaulted = true;
        }
        m_builder.PlaceNext(*m_entry);
        m_entry.reset();
    }

    QuizBuilder& m_builder;
    std::optional<SourceEntry> m_entry;
    int m_variants = 0;
};

} // namespace

void ReadAikenSource(const QString& text, QuizBuilder& builder) {
    AikenReader(builder).Read(SplitLines(text));
}

} // namespace trimarka::bank
