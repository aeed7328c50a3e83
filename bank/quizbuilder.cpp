// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizbuilder.h"

#include "cp1251.h"

#include <QRegularExpression>

#include <algorithm>

namespace trimarka {

QString SourceNote::ToString() const {
    if (line == 0)
        return QStringLiteral("%1: %2").arg(file, message);
    if (row != 0 && row != line)
        return QStringLiteral("%1, строка %2 (строка таблицы %3): %4")
            .arg(file)
            .arg(line)
            .arg(row)
            .arg(message);
    return QStringLiteral("%1, строка %2: %3").arg(file).arg(line).arg(message);
}

QString NotesText(const QList<SourceNote>& notes) {
    constexpr int kShown = 20;
    QStringList lines;
    for (qsizetype i = 0; i < notes.size() && i < kShown; ++i)
        lines.append(notes[i].ToString());
    if (notes.size() > kShown)
        lines.append(QStringLiteral("… и ещё: %1").arg(notes.size() - kShown));
    return lines.join(QLatin1Char('\n'));
}

QuizSourceError::QuizSourceError(QList<SourceNote> faults)
    : std::runtime_error(NotesText(faults).toStdString()), m_faults(std::move(faults)) {}

std::optional<QuizFormat> QuizFormatNamed(const QString& name) {
    if (name == QLatin1String("text"))
        return QuizFormat::Text;
    if (name == QLatin1String("csv"))
        return QuizFormat::Csv;
    if (name == QLatin1String("aiken"))
        return QuizFormat::Aiken;
    return std::nullopt;
}

QString SlotPlace(int k) {
    const int game = (k - 1) / kCellCount + 1;
    const int cell = (k - 1) % kCellCount;
    return QStringLiteral("гейм %1, клетка %2").arg(game).arg(bank::CellLetters()[cell]);
}

namespace bank {

QString CellLetters() {
    return QStringLiteral("АБВГДЕЖЗИ");
}

QStringList SplitLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

// A spreadsheet cell may hold line breaks and a text field tabs; the game
// shows each text on one line.
QString Normalized(QString text) {
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    text.replace(lineBreaks, QStringLiteral(" "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text.trimmed();
}

QString FieldName(int field) {
    return field == 0 ? QStringLiteral("вопрос") : QStringLiteral("вариант %1").arg(field);
}

QString InFieldName(int field) {
    return field == 0 ? QStringLiteral("в вопросе") : QStringLiteral("в варианте %1").arg(field);
}

QString CodePoint(char32_t c) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool InWindows1251(char32_t c) {
    if (c > 0xFFFF)
        return false;
    const QString one(QChar(static_cast<char16_t>(c)));
    return c == U'?' || ToWindows1251(one) != "?";
}

} // namespace

void QuizBuilder::Fault(int line, const QString& message, int row) {
    m_faults.append({m_fileName, line, message, row});
}

void QuizBuilder::Warn(int line, const QString& message, int row) {
    m_quiz.warnings.append({m_fileName, line, message, row});
}

void QuizBuilder::CheckText(const SourceEntry& entry, int field, const QString& text) {
    const int line = entry.textLines[static_cast<std::size_t>(field)] != 0
                         ? entry.textLines[static_cast<std::size_t>(field)]
                         : entry.line;
    const QList<uint> codePoints = text.toUcs4();
    QStringList foreign;
    for (const uint c : codePoints) {
        if (IsControl(c)) {
            Fault(line,
                  QStringLiteral("%1 управляющий знак %2").arg(InFieldName(field), CodePoint(c)),
                  entry.row);
            return;
        }
        if (!InWindows1251(c)) {
            const QString shown =
                QStringLiteral("«%1» (%2)")
                    .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1), CodePoint(c));
            if (!foreign.contains(shown))
                foreign.append(shown);
        }
    }
    if (!foreign.isEmpty())
        Fault(line,
              (foreign.size() == 1
                   ? QStringLiteral("%1 знак %2, которого нет в кодировке windows-1251")
                   : QStringLiteral("%1 знаки %2, которых нет в кодировке windows-1251"))
                  .arg(InFieldName(field), foreign.join(QStringLiteral(", "))),
              entry.row);
    const qsizetype length = codePoints.size();
    if (length > kTextCapacity)
        Fault(line,
              QStringLiteral("%1 длиннее %2 знаков на %3")
                  .arg(FieldName(field))
                  .arg(kTextCapacity)
                  .arg(length - kTextCapacity),
              entry.row);
}

void QuizBuilder::Place(int slot, const SourceEntry& given) {
    auto& placedAt = m_lines[static_cast<std::size_t>(slot)];
    if (placedAt != 0) {
        Fault(given.line,
              QStringLiteral("%1 уже задана в строке %2").arg(SlotPlace(slot + 1)).arg(placedAt),
              given.row);
        return;
    }
    placedAt = given.line;
    ++m_quiz.entries;

    SourceEntry entry = given;
    for (QString& text : entry.texts)
        text = Normalized(text);
    const auto textLine = [&](int field) {
        const int line = entry.textLines[static_cast<std::size_t>(field)];
        return line != 0 ? line : entry.line;
    };
    const bool namesEmpty = entry.right >= 1 && entry.right <= 3 &&
                            entry.texts[static_cast<std::size_t>(entry.right)].isEmpty();
    if (namesEmpty)
        Fault(entry.line,
              QStringLiteral("правильным назван вариант %1, а он пуст").arg(entry.right),
              entry.row);
    if (std::all_of(entry.texts.begin(), entry.texts.end(),
                    [](const QString& text) { return text.isEmpty(); }))
        return; // an empty slot: the record stays all zeros

    if (entry.texts[0].isEmpty())
        Fault(entry.line, QStringLiteral("нет текста вопроса"), entry.row);
    for (int field = 0; field < 4; ++field) {
        const QString& text = entry.texts[static_cast<std::size_t>(field)];
        if (!text.isEmpty())
            CheckText(entry, field, text);
        else if (field > 0 && !(namesEmpty && field == entry.right))
            Fault(textLine(field), QStringLiteral("нет варианта %1").arg(field), entry.row);
    }
    if (entry.right == 0 && !entry.rightFaulted)
        Warn(entry.line, QStringLiteral("нет правильного варианта"), entry.row);

    TQuestionRecord& record = m_quiz.records[static_cast<std::size_t>(slot)];
    for (int field = 0; field < 4; ++field)
        StoreText(record, static_cast<QuestionField>(field),
                  entry.texts[static_cast<std::size_t>(field)]);
    StoreRightVariant(record, entry.right);
}

void QuizBuilder::PlaceNext(const SourceEntry& entry) {
    if (m_next < kRecordCount) {
        Place(m_next++, entry);
        return;
    }
    if (!m_overflowed)
        Fault(entry.line, QStringLiteral("больше %1 вопросов").arg(kRecordCount), entry.row);
    m_overflowed = true;
}

ImportedQuiz QuizBuilder::Finish(QuizFormat format) {
    const auto byLine = [](const SourceNote& a, const SourceNote& b) { return a.line < b.line; };
    if (m_faults.isEmpty() && m_quiz.entries == 0)
        Fault(0, QStringLiteral("в файле нет ни одного вопроса"));
    if (!m_faults.isEmpty()) {
        std::stable_sort(m_faults.begin(), m_faults.end(), byLine);
        throw QuizSourceError(m_faults);
    }
    if (m_quiz.entries < kRecordCount)
        Warn(0, QStringLiteral("задано клеток: %1 из %2, остальные пусты")
                    .arg(m_quiz.entries)
                    .arg(kRecordCount));
    std::stable_sort(m_quiz.warnings.begin(), m_quiz.warnings.end(), byLine);
    m_quiz.format = format;
    return m_quiz;
}

} // namespace bank
} // namespace trimarka
