// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// CSV and TSV from a spreadsheet: one row a question, fields as RFC 4180 has
// them (a quoted field may hold separators, doubled quotes and line breaks).
//
//   question; variant 1; variant 2; variant 3; right           rows fill slots in order
//   game; cell; question; variant 1; variant 2; variant 3; right   rows go where they say
//
// An empty row is an empty slot where rows fill slots in order; empty rows at
// the end are dropped.

#include "quizbuilder.h"

#include <array>

namespace trimarka::bank {

namespace {

struct CsvRow {
    int line = 0;
    // 1 for the first row, counted as a spreadsheet counts its rows.
    int number = 0;
    QStringList fields;
    // Its quoting is broken: the fault is told, the fields are not looked at.
    bool faulted = false;

    bool IsEmpty() const {
        for (const QString& field : fields)
            if (!field.trimmed().isEmpty())
                return false;
        return true;
    }
};

CsvRow RowAt(int line, int number) {
    CsvRow row;
    row.line = line;
    row.number = number;
    return row;
}

struct CsvFault {
    int line = 0;
    int row = 0;
    QString message;
};

struct CsvSplit {
    QList<CsvRow> rows;
    QList<CsvFault> faults;
};

CsvSplit SplitCsv(const QString& text, QChar separator) {
    CsvSplit split;
    CsvRow row = RowAt(1, 1);
    QString field;
    int line = 1;
    bool inQuotes = false;
    bool afterQuotes = false;
    const auto endField = [&] {
        row.fields.append(field);
        field.clear();
        afterQuotes = false;
    };
    const auto endRow = [&] {
        endField();
        split.rows.append(row);
        row = RowAt(line, row.number + 1);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool crlf =
            c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuotes = true;
                }
                continue;
            }
            if (lineEnd) {
                ++line;
                if (crlf) {
                    field += c;
                    ++i;
                    field += text[i];
                    continue;
                }
            }
            field += c;
            continue;
        }
        if (c == separator) {
            endField();
        } else if (lineEnd) {
            if (crlf)
                ++i;
            ++line;
            endRow();
        } else if (c == QLatin1Char('"') && !afterQuotes && field.trimmed().isEmpty()) {
            field.clear();
            inQuotes = true;
        } else if (afterQuotes && !c.isSpace()) {
            if (!row.faulted)
                split.faults.append({line, row.number,
                                     QStringLiteral("после закрывающей кавычки идёт «%1», а не "
                                                    "разделитель")
                                         .arg(c)});
            row.faulted = true;
            field += c;
        } else if (!afterQuotes) {
            field += c;
        }
    }
    if (inQuotes) {
        split.faults.append({row.line, row.number,
                             QStringLiteral("кавычка, открытая в этой строке, не "
                                            "закрыта до конца файла")});
        row.faulted = true;
    }
    if (!field.isEmpty() || !row.fields.isEmpty() || inQuotes || afterQuotes)
        endRow();
    return split;
}

// The separator that cuts most rows into the columns a quiz has. Ties go to
// tab, then semicolon, then comma.
QChar FindSeparator(const QString& text) {
    const std::array<QChar, 3> candidates = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};
    QChar best = QLatin1Char(';');
    qsizetype bestScore = 0;
    for (const QChar separator : candidates) {
        qsizetype score = 0;
        for (const CsvRow& row : SplitCsv(text, separator).rows)
            if (row.fields.size() == 5 || row.fields.size() == 7)
                ++score;
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

bool IsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

enum class Header { None, Named, Guessed };

Header HeaderOf(const CsvRow& row) {
    const QString first = row.fields[0].trimmed().toLower();
    for (const char* word :
         {"вопрос", "вопросы", "question", "гейм", "игра", "game", "№", "номер", "тур"})
        if (first == QString::fromUtf8(word))
            return Header::Named;
    if (IsNumber(first))
        return Header::None;
    // In a row of questions the fifth field is the number of the right variant.
    if (row.fields.size() > 4 && !row.fields[4].trimmed().isEmpty() && !IsNumber(row.fields[4]))
        return Header::Guessed;
    return Header::None;
}

class CsvReader {
public:
    explicit CsvReader(QuizBuilder& builder) : m_builder(builder) {}

    void Read(const QString& text) {
        const CsvSplit split = SplitCsv(text, FindSeparator(text));
        for (const CsvFault& fault : split.faults)
            m_builder.Fault(fault.line, fault.message, fault.row);
        QList<CsvRow> rows = split.rows;
        while (!rows.isEmpty() && rows.last().IsEmpty())
            rows.removeLast();
        qsizetype first = 0;
        while (first < rows.size() && rows[first].IsEmpty())
            ++first;
        if (first == rows.size())
            return;

        const Header header = HeaderOf(rows[first]);
        if (header == Header::Guessed)
            m_builder.Warn(rows[first].line, QStringLiteral("строка принята за заголовок"),
                           rows[first].number);
        if (header != Header::None)
            ++first;
        if (first == rows.size())
            return;
        const CsvRow& firstData = rows[first];
        m_placed = firstData.fields.size() >= 6 && IsNumber(firstData.fields[0]);

        for (qsizetype i = first; i < rows.size(); ++i) {
            const CsvRow& row = rows[i];
            if (m_placed) {
                if (!row.IsEmpty() && !row.faulted)
                    ReadPlacedRow(row);
                continue;
            }
            // A row that cannot be read still takes its slot.
            const bool readable =
                !row.IsEmpty() && !row.faulted &&
                HasColumns(row, 5, QStringLiteral("вопрос, три варианта, правильный"));
            m_builder.PlaceNext(readable ? EntryOf(row, 0) : SourceEntry::At(row.line, row.number));
        }
    }

private:
    void Fault(const CsvRow& row, const QString& message) {
        m_builder.Fault(row.line, message, row.number);
    }

    bool HasColumns(const CsvRow& row, int count, const QString& names) {
        qsizetype used = row.fields.size();
        while (used > count && row.fields[used - 1].trimmed().isEmpty())
            --used;
        if (used == count)
            return true;
        Fault(
            row,
            QStringLiteral("полей в строке: %1, а нужно %2 (%3)").arg(used).arg(count).arg(names));
        return false;
    }

    SourceEntry EntryOf(const CsvRow& row, int firstText) {
        SourceEntry entry = SourceEntry::At(row.line, row.number);
        for (int field = 0; field < 4; ++field)
            entry.texts[static_cast<std::size_t>(field)] = row.fields[firstText + field];
        const QString right = row.fields[firstText + 4].trimmed();
        if (right == QLatin1String("1") || right == QLatin1String("2") ||
            right == QLatin1String("3")) {
            entry.right = right.toInt();
        } else if (!right.isEmpty()) {
            Fault(row, QStringLiteral("правильный вариант «%1»: нужен номер 1, 2 "
                                      "или 3")
                           .arg(right));
            entry.rightFaulted = true;
        }
        return entry;
    }

    void ReadPlacedRow(const CsvRow& row) {
        if (!HasColumns(row, 7, QStringLiteral("гейм, клетка, вопрос, три варианта, правильный")))
            return;
        const QString gameText = row.fields[0].trimmed();
        const QString cellText = row.fields[1].trimmed().toUpper();
        bool ok = false;
        const int game = gameText.toInt(&ok);
        if (!ok || game < 1 || game > kGameCount) {
            m_builder.Fault(
                row.line,
                QStringLiteral("гейм «%1»: нужен номер от 1 до %2").arg(gameText).arg(kGameCount));
            return;
        }
        const qsizetype cell = cellText.size() == 1 ? CellLetters().indexOf(cellText) : -1;
        if (cell < 0) {
            m_builder.Fault(
                row.line,
                QStringLiteral("клетка «%1»: нужна буква от А до И").arg(row.fields[1].trimmed()));
            return;
        }
        m_builder.Place(kCellCount * (game - 1) + static_cast<int>(cell), EntryOf(row, 2));
    }

    QuizBuilder& m_builder;
    bool m_placed = false;
};

} // namespace

void ReadCsvSource(const QString& text, QuizBuilder& builder) {
    CsvReader(builder).Read(text);
}

} // namespace trimarka::bank
