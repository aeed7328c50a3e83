// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizbuilder.h"

#include "wholefile.h"

#include <QFileInfo>

#include <stdexcept>

namespace trimarka {

namespace {

bool IsRight(std::int32_t right) {
    return right >= 1 && right <= 3;
}

// A text on one line of the text format.
QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray TextOf(const QuestionRecords& records) {
    QString out = QStringLiteral(
        "# Тримарка: 63 вопроса, семь геймов по девять клеток (А, Б, В, Г, Д, Е, Ж, З, И).\n"
        "# «==» начинает гейм, «?» — вопрос, «+» — правильный вариант, «-» — неверный;\n"
        "# одинокий «?» — пустая клетка. Строки с «#» пропускаются.\n");
    for (int k = 1; k <= kRecordCount; ++k) {
        if (CellOfRecord(k) == 0)
            out += QStringLiteral("\n== Гейм %1\n").arg(GameOfRecord(k));
        const RecordTexts slot = TakeRecord(records[static_cast<std::size_t>(k - 1)]);
        out += QLatin1Char('\n');
        if (slot.IsEmpty()) {
            out += QStringLiteral("?\n");
            continue;
        }
        const auto line = [&](QChar tag, const QString& text) {
            out += text.isEmpty() ? QString(tag) : QString(tag) + QLatin1Char(' ') + OneLine(text);
            out += QLatin1Char('\n');
        };
        line(QLatin1Char('?'), slot.texts[0]);
        for (int v = 1; v <= 3; ++v)
            line(slot.right == v ? QLatin1Char('+') : QLatin1Char('-'),
                 slot.texts[static_cast<std::size_t>(v)]);
    }
    return out.toUtf8();
}

QString CsvField(const QString& text) {
    const bool quoted = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        text != text.trimmed();
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray CsvOf(const QuestionRecords& records) {
    QString out = QStringLiteral("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\r\n");
    for (int k = 1; k <= kRecordCount; ++k) {
        const RecordTexts slot = TakeRecord(records[static_cast<std::size_t>(k - 1)]);
        QStringList fields{QString::number(GameOfRecord(k)), bank::CellLetter(CellOfRecord(k))};
        for (const QString& text : slot.texts)
            fields.append(CsvField(text));
        fields.append(IsRight(slot.right) ? QString::number(slot.right) : QString());
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

// The record as an import of its texts and right variant would write it.
TQuestionRecord Rewritten(const TQuestionRecord& record) {
    const RecordTexts taken = TakeRecord(record);
    TQuestionRecord rewritten{};
    for (int field = 0; field < 4; ++field)
        StoreText(rewritten, static_cast<QuestionField>(field),
                  taken.texts[static_cast<std::size_t>(field)]);
    StoreRightVariant(rewritten, taken.right);
    return rewritten;
}

} // namespace

std::optional<QuizFormat> ExportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return QuizFormat::Csv;
    if (suffix == QLatin1String("txt"))
        return QuizFormat::Text;
    return std::nullopt;
}

ExportedQuiz ExportQuiz(const QuestionRecords& records, QuizFormat format,
                        const QString& fileName) {
    ExportedQuiz exported;
    switch (format) {
    case QuizFormat::Text:
        exported.bytes = TextOf(records);
        break;
    case QuizFormat::Csv:
        exported.bytes = CsvOf(records);
        break;
    case QuizFormat::Aiken:
        throw std::invalid_argument("Aiken is read only");
    }

    // Whatever would not come back is found by reading the export back.
    try {
        const ImportedQuiz back = ParseQuiz(exported.bytes, fileName, format);
        for (int k = 1; k <= kRecordCount; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            if (back.records[i] != Rewritten(records[i]))
                exported.warnings.append(
                    {fileName, 0,
                     QStringLiteral("%1: загрузится обратно не таким, как в файле вопросов")
                         .arg(SlotPlace(k))});
        }
    } catch (const QuizSourceError& error) {
        for (const SourceNote& fault : error.Faults())
            exported.warnings.append(
                {fileName, fault.line,
                 QStringLiteral("не загрузится обратно: %1").arg(fault.message)});
    }
    return exported;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    WriteWholeFile(path, [&](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    });
}

} // namespace trimarka
