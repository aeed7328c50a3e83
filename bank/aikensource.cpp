// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Questions with lettered variants and an answer line: Aiken, as learning
// platforms export it, and the numbered lists of documents.
//
//   Сколько будет 2 + 2?          1. Сколько будет 2 + 2?
//   A) 3                          а) 3
//   B) 4                          б) 4
//   C) 5                          в) 5
//   ANSWER: B                     Ответ: б
//
// Labels are letters (Latin or Cyrillic, either case) or numbers, with ")"
// or "." after them, or capitals with a bare space ("A testo"), each question
// keeping the kind its first label has. An answer letter is read in the
// alphabet of the labels. A line that is neither a label nor an answer
// continues the question or the variant above it; after a blank line it
// starts the next question. A line with no variants under it (a chapter
// heading) is passed over with a warning. Questions fill the slots in order.

#include "quizbuilder.h"

#include <QRegularExpression>

#include <optional>

namespace trimarka::bank {

namespace {

// How a question labels its variants.
struct LabelStyle {
    LetterScript script = LetterScript::Unknown;
    bool digits = false;
    bool bare = false; // "A text": a capital and a space
};

struct Label {
    int index = -1;
    LabelStyle style;
    QString text;
};

bool HasLowercase(const QString& text) {
    for (const QChar c : text)
        if (c.isLower())
            return true;
    return false;
}

class AikenReader {
public:
    explicit AikenReader(QuizBuilder& builder) : m_builder(builder) {}

    void Read(const QStringList& lines) {
        static const QRegularExpression answer(
            QStringLiteral("^(ANSWERS?|CORRECT ANSWER|ПРАВИЛЬНЫЙ ОТВЕТ|ПРАВИЛЬНЫЙ ВАРИАНТ|"
                           "ВЕРНЫЙ ОТВЕТ|ОТВЕТ)\\s*[:\\-–—]\\s*(.*)$"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& line : lines)
            if (const auto match = answer.match(line.trimmed()); match.hasMatch()) {
                m_answerWord = match.captured(1);
                break;
            }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int line = static_cast<int>(i + 1);
            const QString row = lines[i].trimmed();
            if (row.isEmpty()) {
                m_blank = true;
                continue;
            }
            const bool blankBefore = m_blank;
            m_blank = false;
            if (const auto match = answer.match(row); match.hasMatch()) {
                Answer(line, match.captured(1), match.captured(2).trimmed());
                continue;
            }
            if (m_entry) {
                const std::optional<Label> label = LabelOf(row);
                if (label && label->index == m_entry->variants.size()) {
                    if (m_entry->variants.isEmpty())
                        m_style = label->style;
                    m_entry->AddVariant(label->text, line);
                    continue;
                }
                if (label && !m_style.bare && !m_entry->variants.isEmpty() && !blankBefore) {
                    m_builder.Fault(line, QStringLiteral("ожидался вариант «%1) …»")
                                              .arg(LabelName(m_entry->variants.size())));
                    continue;
                }
                if (!m_entry->variants.isEmpty() && !blankBefore && !StartsNumbered(row)) {
                    m_entry->variants.last() += QLatin1Char(' ') + row;
                    continue;
                }
                if (m_entry->variants.isEmpty() && !blankBefore &&
                    HasLowercase(m_entry->question)) {
                    m_entry->question += QLatin1Char(' ') + row;
                    continue;
                }
                if (m_entry->variants.isEmpty())
                    m_headings.append(m_entry->line);
                else
                    m_builder.Fault(m_entry->line, NoAnswerLine());
                m_entry.reset();
            }
            if (const auto label = LabelOf(row);
                label && !label->style.digits && label->index == 0 && !label->style.bare) {
                m_builder.Fault(line, QStringLiteral("вариант «%1» без вопроса над ним").arg(row));
                continue;
            }
            StartQuestion(line, row);
        }
        if (m_entry)
            m_builder.Fault(m_entry->line, NoAnswerLine());
        if (!m_headings.isEmpty()) {
            QStringList numbers;
            for (const int line : m_headings)
                numbers.append(QString::number(line));
            m_builder.Warn(0,
                           QStringLiteral("строки без вариантов под ними пропущены (заголовки?): "
                                          "%1")
                               .arg(numbers.join(QStringLiteral(", "))));
        }
        m_builder.SetReading(
            QStringLiteral("читаю как %1: строки «%2: …», %3")
                .arg(m_answerWord == QLatin1String("ANSWER") ? QStringLiteral("Aiken")
                                                             : QStringLiteral("список вопросов"),
                     m_answerWord, Counted(m_answers, "вопрос", "вопроса", "вопросов")));
    }

private:
    static bool StartsNumbered(const QString& row) {
        static const QRegularExpression numbered(QStringLiteral("^\\d{1,4}\\s*[.)]\\s*\\S"));
        return numbered.match(row).hasMatch();
    }

    void StartQuestion(int line, const QString& row) {
        static const QRegularExpression number(QStringLiteral("^\\d{1,4}\\s*[.)]\\s*(\\S.*)$"));
        m_entry = SourceEntry::At(line);
        const auto match = number.match(row);
        m_entry->question = match.hasMatch() ? match.captured(1) : row;
        m_style = {};
    }

    // The label that starts row, read in the style of the question's first
    // label when it has one.
    std::optional<Label> LabelOf(const QString& row) const {
        static const QRegularExpression marked(QStringLiteral("^(\\d{1,2}|\\w)\\s*[.)]\\s*(.*)$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression bare(QStringLiteral("^(\\w) +(\\S.*)$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        const bool first = !m_entry || m_entry->variants.isEmpty();
        Label label;
        QRegularExpressionMatch match = marked.match(row);
        if (!match.hasMatch()) {
            match = bare.match(row);
            if (!match.hasMatch() || !match.captured(1)[0].isUpper() || (!first && !m_style.bare))
                return std::nullopt;
            label.style.bare = true;
        } else if (!first && m_style.bare) {
            return std::nullopt;
        }
        const QString mark = match.captured(1);
        label.text = match.captured(2);
        bool isNumber = false;
        const int number = mark.toInt(&isNumber);
        if (isNumber) {
            if (!first && !m_style.digits)
                return std::nullopt;
            label.style.digits = true;
            label.index = number - 1;
            return label;
        }
        if (!first && m_style.digits)
            return std::nullopt;
        label.style.script = first ? ScriptOf(mark[0]) : m_style.script;
        label.index = LetterIndex(mark[0], label.style.script);
        if (label.index < 0)
            return std::nullopt;
        return label;
    }

    QString LabelName(qsizetype index) const {
        if (m_style.digits)
            return QString::number(index + 1);
        return LabelLetter(static_cast<int>(index), m_style.script);
    }

    QString NoAnswerLine() const { return QStringLiteral("нет строки «%1: …»").arg(m_answerWord); }

    void Answer(int line, const QString& word, const QString& given) {
        if (!m_entry) {
            m_builder.Fault(line, QStringLiteral("строка «%1» без вопроса").arg(word));
            return;
        }
        ++m_answers;
        const AnswerMatch match = MatchAnswer(
            given, m_entry->variants, m_style.digits ? LetterScript::Unknown : m_style.script);
        if (!match.fault.isEmpty()) {
            m_builder.Fault(line, match.fault);
            m_entry->rightFaulted = true;
        }
        m_entry->right = match.right;
        m_builder.PlaceNext(*m_entry);
        m_entry.reset();
    }

    QuizBuilder& m_builder;
    std::optional<SourceEntry> m_entry;
    LabelStyle m_style;
    bool m_blank = false;
    QString m_answerWord = QStringLiteral("ANSWER");
    int m_answers = 0;
    QList<int> m_headings;
};

} // namespace

void ReadAikenSource(const QString& text, QuizBuilder& builder) {
    AikenReader(builder).Read(SplitLines(text));
}

} // namespace trimarka::bank
