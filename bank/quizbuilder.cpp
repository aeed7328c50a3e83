// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizbuilder.h"

#include "cp1251.h"
#include "picturedecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace trimarka {

namespace {

// Notes of one kind differ only in their numbers and quoted texts.
QString KindOf(const QString& message) {
    // The optional tail takes in a code point shown after a quoted character, as in «я» (U+044F),
    // so notes about different characters fall into one kind.
    static const QRegularExpression quoted(QStringLiteral("«[^»]*»( \\(U\\+[0-9A-F]+\\))?"));
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString kind = message;
    // Quoted texts go before digits: once digits became "#", "U+4E2D" would read "U+#E#D", the
    // first pattern would miss it, and each such character would make a kind of its own.
    kind.replace(quoted, QStringLiteral("«»"));
    kind.replace(digits, QStringLiteral("#"));
    return kind;
}

} // namespace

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
    constexpr int kShownOfAKind = 20;
    QStringList lines;
    // Kinds are kept in a list beside the hash because QHash has no stable order; the closing
    // count lines follow the order in which kinds first appeared.
    QStringList kinds;
    QHash<QString, int> counts;
    QHash<QString, QString> lastShown;
    for (const SourceNote& note : notes) {
        // Changes bypass the counting altogether, so they neither use up the twenty places of a
        // kind nor get folded into its count.
        if (note.change) {
            lines.append(note.ToString());
            continue;
        }
        const QString kind = KindOf(note.message);
        // This test must come before the increment below, since operator[] inserts the kind and
        // contains() would then be true for a new one.
        if (!counts.contains(kind))
            kinds.append(kind);
        // The counter keeps growing past the limit. With 46 notes of one kind, 20 are listed, the
        // count ends at 46 and the closing line reports 26.
        if (++counts[kind] <= kShownOfAKind) {
            lines.append(note.ToString());
            lastShown[kind] = note.message;
        }
    }
    for (const QString& kind : kinds)
        if (counts[kind] > kShownOfAKind)
            lines.append(QStringLiteral("… и ещё %1 таких же, как «%2»")
                             .arg(counts[kind] - kShownOfAKind)
                             .arg(lastShown[kind]));
    return lines.join(QLatin1Char('\n'));
}

QString FitWouldMend(const QList<SourceNote>& faults, bool classic) {
    // all_of is true for an empty list, so the empty case is ruled out first; otherwise an import
    // without faults would be told to use --fit.
    if (faults.isEmpty() || !std::all_of(faults.begin(), faults.end(),
                                         [](const SourceNote& fault) { return fault.fittable; }))
        return {};
    return classic ? QStringLiteral("Все ошибки исправит ключ --fit: тексты будут обрезаны до %1 "
                                    "знаков, а знаки, которых нет в windows-1251, заменены на «?»")
                         .arg(kTextCapacity)
                   : QStringLiteral("Все ошибки исправит ключ --fit: тексты будут обрезаны до "
                                    "допустимой длины");
}

QString ImportSummary(int questions, qsizetype faults, qsizetype warnings) {
    using bank::Counted;
    return QStringLiteral("%1; %2; %3")
        .arg(Counted(questions, "вопрос", "вопроса", "вопросов"),
             Counted(static_cast<int>(faults), "ошибка", "ошибки", "ошибок"),
             Counted(static_cast<int>(warnings), "предупреждение", "предупреждения",
                     "предупреждений"));
}

// The base class is initialised before the members, so NotesText reads faults while it is still
// intact, and only then is the list moved into m_faults.
QuizSourceError::QuizSourceError(QList<SourceNote> faults, QString reading, int questions)
    : std::runtime_error(NotesText(faults).toStdString()), m_faults(std::move(faults)),
      m_reading(std::move(reading)), m_questions(questions) {}

std::optional<QuizFormat> QuizFormatNamed(const QString& name) {
    if (name == QLatin1String("text"))
        return QuizFormat::Text;
    if (name == QLatin1String("csv"))
        return QuizFormat::Csv;
    if (name == QLatin1String("aiken"))
        return QuizFormat::Aiken;
    return std::nullopt;
}

// k counts records from 1, while the builder's slots count from 0; callers here pass slot + 1.
QString SlotPlace(int k) {
    return QStringLiteral("гейм %1, клетка %2")
        .arg(GameOfRecord(k))
        .arg(bank::CellLetter(CellOfRecord(k)));
}

namespace bank {

// The cell indexes kCellNames directly, so the caller must pass a valid index counted from 0.
QChar CellLetter(int cell) {
    return QChar(kCellNames[cell]);
}

// Picks the Russian plural form from the last digit, except that 11 to 14 take the "many" form: 21
// gives one, 22 gives few, 12 and 112 give many, and so does 0.
QString Counted(int n, const char* one, const char* few, const char* many) {
    const int tens = n % 100;
    const int units = n % 10;
    const char* word = many;
    if (tens < 11 || tens > 14) {
        if (units == 1)
            word = one;
        else if (units >= 2 && units <= 4)
            word = few;
    }
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(word));
}

// Splits at Windows, Unix and old Mac line ends alike. An empty text gives an empty list. Only one
// empty last line is dropped, so "a\n\n" still gives two lines, "a" and an empty one.
QStringList SplitLines(const QString& text) {
    // "\r\n" stands first in the alternation so that the pair counts as one line end; split in
    // two, it would add an empty line after each line and shift the line numbers in the notes.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A final line end does not start another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

// The place of a letter in these two strings is the index of the variant it labels. The Cyrillic
// row leaves out Ё and Й, so "И" has index 8 and "К" index 9.
const QString kLatin = QStringLiteral("ABCDEFGHIJ");
const QString kCyrillic = QStringLiteral("АБВГДЕЖЗИК");
// Letters of one alphabet that look like letters of the other.
const QString kLatinLookalikes = QStringLiteral("ABCEHKMOPTX");
// The two lookalike strings are paired by position: Latin H and Cyrillic Н share index 4. They
// must keep the same length and order, because LetterIndex takes an index found in one and reads
// the other with it.
const QString kCyrillicLookalikes = QStringLiteral("АВСЕНКМОРТХ");

} // namespace

// The index counts from 0. An unknown script gets Latin letters, and an index outside the ten
// labels gives "?" instead of reading past the string.
QString LabelLetter(int index, LetterScript script) {
    const QString& letters = script == LetterScript::Cyrillic ? kCyrillic : kLatin;
    return index >= 0 && index < letters.size() ? QString(letters[index]) : QStringLiteral("?");
}

LetterScript ScriptOf(QChar letter) {
    const QChar upper = letter.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        return LetterScript::Latin;
    // Ё lies outside the code range А to Я and is tested by itself. Letters of other Cyrillic
    // alphabets outside that range, such as І, count as Unknown.
    if ((upper >= QChar(u'А') && upper <= QChar(u'Я')) || upper == QChar(u'Ё'))
        return LetterScript::Cyrillic;
    return LetterScript::Unknown;
}

// Returns the variant index from 0 that a letter names, or -1. In a Latin-labelled question a
// Cyrillic "В" is taken as the B it looks like and gives 1; with Cyrillic labels the same letter
// gives 2.
int LetterIndex(QChar letter, LetterScript script) {
    const QChar upper = letter.toUpper();
    const LetterScript own = ScriptOf(upper);
    if (own == LetterScript::Unknown)
        return -1;
    // With no known script the letter is read in its own alphabet. A letter past the ten labels is
    // not found, and indexOf gives -1.
    if (script == LetterScript::Unknown || own == script)
        return static_cast<int>((own == LetterScript::Latin ? kLatin : kCyrillic).indexOf(upper));
    // A letter of the other alphabet stands for the one it looks like.
    const QString& from = own == LetterScript::Latin ? kLatinLookalikes : kCyrillicLookalikes;
    const QString& to = own == LetterScript::Latin ? kCyrillicLookalikes : kLatinLookalikes;
    const qsizetype at = from.indexOf(upper);
    if (at < 0)
        return -1;
    // The lookalike may itself be no label: Latin "H" turns into Cyrillic "Н", which is missing
    // from the label row, so the result is still -1.
    return static_cast<int>((script == LetterScript::Latin ? kLatin : kCyrillic).indexOf(to[at]));
}

namespace {

// "A, B, C", "А, Б, В" or "A, B, C (или А, Б, В)": the letters an answer may
// use for count variants.
QString LettersFor(int count, LetterScript script) {
    const auto listed = [&](const QString& letters) {
        QStringList list;
        // Stops at the ten letters there are, even when a question has more variants.
        for (int i = 0; i < count && i < letters.size(); ++i)
            list.append(letters[i]);
        // takeLast needs a non-empty list, so count must be at least 1. MatchAnswer ensures this
        // by returning early for a question without variants.
        const QString last = list.takeLast();
        return list.isEmpty() ? last
                              : list.join(QStringLiteral(", ")) + QStringLiteral(" или ") + last;
    };
    if (script == LetterScript::Latin)
        return listed(kLatin);
    if (script == LetterScript::Cyrillic)
        return listed(kCyrillic);
    return QStringLiteral("%1 (или %2)").arg(listed(kLatin), listed(kCyrillic));
}

QString NumbersFor(int count) {
    if (count == 3)
        return QStringLiteral("1, 2 или 3");
    return QStringLiteral("от 1 до %1").arg(count);
}

// A letter alone, or with the ")" or "." of a label.
std::optional<QChar> LoneLetter(const QString& answer) {
    // Only a two-character answer loses its mark: "B)" and "B." become "B", while "B))" stays as
    // it is and is no lone letter.
    QString text = answer;
    if (text.size() == 2 && (text[1] == QLatin1Char(')') || text[1] == QLatin1Char('.')))
        text.chop(1);
    if (text.size() != 1 || ScriptOf(text[0]) == LetterScript::Unknown)
        return std::nullopt;
    return text[0];
}

} // namespace

// Tells whether a text has the form of an answer, a number or a lone letter. It doesn't check that
// such a variant exists; a number like 99 passes here and is refused by MatchAnswer.
bool IsAnswerMark(const QString& answer) {
    const QString text = answer.trimmed();
    bool number = false;
    text.toInt(&number);
    return number || LoneLetter(text).has_value();
}

// Tries the readings in a fixed order: several answers, number, letter, then the variant's text.
// An earlier reading wins, so with the variants 10, 20, 30 the answer "20" is taken as a number
// out of range and not as the text of the second one. A found variant counts from 1; 0 comes with
// a message.
AnswerMatch MatchAnswer(const QString& given, const QStringList& variants, LetterScript script) {
    const QString answer = given.trimmed();
    const int count = static_cast<int>(variants.size());
    // An empty answer is not an error of matching; Place later warns that the question has no
    // right variant.
    if (answer.isEmpty())
        return {};
    if (count == 0)
        return {0, QStringLiteral("ответ «%1», а вариантов у вопроса нет").arg(answer)};
    // Matches single characters parted by commas, semicolons or slashes, such as "1,3" or "А / Б".
    // Unicode properties are needed for \w to take Cyrillic letters. Longer items such as "10, 12"
    // don't match and go on to the text comparison.
    static const QRegularExpression several(QStringLiteral("^\\w\\s*([,;/]\\s*\\w\\s*)+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (several.match(answer).hasMatch())
        return {0, QStringLiteral("ответ «%1» называет несколько вариантов, а правильный бывает "
                                  "только один")
                       .arg(answer)};
    bool isNumber = false;
    const int number = answer.toInt(&isNumber);
    if (isNumber) {
        if (number >= 1 && number <= count)
            return {number, {}};
        return {0, QStringLiteral("правильный вариант «%1»: нужен номер %2")
                       .arg(answer, NumbersFor(count))};
    }
    if (const auto letter = LoneLetter(answer)) {
        const int index = LetterIndex(*letter, script);
        // With three variants and no known script, a typed Cyrillic "С" is no Cyrillic label but
        // looks like Latin C, so it gives variant 3. "В" could be variant 2 (Latin B) or 3
        // (Cyrillic В) and is refused. "А" is first in both alphabets and passes on to the plain
        // index test below.
        if (script == LetterScript::Unknown && ScriptOf(*letter) == LetterScript::Cyrillic) {
            // Typed as Cyrillic, it may stand for the Latin letter it looks like.
            const int latin = LetterIndex(*letter, LetterScript::Latin);
            if (latin >= 0 && latin < count && index >= 0 && index < count && latin != index)
                return {0, QStringLiteral("ответ «%1» может значить и вариант %2 (латинская %3), "
                                          "и вариант %4 (русская %1): напишите номер")
                               .arg(answer)
                               .arg(latin + 1)
                               .arg(kLatin[latin])
                               .arg(index + 1)};
            if ((index < 0 || index >= count) && latin >= 0 && latin < count)
                return {latin + 1, {}};
        }
        if (index >= 0 && index < count)
            return {index + 1, {}};
        // A lone letter ends here and does not reach the text comparison, even if a variant
        // consists of that one letter.
        return {
            0, QStringLiteral("ответ «%1»: нужна буква %2").arg(answer, LettersFor(count, script))};
    }
    int found = 0;
    for (int i = 0; i < count; ++i) {
        if (variants[i].trimmed().compare(answer, Qt::CaseInsensitive) != 0)
            continue;
        // The loop goes on after a match just to find a second equal variant; choosing the first
        // of two would hide that the answer is ambiguous.
        if (found != 0)
            return {0, QStringLiteral("ответ «%1» совпадает с несколькими вариантами").arg(answer)};
        found = i + 1;
    }
    if (found != 0)
        return {found, {}};
    return {0, QStringLiteral("ответ «%1» не совпадает ни с одним вариантом").arg(answer)};
}

namespace {

// A spreadsheet cell may hold line breaks and a text field tabs; the game
// shows each text on one line.
QString Normalized(QString text) {
    // The spaces around a line break go with it, so "one \r\n\r\n two" becomes "one two" with a
    // single space.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    text.replace(lineBreaks, QStringLiteral(" "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Trimming comes last because a break or tab at either end has just become a space.
    return text.trimmed();
}

// Fields are numbered as in Place: 0 is the question, 1 to 3 are the variants.
QString FieldName(int field) {
    return field == 0 ? QStringLiteral("вопрос") : QStringLiteral("вариант %1").arg(field);
}

QString InFieldName(int field) {
    return field == 0 ? QStringLiteral("в вопросе") : QStringLiteral("в варианте %1").arg(field);
}

QString CodePoint(char32_t c) {
    // Pads to at least four hex digits, so a soft hyphen shows as U+00AD; characters above U+FFFF
    // show more digits.
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Covers the control characters below the space, DEL and the block from 0x80 to 0x9F. Tabs and
// line breaks are in the range too, but Normalized has already turned them into spaces in the
// texts checked here.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A lone "?" from the conversion means that the character has no place in windows-1251, so a real
// question mark is let through before that test. Characters above U+FFFF don't fit one QChar and
// are refused first.
bool InWindows1251(char32_t c) {
    if (c > 0xFFFF)
        return false;
    const QString one(QChar(static_cast<char16_t>(c)));
    return c == U'?' || ToWindows1251(one) != "?";
}

// "1, 4–6, 9".
QString Ranges(const QList<int>& numbers) {
    QStringList parts;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype j = i;
        // Extends a run while the next number is one higher, so the numbers must come in ascending
        // order. 1, 4, 5, 6, 9 gives the runs 1, 4–6 and 9.
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        parts.append(j == i ? QString::number(numbers[i])
                            : QStringLiteral("%1–%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QuizBuilder::QuizBuilder(QString fileName, const ImportOptions& options)
    : m_fileName(std::move(fileName)), m_options(options) {}

// Faults are collected, not thrown, so that one import reports as many as it can find. Finish
// throws them together.
void QuizBuilder::Fault(int line, const QString& message, int row) {
    m_faults.append({m_fileName, line, message, row});
}

void QuizBuilder::Warn(int line, const QString& message, int row) {
    m_quiz.warnings.append({m_fileName, line, message, row});
}

void QuizBuilder::Change(int line, const QString& message, int row) {
    // The last value sets SourceNote::change, which keeps NotesText from folding this note into a
    // count.
    m_quiz.warnings.append({m_fileName, line, message, row, true});
}

// Switches to placing by game, where counting questions from a later one has no meaning. The flag
// is set after the test, so a source that calls this for each of its games gets the fault once.
void QuizBuilder::PlacesByGame(int line) {
    if (!m_byGame && m_options.from > 1)
        Fault(line, QStringLiteral("здесь вопросы разложены по геймам, и начать с вопроса %1 "
                                   "нельзя")
                        .arg(m_options.from));
    m_byGame = true;
}

// Checks one normalized text and returns what to store. When it records a fault it returns the
// text unaltered, which does no harm because Finish then throws and the quiz is not returned.
QString QuizBuilder::Fitted(const SourceEntry& entry, int slot, int field, const QString& text) {
    const int line = field > 0 && entry.variantLines.value(field - 1) != 0
                         ? entry.variantLines.value(field - 1)
                         : entry.line;
    const auto fittable = [&](const QString& message) {
        m_faults.append({m_fileName, line, message, entry.row, false, true});
    };
    // Whole code points, not UTF-16 units, so that a character above U+FFFF counts as one and a
    // cut cannot split its surrogate pair.
    QList<uint> codePoints = text.toUcs4();
    QStringList foreign;
    for (uint& c : codePoints) {
        // A control character is a plain fault even with fit, so its presence also keeps
        // FitWouldMend from promising that --fit will help.
        if (IsControl(c)) {
            Fault(line,
                  QStringLiteral("%1 управляющий знак %2").arg(InFieldName(field), CodePoint(c)),
                  entry.row);
            return text;
        }
        // Kept whole in the extension, any alphabet is welcome.
        if (!m_options.classic || InWindows1251(c))
            continue;
        const QString shown =
            QStringLiteral("«%1» (%2)")
                .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1), CodePoint(c));
        if (!foreign.contains(shown))
            foreign.append(shown);
        // c refers into codePoints, so this changes the text being built. One character replaces
        // one, and the length measured from the original text below stays right.
        if (m_options.fit)
            c = U'?';
    }
    const QString place = SlotPlace(slot + 1);
    if (!foreign.isEmpty()) {
        if (m_options.fit)
            Change(line,
                   QStringLiteral("%1: %2 %3 заменено на «?»")
                       .arg(place, InFieldName(field), foreign.join(QStringLiteral(", "))),
                   entry.row);
        else
            fittable((foreign.size() == 1
                          ? QStringLiteral("%1 знак %2, которого нет в кодировке windows-1251")
                          : QStringLiteral("%1 знаки %2, которых нет в кодировке windows-1251"))
                         .arg(InFieldName(field), foreign.join(QStringLiteral(", "))));
    }
    const qsizetype limit = m_options.classic ? kTextCapacity : WholeTextLimit(field);
    // codePoints holds one element for each character CharacterCount counts.
    const qsizetype length = CharacterCount(text);
    if (length > limit) {
        // A foreign character does not end the check, so without fit a text can be reported both
        // for its characters and for its length in one run.
        if (!m_options.fit) {
            fittable(QStringLiteral("%1 длиннее %2 знаков на %3")
                         .arg(FieldName(field))
                         .arg(limit)
                         .arg(length - limit));
            return text;
        }
        // The cut part must be copied before the resize, which drops it from codePoints. With a
        // limit of 300 and a length of 305 it holds the last five characters.
        const QString cut = QString::fromUcs4(
            reinterpret_cast<const char32_t*>(codePoints.constData() + limit), length - limit);
        codePoints.resize(limit);
        // A text cut after a space would end with it, which no source carries.
        while (!codePoints.isEmpty() && QChar::isSpace(codePoints.last()))
            codePoints.removeLast();
        Change(line,
               QStringLiteral("%1: %2 обрезан до %3 знаков, отрезано «%4»")
                   .arg(place, FieldName(field))
                   .arg(limit)
                   .arg(cut),
               entry.row);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()),
                             codePoints.size());
}

// Returns the title to store, or an empty one after a fault. The windows-1251 test is absent
// because both callers leave before this point in classic mode.
QString QuizBuilder::FittedTitle(int line, int row, const QString& given) {
    QString title = Normalized(given);
    for (const QChar c : title)
        if (IsControl(c.unicode())) {
            Fault(
                line,
                QStringLiteral("в названии гейма управляющий знак %1").arg(CodePoint(c.unicode())),
                row);
            return {};
        }
    const qsizetype length = CharacterCount(title);
    if (length <= kTitleLimit)
        return title;
    if (!m_options.fit) {
        m_faults.append({m_fileName, line,
                         QStringLiteral("название гейма длиннее %1 знаков на %2")
                             .arg(kTitleLimit)
                             .arg(length - kTitleLimit),
                         row, false, true});
        return {};
    }
    const QList<uint> codePoints = title.toUcs4();
    // Trimmed after the cut, since the cut may fall right behind a space.
    QString kept =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), kTitleLimit)
            .trimmed();
    Change(line,
           QStringLiteral("название гейма обрезано до %1 знаков, отрезано «%2»")
               .arg(kTitleLimit)
               .arg(QString::fromUcs4(
                   reinterpret_cast<const char32_t*>(codePoints.constData() + kTitleLimit),
                   codePoints.size() - kTitleLimit)),
           row);
    return kept;
}

void QuizBuilder::SetTitle(int game, const QString& given, int line) {
    const QString title = Normalized(given);
    // "== Гейм 2" is what an export of a game without a title writes.
    if (title.isEmpty() ||
        title.compare(QStringLiteral("Гейм %1").arg(game), Qt::CaseInsensitive) == 0)
        return;
    // Marked before the classic test and before the length check, so TitlesFromTopics passes this
    // game over and a title left out is not counted twice. A default name returned above without a
    // mark, so topics may still name that game.
    m_titled[static_cast<std::size_t>(game - 1)] = true;
    if (m_options.classic) {
        ++m_titlesLeftOut;
        return;
    }
    m_quiz.titles[static_cast<std::size_t>(game - 1)] = FittedTitle(line, 0, title);
}

// Writes error only when the path can't be used and leaves it alone otherwise, so the caller must
// pass an empty string to tell success from failure.
QString QuizBuilder::FileNamed(const QString& path, QString& error) const {
    // QDir::filePath returns an absolute path as it is; only relative ones start from the folder.
    const QFileInfo file(m_options.folder.isEmpty() ? path : QDir(m_options.folder).filePath(path));
    if (!file.exists())
        error = QStringLiteral("файл не найден");
    else if (file.isDir())
        error = QStringLiteral("это папка, а не файл");
    return file.filePath();
}

// In classic mode a named file is counted and an empty path returned, so the caller stops before
// touching the disk and a missing file is no fault there. Finish reports the count.
QString QuizBuilder::PathToTake(const QString& given, int& leftOut) {
    const QString path = given.trimmed();
    if (path.isEmpty() || !m_options.classic)
        return path;
    ++leftOut;
    return {};
}

void QuizBuilder::TakePicture(const SourceEntry& entry, int slot) {
    const QString path = PathToTake(entry.picture, m_picturesLeftOut);
    if (path.isEmpty())
        return;
    FittedPicture fitted;
    // A reader given in the options gets the path as the source wrote it, not joined to the
    // folder. Otherwise FileNamed resolves it, and a failure there skips the reading and leaves
    // its message in fitted.error.
    if (m_options.picture)
        fitted = m_options.picture(path);
    else if (const QString file = FileNamed(path, fitted.error); fitted.error.isEmpty())
        fitted = FitPictureFile(file);
    // Empty bytes without an error are refused as well; stored, they would look like a slot that
    // has no picture.
    if (!fitted.error.isEmpty() || fitted.bytes.isEmpty()) {
        Fault(entry.line,
              QStringLiteral("картинка «%1»: %2")
                  .arg(path, fitted.error.isEmpty() ? QStringLiteral("картинка не читается")
                                                    : fitted.error),
              entry.row);
        return;
    }
    if (fitted.reencoded)
        Warn(entry.line,
             QStringLiteral("картинка «%1» уменьшена до %2 точек по большей стороне")
                 .arg(path)
                 .arg(kPicturePixelLimit),
             entry.row);
    m_quiz.extras[static_cast<std::size_t>(slot)].picture = fitted.bytes;
}

void QuizBuilder::TakeSound(const SourceEntry& entry, int slot) {
    const QString path = PathToTake(entry.sound, m_soundsLeftOut);
    if (path.isEmpty())
        return;
    SoundFile sound;
    if (m_options.sound)
        sound = m_options.sound(path);
    else if (const QString file = FileNamed(path, sound.probe.error); sound.probe.error.isEmpty())
        sound = ReadSoundFile(file);
    // As with pictures, an accepted probe with no bytes is still a fault and gets a general
    // message, because the probe has none to give.
    if (!sound.probe.Accepted() || sound.bytes.isEmpty()) {
        Fault(entry.line,
              QStringLiteral("звук «%1»: %2")
                  .arg(path, sound.probe.Accepted() ? QStringLiteral("звук не читается")
                                                    : sound.probe.error),
              entry.row);
        return;
    }
    RichSlot& rich = m_quiz.extras[static_cast<std::size_t>(slot)];
    rich.sound = sound.bytes;
    rich.soundLengthMs = sound.probe.lengthMs;
}

// Gives a game its title from the topic column when its rows agree. A title set by SetTitle wins,
// rows with different topics give a warning and no title, and a topic that only repeats the
// default name is ignored.
void QuizBuilder::TitlesFromTopics() {
    for (int game = 1; game <= kGameCount; ++game) {
        const auto i = static_cast<std::size_t>(game - 1);
        if (m_titled[i] || m_topics[i].isEmpty())
            continue;
        QStringList differing;
        for (const auto& [topic, line] : m_topics[i])
            if (!differing.contains(topic))
                differing.append(topic);
        // Notes about a title point to the first row of the game that has a topic.
        const int line = m_topics[i].first().second;
        // As for "== Гейм 2": the name a game has without a title.
        if (differing.size() == 1 && differing.first().compare(QStringLiteral("Гейм %1").arg(game),
                                                               Qt::CaseInsensitive) == 0)
            continue;
        if (differing.size() > 1) {
            for (QString& topic : differing)
                topic = QStringLiteral("«%1»").arg(topic);
            Warn(line, QStringLiteral("гейм %1: у строк разные темы (%2), название гейма не задано")
                           .arg(game)
                           .arg(differing.join(QStringLiteral(", "))));
            continue;
        }
        if (m_options.classic) {
            ++m_titlesLeftOut;
            continue;
        }
        m_quiz.titles[i] = FittedTitle(line, 0, differing.first());
    }
}

void QuizBuilder::Place(int slot, const SourceEntry& given) {
    // Counted before the duplicate test, so a question refused for its place still counts in the
    // total that Finish reports.
    ++m_met;
    auto& placedAt = m_lines[static_cast<std::size_t>(slot)];
    // Source lines count from 1, so 0 in m_lines means the slot is still free. The first entry
    // keeps the slot; a second one is a fault that names the line of the first.
    if (placedAt != 0) {
        Fault(given.line,
              QStringLiteral("%1 уже задана в строке %2").arg(SlotPlace(slot + 1)).arg(placedAt),
              given.row);
        return;
    }
    placedAt = given.line;
    ++m_quiz.entries;

    SourceEntry entry = given;
    entry.question = Normalized(entry.question);
    for (QString& text : entry.variants)
        text = Normalized(text);
    // Drops empty variants from the end, as a row with unused columns gives them, so that they
    // don't count as left out. An empty one named as right stays, to be faulted below and not
    // lost.
    while (entry.variants.size() > 3 && entry.variants.last().isEmpty() &&
           entry.right != entry.variants.size()) {
        entry.variants.removeLast();
        entry.variantLines.removeLast();
    }
    if (entry.variants.size() > 3) {
        // The right variant and the first two others, in their order.
        SourceEntry kept = entry;
        kept.variants.clear();
        kept.variantLines.clear();
        kept.right = 0;
        // Without a right variant the first three are kept; with one, two places go to the others.
        // Five variants with the fifth right keep 1, 2 and 5, and the right number becomes 3.
        const int wrongKept = entry.right == 0 ? 3 : 2;
        int wrong = 0;
        for (qsizetype i = 0; i < entry.variants.size(); ++i) {
            const bool right = entry.right == i + 1;
            if (!right) {
                // Skips and does not stop, because the right variant may come later in the list.
                if (wrong == wrongKept)
                    continue;
                ++wrong;
            }
            kept.AddVariant(entry.variants[i], entry.variantLines[i]);
            if (right)
                kept.right = static_cast<int>(kept.variants.size());
        }
        entry = kept;
        m_trimmed.append(m_met);
    }
    while (entry.variants.size() < 3) {
        entry.variants.append(QString());
        entry.variantLines.append(0);
    }
    const auto textLine = [&](int field) {
        const int line = entry.variantLines[field - 1];
        return line != 0 ? line : entry.line;
    };
    // Tested before the return for empty slots, so an empty cell with a right answer is a fault
    // too. The flag also keeps the loop below from reporting the same variant a second time as
    // missing.
    const bool namesEmpty =
        entry.right >= 1 && entry.right <= 3 && entry.variants[entry.right - 1].isEmpty();
    if (namesEmpty)
        Fault(entry.line,
              QStringLiteral("правильным назван вариант %1, а он пуст").arg(entry.right),
              entry.row);
    std::array<QString, 4> texts = {entry.question, entry.variants[0], entry.variants[1],
                                    entry.variants[2]};
    // Recorded before the return for empty slots, so the topic of an empty row also counts when
    // the rows of a game are compared.
    if (const QString topic = Normalized(entry.topic); !topic.isEmpty())
        m_topics[static_cast<std::size_t>(GameOfRecord(slot + 1) - 1)].append({topic, entry.line});
    if (std::all_of(texts.begin(), texts.end(),
                    [](const QString& text) { return text.isEmpty(); })) {
        if (!entry.picture.trimmed().isEmpty())
            Fault(entry.line, QStringLiteral("картинка у пустой клетки"), entry.row);
        if (!entry.sound.trimmed().isEmpty())
            Fault(entry.line, QStringLiteral("звук у пустой клетки"), entry.row);
        return; // an empty slot: the record stays all zeros
    }

    if (texts[0].isEmpty())
        Fault(entry.line, QStringLiteral("нет текста вопроса"), entry.row);
    for (int field = 0; field < 4; ++field) {
        QString& text = texts[static_cast<std::size_t>(field)];
        // Empty texts don't go through Fitted. A missing variant gets its fault here, while a
        // missing question already had its own above.
        if (!text.isEmpty())
            text = Fitted(entry, slot, field, text);
        else if (field > 0 && !(namesEmpty && field == entry.right))
            Fault(textLine(field), QStringLiteral("нет варианта %1").arg(field), entry.row);
    }
    // rightFaulted means that the answer was already reported as faulty, so a warning that there
    // is none would only repeat it.
    if (entry.right == 0 && !entry.rightFaulted)
        Warn(entry.line, QStringLiteral("нет правильного варианта"), entry.row);

    TQuestionRecord& record = m_quiz.records[static_cast<std::size_t>(slot)];
    FitSlotTexts(texts, record, m_quiz.extras[static_cast<std::size_t>(slot)]);
    StoreRightVariant(record, entry.right);
    TakePicture(entry, slot);
    TakeSound(entry, slot);
}

void QuizBuilder::PlaceNext(const SourceEntry& entry) {
    // m_met + m_leftOut + 1 is the number of this question in the source. With from = 11 the first
    // ten are counted as left out and take no slot.
    if (!m_byGame && m_met + m_leftOut + 1 < m_options.from) {
        ++m_leftOut;
        return;
    }
    if (m_next < kRecordCount) {
        Place(m_next++, entry);
        return;
    }
    if (m_byGame) {
        ++m_met;
        return;
    }
    // Questions after the last slot are only counted, so that Finish can say how many the source
    // has and where to go on from.
    ++m_leftOut;
}

// Ends the import: throws all faults, or adds the summary warnings and returns the quiz. Call it
// once, after the last entry is placed; a second call would append the summary warnings again.
ImportedQuiz QuizBuilder::Finish(QuizFormat format) {
    const auto byLine = [](const SourceNote& a, const SourceNote& b) { return a.line < b.line; };
    // Limited by the total, since a source may end before the question that from asks for.
    const int skipped = m_byGame ? 0 : std::min(m_options.from - 1, m_met + m_leftOut);
    const int total = m_met + m_leftOut;
    // Reported only when there is no other fault, because a source whose entries were refused
    // already has its reasons listed.
    if (m_faults.isEmpty() && m_quiz.entries == 0)
        Fault(0, m_options.from > 1 && total > 0
                     ? QStringLiteral("в файле %1, а взять их нужно с %2-го")
                           .arg(Counted(total, "вопрос", "вопроса", "вопросов"))
                           .arg(m_options.from)
                     : QStringLiteral("в файле нет ни одного вопроса"));
    // Must run before the fault test below, since a topic used as a title can itself be faulty.
    TitlesFromTopics();
    if (!m_faults.isEmpty()) {
        std::stable_sort(m_faults.begin(), m_faults.end(), byLine);
        throw QuizSourceError(m_faults, m_quiz.reading, total);
    }
    m_quiz.questions = total;
    // What was left out after the last question taken. With 80 questions and from = 11, 10 are
    // skipped and 63 taken, which leaves 7; the warning names questions 11–73 and offers --from
    // 74.
    const int after = total - skipped - m_met;
    if (skipped > 0 || after > 0) {
        QString taken = QStringLiteral("взяты вопросы %1–%2 из %3")
                            .arg(skipped + 1)
                            .arg(skipped + m_met)
                            .arg(total);
        if (after > 0)
            taken += QStringLiteral("; остальные — с ключом --from %1").arg(skipped + m_met + 1);
        Warn(0, taken);
    }
    // The word stands in the genitive after «у», so the forms for "few" and "many" are the same
    // here.
    if (!m_trimmed.isEmpty())
        Warn(0, QStringLiteral("больше трёх вариантов у %1 (%2): оставлены правильный и два первых "
                               "неверных")
                    .arg(Counted(static_cast<int>(m_trimmed.size()), "вопроса", "вопросов",
                                 "вопросов"),
                         QStringLiteral("№ ") + Ranges(m_trimmed)));
    if (m_picturesLeftOut > 0)
        Warn(0, QStringLiteral("картинки не записаны (%1): с ключом --classic файл вопросов "
                               "хранит только тексты")
                    .arg(Counted(m_picturesLeftOut, "картинка", "картинки", "картинок")));
    if (m_soundsLeftOut > 0)
        Warn(0, QStringLiteral("звуки не записаны (%1): с ключом --classic файл вопросов "
                               "хранит только тексты")
                    .arg(Counted(m_soundsLeftOut, "звук", "звука", "звуков")));
    if (m_titlesLeftOut > 0)
        Warn(0, QStringLiteral("названия геймов не записаны (%1): с ключом --classic файл "
                               "вопросов хранит только тексты")
                    .arg(m_titlesLeftOut));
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
