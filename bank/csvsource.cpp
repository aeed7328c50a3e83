// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// CSV and TSV from a spreadsheet: one row a question, fields as RFC 4180 has
// them (a quoted field may hold separators, doubled quotes and line breaks).
//
//   [№;] question; variant 1; …; variant N; right [; other columns]   rows fill slots in order
//   game; cell; question; variant 1; …; variant N; right              rows go where they say
//
// The separator is the one that gives most rows the same number of fields.
// A header row names the columns (any order; wrong variants and the text of
// the right one may have columns of their own); without one, the right
// answer's column is the first after three variants that holds an answer in
// every row. A topic column (Тема, Topic) gives each game the title its rows
// agree on; a picture column (Картинка, Рисунок, Image, Picture) each
// question's picture and a sound column (Звук, Sound, Audio) its sound, paths
// from the source's folder. Columns that are none
// of these are passed over with one warning. An empty row is an empty slot where rows fill slots in
// order; empty rows at the end are dropped.

#include "quizbuilder.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>

namespace trimarka::bank {

namespace {

// Turns the text of a spreadsheet into quiz entries. The text is split once with each candidate
// separator, and the split whose rows agree best is kept. The columns are then found from the
// names in the first row or, when it names no question, from what the fields hold; the result is
// one column map that the reading of rows depends on, so it must be settled first. Rows go to the
// builder in order, or to the place their game and cell columns name. Faults are told to the
// builder while the reading goes on with the next row.
struct CsvRow {
    int line = 0;
    // 1 for the first row, counted as a spreadsheet counts its rows.
    int number = 0;
    QStringList fields;
    // Its quoting is broken: the fault is told, the fields are not looked at.
    bool faulted = false;

    // A row of separators and blanks alone, such as «;;;», is empty too.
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

// Kept with the split instead of being told at once, because the text is also split with
// separators that lose; only the faults of the chosen split reach the builder.
struct CsvFault {
    int line = 0;
    int row = 0;
    QString message;
};

struct CsvSplit {
    QList<CsvRow> rows;
    QList<CsvFault> faults;
};

// Walks the text one character at a time. A field is plain, inside quotes, or past its closing
// quote; the last state lasts until the separator or the line end.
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
    // The next row takes its line from the counter, so the counter has to be moved on before this
    // is called.
    const auto endRow = [&] {
        endField();
        split.rows.append(row);
        row = RowAt(line, row.number + 1);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A carriage return with a line feed after it is one line end, not two; either of them
        // alone ends a line as well.
        const bool crlf =
            c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted field stand for one: «"a ""b"" c"» is read as «a "b"
                // c». The second is skipped, or it would close the field.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuotes = true;
                }
                continue;
            }
            // A break inside quotes belongs to the field and is kept as written, but the line
            // count moves on, so faults further down still name the right line.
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
            // Blanks before an opening quote are dropped. A quote after other text, as in «5"
            // pipe», does not come here and stays an ordinary character.
            field.clear();
            inQuotes = true;
        } else if (afterQuotes && !c.isSpace()) {
            // One fault a row is enough: a stray character after a closing quote tends to be
            // followed by more. The characters still join the field.
            if (!row.faulted)
                split.faults.append({line, row.number,
                                     QStringLiteral("после закрывающей кавычки идёт «%1», а не "
                                                    "разделитель")
                                         .arg(c)});
            row.faulted = true;
            field += c;
        } else if (!afterQuotes) {
            // Blanks after a closing quote reach neither branch and are dropped.
            field += c;
        }
    }
    // Told at the line where the row starts, since an unclosed quote swallows the text down to its
    // end.
    if (inQuotes) {
        split.faults.append({row.line, row.number,
                             QStringLiteral("кавычка, открытая в этой строке, не "
                                            "закрыта до конца файла")});
        row.faulted = true;
    }
    // A last row without a line break is still open here; after a final line break there is
    // nothing left and no row is added. The flags catch a row that is just «""», whose field is
    // empty.
    if (!field.isEmpty() || !row.fields.isEmpty() || inQuotes || afterQuotes)
        endRow();
    return split;
}

const std::array<QChar, 3> kSeparators = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')};

// Rows that are neither empty nor broken, and the number of fields most of
// them have.
struct FieldCounts {
    // Rows that are not empty, those with broken quotes included; usualRows leaves the broken ones
    // out.
    int rows = 0;
    int faulted = 0;
    int usual = 0;
    // With 10 rows, 8 of the usual width, 1 of another and 1 broken, the score is 8 - 2 - 1 = 5.
    int usualRows = 0;

    // Rows that agree, less those that do not; a row with broken quotes
    // counts against twice.
    int Score() const { return usualRows - (rows - usualRows) - faulted; }
};

FieldCounts CountFields(const CsvSplit& split) {
    FieldCounts counts;
    std::map<qsizetype, int> rowsOfCount;
    for (const CsvRow& row : split.rows) {
        if (row.IsEmpty())
            continue;
        ++counts.rows;
        if (row.faulted)
            ++counts.faulted;
        else
            ++rowsOfCount[row.fields.size()];
    }
    // When two widths are equally common the larger wins: three rows of 4 fields and three of 6
    // give 6.
    for (const auto& [count, rows] : rowsOfCount)
        if (rows > counts.usualRows || (rows == counts.usualRows && count > counts.usual)) {
            counts.usual = static_cast<int>(count);
            counts.usualRows = rows;
        }
    return counts;
}

// The separator that gives most rows the same number of fields, two or more.
// Ties go to tab, then semicolon, then comma.
QChar FindSeparator(const QString& text, FieldCounts* found = nullptr) {
    // The semicolon stands when no separator gives two fields. The counts then stay at zero, which
    // LooksLikeTable takes for no table.
    QChar best = QLatin1Char(';');
    FieldCounts bestCounts;
    bool any = false;
    for (const QChar separator : kSeparators) {
        const FieldCounts counts = CountFields(SplitCsv(text, separator));
        // Only a higher score replaces the best so far, so the order of kSeparators settles the
        // ties. A usual width of one field means the separator does not divide these rows.
        if (counts.usual >= 2 && (!any || counts.Score() > bestCounts.Score())) {
            any = true;
            best = separator;
            bestCounts = counts;
        }
    }
    if (found != nullptr)
        *found = bestCounts;
    return best;
}

// Whole numbers with blanks around them pass, negative ones too; «2.5» and an empty text do not.
bool IsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

// Answer is a column that says which variant is right, RightText one that holds the right
// variant's own text.
enum class Role {
    Ignored,
    Number,
    Game,
    Cell,
    Question,
    Variant,
    RightText,
    Answer,
    Topic,
    Picture,
    Sound
};

// A header cell as compared: lower case, "_", "-" and "." as spaces.
QString HeaderKey(const QString& cell) {
    static const QRegularExpression spaces(QStringLiteral("[\\s_.\\-:]+"));
    QString key = cell.trimmed().toLower();
    key.replace(spaces, QStringLiteral(" "));
    // Trimmed again because a mark at the end has just become a space: «Right_Answer:» is now
    // «right answer ».
    return key.trimmed();
}

// Expects a key from HeaderKey. The order of the tests matters: the fixed names come before the
// patterns, so «ответ» alone is the answer column while «ответ 2» is a variant, and «n» is the
// number column although a single letter would otherwise be a variant. The script is set only for
// a variant marked with a letter.
Role RoleNamed(const QString& key, LetterScript& script) {
    static const QStringList numbers = {
        "№", "#", "n", "no", "nr", "номер", "id", "номер вопроса", "№ вопроса", "№ п/п", "п/п"};
    static const QStringList questions = {"вопрос",        "вопросы",       "question",
                                          "текст вопроса", "question text", "questions"};
    static const QStringList answers = {"правильный", "правильный ответ", "правильный вариант",
                                        "ответ",      "верный ответ",     "верный вариант",
                                        "answer",     "correct",          "correct answer",
                                        "right",      "right answer",     "key",
                                        "ключ",       "correct option",   "номер ответа"};
    static const QRegularExpression wrong(
        QStringLiteral("^(неверный|неправильный|ложный|wrong|incorrect|false|distractor)"
                       "( (ответ|вариант|answer|option))? ?\\d*$"));
    static const QRegularExpression rightText(QStringLiteral("^(true|верный) ?\\d*$"));
    static const QRegularExpression variant(
        QStringLiteral("^(вариант|вариант ответа|вар|ответ|option|answer|choice)"
                       " ?(\\d{1,2}|[a-zа-яё])$|^([a-zа-яё])$"));
    if (numbers.contains(key))
        return Role::Number;
    if (key == u"гейм" || key == u"игра" || key == u"game")
        return Role::Game;
    if (key == u"клетка" || key == u"cell")
        return Role::Cell;
    if (key == u"тема" || key == u"topic")
        return Role::Topic;
    if (key == u"картинка" || key == u"рисунок" || key == u"image" || key == u"picture")
        return Role::Picture;
    if (key == u"звук" || key == u"sound" || key == u"audio")
        return Role::Sound;
    if (questions.contains(key))
        return Role::Question;
    if (answers.contains(key))
        return Role::Answer;
    if (wrong.match(key).hasMatch())
        return Role::Variant;
    if (rightText.match(key).hasMatch())
        return Role::RightText;
    if (const auto match = variant.match(key); match.hasMatch()) {
        // «вариант б» leaves its mark in the second group, a bare «б» in the third.
        const QString mark = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
        // The letter's alphabet is kept so that the answer letters in the rows are read in the
        // same one.
        if (!IsNumber(mark))
            script = ScriptOf(mark[0]);
        return Role::Variant;
    }
    return Role::Ignored;
}

// Where a row's parts stand.
struct Columns {
    // In these fields -1 means that the table has no such column; otherwise they hold a field's
    // index from 0.
    int number = -1;
    int game = -1;
    int cell = -1;
    int question = -1;
    int answer = -1;
    int topic = -1;
    int picture = -1;
    int sound = -1;
    // The variants in column order, the right one's own column among them.
    QList<int> variants;
    int rightText = -1;
    QList<int> ignored;
    LetterScript script = LetterScript::Unknown;

    // One of the two alone does not place a row, and the rows then fill the slots in order.
    bool Placed() const { return game >= 0 && cell >= 0; }
    // How many fields a row must have. Topic, picture and sound are left out, so a row that ends
    // before them is still read: a question at 0, variants at 1 to 3 and the answer at 4 need 5
    // fields.
    int Needed() const {
        int last = std::max({number, game, cell, question, answer});
        for (const int column : variants)
            last = std::max(last, column);
        return last + 1;
    }
    // Spells out the expected columns for the fault about a short row, such as «вопрос, три
    // варианта, правильный».
    QString Names() const {
        QStringList names;
        if (Placed())
            names << QStringLiteral("гейм") << QStringLiteral("клетка");
        if (number >= 0)
            names << QStringLiteral("№");
        names << QStringLiteral("вопрос");
        names << (variants.size() == 3 ? QStringLiteral("три варианта")
                                       : Counted(static_cast<int>(variants.size()), "вариант",
                                                 "варианта", "вариантов"));
        if (answer >= 0)
            names << QStringLiteral("правильный");
        return names.join(QStringLiteral(", "));
    }
};

// A column that the table lacks (-1) or that the row does not reach reads as an empty text, so
// callers need no checks of their own.
QString Field(const CsvRow& row, int column) {
    return column >= 0 && column < row.fields.size() ? row.fields[column] : QString();
}

// Looser than a real cell name: it helps to recognise the layout, and ReadPlacedRow checks the
// letter itself.
bool IsCellLetter(const QString& text) {
    const QString letter = text.trimmed();
    return letter.size() == 1 && ScriptOf(letter[0]) != LetterScript::Unknown;
}

class CsvReader {
public:
    explicit CsvReader(QuizBuilder& builder) : m_builder(builder) {}

    void Read(const QString& text) {
        const QChar separator = FindSeparator(text);
        const CsvSplit split = SplitCsv(text, separator);
        for (const CsvFault& fault : split.faults)
            m_builder.Fault(fault.line, fault.message, fault.row);
        QList<CsvRow> rows = split.rows;
        // Without this, blank rows at the end would each take a slot.
        while (!rows.isEmpty() && rows.last().IsEmpty())
            rows.removeLast();
        qsizetype first = 0;
        // Empty rows at the top are passed over and take no slots, unlike those between questions.
        while (first < rows.size() && rows[first].IsEmpty())
            ++first;
        const QString shown = separator == QLatin1Char('\t')
                                  ? QStringLiteral("табуляция")
                                  : QStringLiteral("«%1»").arg(separator);
        // Counts from first as it stands at the call, before it moves past a header.
        const auto reading = [&](const QString& header) {
            m_builder.SetReading(QStringLiteral("читаю как CSV: разделитель %1, %2, %3")
                                     .arg(shown, header,
                                          Counted(static_cast<int>(rows.size() - first), "строка",
                                                  "строки", "строк")));
        };
        if (first == rows.size()) {
            reading(QStringLiteral("без заголовка"));
            return;
        }

        // At first the rows below the first one are the data, to be judged against its names. If
        // it names no question it may be a question itself, and is put back in front.
        QList<CsvRow> data;
        for (qsizetype i = first + 1; i < rows.size(); ++i)
            data.append(rows[i]);
        bool header = ColumnsByName(rows[first], data);
        if (header) {
            reading(QStringLiteral("столбцы по заголовку"));
            ++first;
        } else {
            data.prepend(rows[first]);
            header = ColumnsByPlace(data);
            reading(header ? QStringLiteral("первая строка — заголовок")
                           : QStringLiteral("без заголовка"));
            if (header) {
                // This header was inferred from the rows below it and not from known names, so the
                // user is told which row was not read as a question.
                m_builder.Warn(rows[first].line, QStringLiteral("строка принята за заголовок"),
                               rows[first].number);
                ++first;
            }
        }
        if (!m_columns.ignored.isEmpty()) {
            QStringList names;
            for (const int column : m_columns.ignored) {
                // first has moved past the header by now, so the row before it holds the names.
                // Without a header, or where the name is blank, the column's number from 1 is
                // shown.
                const QString name = header ? Field(rows[first - 1], column).trimmed() : QString();
                names.append(name.isEmpty() ? QString::number(column + 1)
                                            : QStringLiteral("«%1»").arg(name));
            }
            m_builder.Warn(0, (names.size() == 1 ? QStringLiteral("столбец %1 не прочитан: в нём "
                                                                  "не вопрос, не вариант и не "
                                                                  "ответ")
                                                 : QStringLiteral("столбцы %1 не прочитаны: в них "
                                                                  "не вопрос, не вариант и не "
                                                                  "ответ"))
                                  .arg(names.join(QStringLiteral(", "))));
        }
        // Possible only after a header with names: finding columns by place gives a question and
        // at least three variants. So there is a header row at first - 1.
        if (m_columns.question < 0 || m_columns.variants.isEmpty()) {
            m_builder.Fault(rows[first - 1].line,
                            QStringLiteral("в заголовке нет столбцов вопроса и вариантов"));
            return;
        }
        if (first == rows.size())
            return; // a header alone
        if (m_columns.Placed())
            m_builder.PlacesByGame(rows[first].line);

        for (qsizetype i = first; i < rows.size(); ++i) {
            const CsvRow& row = rows[i];
            if (m_columns.Placed()) {
                // HasColumns tells a fault of its own, so it is asked last, after rows that are
                // empty or already faulted have dropped out. A skipped row holds up no other, as
                // each one names its own place.
                if (!row.IsEmpty() && !row.faulted && HasColumns(row))
                    ReadPlacedRow(row);
                continue;
            }
            // A row that cannot be read still takes its slot.
            const bool readable = !row.IsEmpty() && !row.faulted && HasColumns(row);
            m_builder.PlaceNext(readable ? EntryOf(row) : SourceEntry::At(row.line, row.number));
        }
    }

private:
    // Columns from the names in row; false when it is no header.
    bool ColumnsByName(const CsvRow& row, const QList<CsvRow>& data) {
        // Filled apart from m_columns, which changes only once the row has proved to be a header.
        Columns columns;
        bool rightTextTaken = false;
        for (int column = 0; column < row.fields.size(); ++column) {
            const QString key = HeaderKey(row.fields[column]);
            LetterScript script = LetterScript::Unknown;
            Role role = RoleNamed(key, script);
            if (script != LetterScript::Unknown)
                columns.script = script;
            // Stays null for the roles that may take several columns. For the others the first
            // column of that name counts, and a second is passed over.
            int* single = nullptr;
            switch (role) {
            case Role::Number:
                single = &columns.number;
                break;
            case Role::Game:
                single = &columns.game;
                break;
            case Role::Cell:
                single = &columns.cell;
                break;
            case Role::Question:
                single = &columns.question;
                break;
            case Role::Answer:
                single = &columns.answer;
                break;
            case Role::Topic:
                single = &columns.topic;
                break;
            case Role::Picture:
                single = &columns.picture;
                break;
            case Role::Sound:
                single = &columns.sound;
                break;
            case Role::Variant:
                columns.variants.append(column);
                break;
            case Role::RightText:
                if (rightTextTaken) {
                    role = Role::Ignored;
                    break;
                }
                rightTextTaken = true;
                columns.rightText = column;
                // The right variant's column is also listed among the variants: its place in that
                // list gives the number of the right answer.
                columns.variants.append(column);
                break;
            case Role::Ignored:
                break;
            }
            if (single != nullptr) {
                if (*single < 0)
                    *single = column;
                else
                    role = Role::Ignored;
            }
            // Only columns with a name and something under it are worth the warning; a blank name
            // or an empty column is passed over quietly.
            if (role == Role::Ignored && !key.isEmpty() && HasData(data, column))
                columns.ignored.append(column);
        }
        // The question's name alone decides whether the row is a header; other known names without
        // it do not.
        if (columns.question < 0)
            return false;
        // A right answer that never names a variant is the right variant's own
        // text, in its place among them.
        if (columns.answer >= 0 && columns.rightText < 0 && !columns.variants.isEmpty() &&
            AnswersAreOwnTexts(data, columns)) {
            columns.rightText = columns.answer;
            columns.variants.append(columns.answer);
            // The answer column was added last. With the answer at 1 and wrong variants at 2, 3
            // and 4 the list is 2, 3, 4, 1; sorted, the right one comes first again, as in the
            // table.
            std::sort(columns.variants.begin(), columns.variants.end());
            columns.answer = -1;
        }
        m_columns = columns;
        return true;
    }

    static bool HasData(const QList<CsvRow>& data, int column) {
        return std::any_of(data.begin(), data.end(), [&](const CsvRow& row) {
            return !Field(row, column).trimmed().isEmpty();
        });
    }

    // Takes the columns as an argument because it also serves layouts still being tried, before
    // m_columns is set.
    static QStringList VariantsOf(const CsvRow& row, const Columns& columns) {
        QStringList variants;
        for (const int column : columns.variants)
            variants.append(Field(row, column));
        return variants;
    }

    // No answer is the text of a variant, and most are texts, not numbers
    // or letters.
    static bool AnswersAreOwnTexts(const QList<CsvRow>& data, const Columns& columns) {
        int texts = 0;
        int marks = 0;
        for (const CsvRow& row : data) {
            const QString answer = Field(row, columns.answer).trimmed();
            if (row.faulted || answer.isEmpty())
                continue;
            // A number or a letter says nothing for certain, since it can be an answer's mark or a
            // short text, so it is only weighed against the texts at the end.
            if (IsAnswerMark(answer)) {
                ++marks;
                continue;
            }
            // One answer that matches a variant settles it: the column then names variants and
            // does not hold one more.
            if (MatchAnswer(answer, VariantsOf(row, columns), columns.script).right != 0)
                return false;
            ++texts;
        }
        // Under a header with no rows both counts are zero, and the answer column remains an
        // answer column.
        return texts > marks;
    }

    // Columns from where the parts of data stand; true when the first row of
    // data is no question but a header.
    bool ColumnsByPlace(const QList<CsvRow>& data) {
        // Empty and broken rows would spoil the tests below, which ask something of each row.
        QList<CsvRow> rows;
        for (const CsvRow& row : data)
            if (!row.IsEmpty() && !row.faulted)
                rows.append(row);
        CsvSplit counted;
        counted.rows = rows;
        // At least 1, also when no whole row is left to count.
        const int width = std::max(CountFields(counted).usual, 1);
        // False when no row stands at from or after it; otherwise a table of one row would pass
        // the tests that skip the first row.
        const auto all = [&](qsizetype from, auto test) {
            return rows.size() > from && std::all_of(rows.begin() + from, rows.end(), test);
        };
        Columns columns;
        int question = 0;
        const auto placed = [](const CsvRow& row) {
            return row.fields.size() >= 6 && IsNumber(row.fields[0]) && IsCellLetter(row.fields[1]);
        };
        // The second field must not be a number, or a row of bare numbers would seem to have a
        // number column.
        const auto numbered = [](const CsvRow& row) {
            return row.fields.size() >= 5 && IsNumber(row.fields[0]) && !IsNumber(row.fields[1]);
        };
        // Tried with the first row and without it, as that may be a header. The placed layout is
        // asked first: a row such as «1; А; …» would pass as numbered as well, since «А» is no
        // number.
        if (all(0, placed) || all(1, placed)) {
            columns.game = 0;
            columns.cell = 1;
            question = 2;
        } else if (all(0, numbered) || all(1, numbered)) {
            columns.number = 0;
            question = 1;
        }
        columns.question = question;
        // Tells whether a column can hold the answers, taking the columns between it and the
        // question as the variants.
        const auto answersIn = [&](int answer, qsizetype from) {
            Columns trial = columns;
            for (int column = question + 1; column < answer; ++column)
                trial.variants.append(column);
            return all(from, [&](const CsvRow& row) {
                const QString given = Field(row, answer);
                // An answer written out in full is accepted only in the last column of the usual
                // width; further left the field must be blank or a mark, or else a variant could
                // pass for the answer.
                return row.fields.size() > answer &&
                       MatchAnswer(given, VariantsOf(row, trial), LetterScript::Unknown)
                           .fault.isEmpty() &&
                       (given.trimmed().isEmpty() || IsAnswerMark(given) || answer == width - 1);
            });
        };
        int answer = -1;
        bool header = false;
        // Starts where three variants fit before the answer. With a question, three variants, «2»
        // in each row and a remark, the question is 0 and the width 6: column 4 is taken and the
        // remark at 5 is left over.
        for (int column = question + 4; column < width && answer < 0; ++column)
            if (answersIn(column, 0))
                answer = column;
        // The second pass leaves the first row out: if the column holds answers below it and no
        // mark in it, that row is a header. It runs only when no column suits all the rows.
        for (int column = question + 4; column < width && answer < 0 && rows.size() > 1; ++column)
            if (answersIn(column, 1) && !IsAnswerMark(Field(rows[0], column))) {
                answer = column;
                header = true;
            }
        // No column qualifies, so the last one is assumed, but not before three variants. Rows
        // that do not fit are then faulted one by one as they are read.
        if (answer < 0)
            answer = std::max(question + 4, width - 1);
        columns.answer = answer;
        for (int column = question + 1; column < answer; ++column)
            columns.variants.append(column);
        for (int column = answer + 1; column < width; ++column)
            if (HasData(data, column))
                columns.ignored.append(column);
        m_columns = columns;
        // The tests ran on whole rows only. If the first row of data was broken, rows[0] is a
        // later one, and calling it a header would drop the wrong row; the starting lines tell
        // them apart.
        return header && !rows.isEmpty() && rows[0].line == data[0].line;
    }

    void Fault(const CsvRow& row, const QString& message) {
        m_builder.Fault(row.line, message, row.number);
    }

    // A short row is told here: with 4 fields where 5 are needed, the message gives both numbers
    // and the expected columns. Fields beyond the needed ones are no fault.
    bool HasColumns(const CsvRow& row) {
        const int needed = m_columns.Needed();
        qsizetype used = row.fields.size();
        while (used > needed && row.fields[used - 1].trimmed().isEmpty())
            --used;
        if (used >= needed)
            return true;
        Fault(row, QStringLiteral("полей в строке: %1, а нужно %2 (%3)")
                       .arg(used)
                       .arg(needed)
                       .arg(m_columns.Names()));
        return false;
    }

    // For rows that HasColumns has passed. Topic, picture and sound may be missing even so, and
    // are then empty.
    SourceEntry EntryOf(const CsvRow& row) {
        SourceEntry entry = SourceEntry::At(row.line, row.number);
        entry.question = Field(row, m_columns.question);
        entry.topic = Field(row, m_columns.topic);
        entry.picture = Field(row, m_columns.picture);
        entry.sound = Field(row, m_columns.sound);
        for (const int column : m_columns.variants)
            entry.AddVariant(Field(row, column));
        // With variants in columns 1, 2 and 3 and the right text in column 1, the right answer is
        // 1. A blank right text sets no answer, and an answer column beside it is not read.
        if (m_columns.rightText >= 0) {
            if (!Field(row, m_columns.rightText).trimmed().isEmpty())
                entry.right = static_cast<int>(m_columns.variants.indexOf(m_columns.rightText)) + 1;
            return entry;
        }
        const AnswerMatch match =
            MatchAnswer(Field(row, m_columns.answer), entry.variants, m_columns.script);
        entry.right = match.right;
        if (!match.fault.isEmpty()) {
            // The entry is still returned, so a question with an unreadable answer keeps its slot
            // and its texts.
            Fault(row, match.fault);
            entry.rightFaulted = true;
        }
        return entry;
    }

    void ReadPlacedRow(const CsvRow& row) {
        const QString gameText = Field(row, m_columns.game).trimmed();
        const QString cellText = Field(row, m_columns.cell).trimmed();
        bool ok = false;
        const int game = gameText.toInt(&ok);
        if (!ok || game < 1 || game > kGameCount) {
            m_builder.Fault(
                row.line,
                QStringLiteral("гейм «%1»: нужен номер от 1 до %2").arg(gameText).arg(kGameCount));
            return;
        }
        // The length is tested first because the index [0] needs a character. Either case will do,
        // and the position in kCellNames is the cell's number from 0.
        const auto cell =
            cellText.size() == 1 ? QStringView(kCellNames).indexOf(cellText.toUpper()[0]) : -1;
        if (cell < 0) {
            m_builder.Fault(row.line,
                            QStringLiteral("клетка «%1»: нужна буква от А до И").arg(cellText));
            return;
        }
        // RecordOf counts records from 1 and the builder's slots start at 0.
        m_builder.Place(RecordOf(game, static_cast<int>(cell)) - 1, EntryOf(row));
    }

    QuizBuilder& m_builder;
    // Set by ColumnsByName or ColumnsByPlace; the reading of rows relies on it.
    Columns m_columns;
};

} // namespace

void ReadCsvSource(const QString& text, QuizBuilder& builder) {
    CsvReader(builder).Read(text);
}

bool LooksLikeTable(const QString& text) {
    FieldCounts counts;
    FindSeparator(text, &counts);
    // Four fields are the least, and four rows in five must have the usual width: 8 of 10 pass (40
    // against 40), 7 of 10 do not (35 against 40). Broken rows count among the ten.
    return counts.usual >= 4 && counts.usualRows * 5 >= counts.rows * 4;
}

} // namespace trimarka::bank
