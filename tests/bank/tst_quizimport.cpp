// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Sources in the three formats and the records, or the faults with their lines,
// each must give; every source that imports also exports and imports back to
// the same records.

#include "banktestkit.h"
#include "cp1251.h"
#include "cuefiles.h"
#include "quizbank.h"
#include "soundbytes.h"
#include "specialfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;
using namespace trimarka::test;

namespace {

const QString kAllButOne = QStringLiteral("0: задано клеток: 62 из 63, остальные пусты");

// For a source whose first question has more than three variants and no other has. The right
// variant and the first two wrong ones stay in their order, so the right one's number may change.
const QString kTrimmedOne =
    QStringLiteral("0: больше трёх вариантов у 1 вопроса (№ 1): оставлены правильный и два первых "
                   "неверных");

// The count is of slots the source gives, and an empty slot between questions is one of them: two
// questions with a lone "?" between them are 3 of 63.
QString FewerThanAll(int given) {
    return QStringLiteral("0: задано клеток: %1 из 63, остальные пусты").arg(given);
}

// Ends at the first zero byte, as it takes a C string. The row about zero bytes therefore appends
// its zero separately.
QByteArray Utf8(const char* text) {
    return QByteArray(text);
}

// Counts repeats and not bytes: "Я" 70 times is 70 characters but 140 bytes in UTF-8, and the
// limits under test count characters.
QByteArray Repeated(const char* text, int times) {
    return QByteArray(text).repeated(times);
}

// Writes the byte-order mark FF FE and then each unit with its low byte first, so «В», U+0412,
// becomes 12 04.
QByteArray Utf16Le(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Gives the same questions as GeneratedSlots, so the rows can expect its lines. The answer letter
// is 'A' + k % 3: question 1 has B, which is variant 2, and question 3 has A.
QByteArray AikenQuestions(int count) {
    QByteArray text;
    for (int k = 1; k <= count; ++k)
        text += QStringLiteral("Вопрос номер %1?\nA) первый %1\nB) второй %1\nC) третий %1\n"
                               "ANSWER: %2\n\n")
                    .arg(k)
                    .arg(QChar(u'A' + k % 3))
                    .toUtf8();
    return text;
}

// The quiz an import of the given slots gives: "k: question | v1 | v2 | v3 |
// right" with whole texts, the records holding their fitted form; titles as
// "game: title"; pictures as "k: name", the picture being the name's bytes.
RichQuiz RichOf(const QStringList& slotLines, const QStringList& titleLines,
                const QStringList& pictureLines = {}) {
    RichQuiz quiz;
    for (const QString& line : slotLines) {
        // Splits at the first ": " only, so a question may hold a colon of its own. The slot
        // counts from 1 in the line and from 0 in the arrays.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const int slot = line.left(colon).toInt() - 1;
        // Needs all five parts, because they are indexed below without a check.
        const QStringList parts = line.mid(colon + 2).split(QStringLiteral(" | "));
        RichSlot& rich = quiz.extras[static_cast<std::size_t>(slot)];
        rich.texts = std::array<QString, 4>{parts[0], parts[1], parts[2], parts[3]};
        // The record gets the text as FitToRecord shortens it to what a record can hold, while
        // extras keep it whole.
        for (int field = 0; field < 4; ++field)
            StoreText(quiz.records[static_cast<std::size_t>(slot)],
                      static_cast<QuestionField>(field), FitToRecord(parts[field]));
        StoreRightVariant(quiz.records[static_cast<std::size_t>(slot)], parts[4].toInt());
        // Whole texts stay only where a record cannot hold them all. An import leaves them out for
        // an ordinary slot, and the comparison of extras would fail if they were kept here.
        if (!NeedsWholeTexts(rich))
            rich.texts.reset();
    }
    // A title may hold ": " too, since everything after the first one is taken.
    for (const QString& line : titleLines)
        quiz.titles[static_cast<std::size_t>(line.section(QStringLiteral(": "), 0, 0).toInt() -
                                             1)] = line.section(QStringLiteral(": "), 1);
    for (const QString& line : pictureLines)
        quiz.extras[static_cast<std::size_t>(line.section(QStringLiteral(": "), 0, 0).toInt() - 1)]
            .picture = line.section(QStringLiteral(": "), 1).toUtf8();
    return quiz;
}

// One second of 440 Hz as libsndfile's format writes it.
QByteArray Tone(int format, int rate = 48000) {
    return EncodedSound(format, rate, 1, ToneFrames(440, rate, 1, 1));
}

// A picture loader for ParseQuiz: every name but "missing.png" is a picture
// whose bytes are its name.
FittedPicture PictureNamed(const QString& path) {
    if (path == QLatin1String("missing.png"))
        return {{}, false, QStringLiteral("файл не найден")};
    return {path.toUtf8(), false, {}};
}

} // namespace

// Most tests here are tables of a source with the records, faults and warnings it must give.
// Sources are parsed from memory, and loaders for pictures and sounds can be put in through
// ImportOptions; tests of paths and real sounds write files into a temporary folder and use
// ReadQuizSource.
class TestQuizImport : public QObject {
    Q_OBJECT

private:
    // The order of the values has to follow the addColumn calls in
    // importGivesRecordsOrFaults_data, as a row is filled by position.
    void AddRow(const char* name, const QString& fileName, const QByteArray& source,
                const QString& format, const QStringList& filled, const QStringList& faults,
                const QStringList& warnings = {}, bool classic = false) {
        QTest::newRow(name) << fileName << source << format << filled << faults << warnings
                            << classic;
    }

    // No format is passed, so the name quiz.txt and the content decide. Aiken and the numbered
    // lists go through here too, and are told apart from the readable format by their lines alone.
    void AddText(const char* name, const QByteArray& source, const QStringList& filled,
                 const QStringList& faults, const QStringList& warnings = {},
                 bool classic = false) {
        AddRow(name, QStringLiteral("quiz.txt"), source, QString(), filled, faults, warnings,
               classic);
    }

    // The separator, the header and the meaning of the columns are all left for the import to
    // find.
    void AddCsv(const char* name, const QByteArray& source, const QStringList& filled,
                const QStringList& faults, const QStringList& warnings = {}, bool classic = false) {
        AddRow(name, QStringLiteral("quiz.csv"), source, QString(), filled, faults, warnings,
               classic);
    }

private slots:
    // A row with faults must import nothing, so its filled slots and warnings stay empty and are
    // not looked at. In the other rows the warnings must match in full and in order, and slots
    // that are not listed must be empty.
    void importGivesRecordsOrFaults_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("format"); // empty: found from the name and content
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("warnings");
        // Imported with --classic: the records alone, no extension.
        QTest::addColumn<bool>("classic");

        // The readable text format.
        AddText("text: questions fill the filled in order; a lone ? is an empty slot",
                Utf8("# Викторина\n"
                     "\n"
                     "? Столица России?\n"
                     "- Казань\n"
                     "+ Москва\n"
                     "- Тула\n"
                     "?\n"
                     "?   Сколько будет 2 + 2?  \n"
                     "-  3\n"
                     "- 5\n"
                     "+ 4\n"),
                {"1: Столица России? | Казань | Москва | Тула | 2",
                 "3: Сколько будет 2 + 2? | 3 | 5 | 4 | 3"},
                {}, {FewerThanAll(3)});
        // The second "==" jumps to slot 10, the first of game 2, although game 1 has one question.
        // The count of given slots is 2, without the eight left out between them.
        AddText(
            "text: each == starts the next game",
            Utf8("== Математика\n? Два плюс два?\n+ 4\n- 5\n- 6\n"
                 "== История\n? Год крещения Руси?\n- 1242\n+ 988\n- 1812\n"),
            {"1: Два плюс два? | 4 | 5 | 6 | 1", "10: Год крещения Руси? | 1242 | 988 | 1812 | 2"},
            {}, {FewerThanAll(2)});
        // A missing right variant does not stop the import: the slot gets 0 and a warning with the
        // question's line.
        AddText("text: no right variant is a warning", Utf8("? Вопрос?\n- а\n- б\n- в\n"),
                {"1: Вопрос? | а | б | в | 0"}, {},
                {FewerThanAll(1), "1: нет правильного варианта"});
        // The limit includes its last character: 70 fit and 71 do not.
        AddText("text: a text of exactly 70 characters fits",
                "? " + Repeated("Я", 70) + "\n+ а\n- б\n- в\n",
                {"1: " + QString(70, QChar(u'Я')) + " | а | б | в | 1"}, {}, {FewerThanAll(1)});
        // 75 characters are 5 over the 70 a record holds. This is a fault only with --classic;
        // otherwise the whole text goes to the extension.
        AddText("text: too long a question for a record, by how many (--classic)",
                "? " + Repeated("Я", 75) + "\n+ а\n- б\n- в\n", {},
                {"1: вопрос длиннее 70 знаков на 5"}, {}, true);
        AddText("text: too long a variant for a record, on its own line (--classic)",
                "? Вопрос\n- а\n+ " + Repeated("ж", 71) + "\n- в\n", {},
                {"3: вариант 2 длиннее 70 знаков на 1"}, {}, true);
        // Each text gives one fault that lists its characters. The "€" in variant 1 is not among
        // them, since windows-1251 has it.
        AddText("text: a character windows-1251 cannot hold is named (--classic)",
                Utf8("? Смайлик ☺?\n+ €\n- б\n- 中文\n"), {},
                {"1: в вопросе знак «☺» (U+263A), которого нет в кодировке windows-1251",
                 "4: в варианте 3 знаки «中» (U+4E2D), «文» (U+6587), которых нет в кодировке "
                 "windows-1251"},
                {}, true);
        // A control character is refused without --classic too, as the extension does not take it
        // either.
        AddText("text: a control character", Utf8("? Вопрос\x01\n+ а\n- б\n- в\n"), {},
                {"1: в вопросе управляющий знак U+0001"});
        // A variant that is not there has no line of its own, so the fault names the question's
        // line. The next row has an empty "-" line and names that one.
        AddText("text: a missing variant", Utf8("? Вопрос\n+ а\n- б\n"), {}, {"1: нет варианта 3"});
        AddText("text: an empty variant", Utf8("? Вопрос\n+ а\n-\n- в\n"), {},
                {"3: нет варианта 2"});
        // Marked right and empty gives one fault, on the question's line. The plain "no variant 2"
        // is not added to it.
        AddText("text: the right variant is empty", Utf8("? Вопрос\n- а\n+\n- в\n"), {},
                {"1: правильным назван вариант 2, а он пуст"});
        AddText("text: a question without text", Utf8("?\n+ а\n- б\n- в\n"), {},
                {"1: нет текста вопроса"});
        // The second "+" is the one reported, on its own line; the first is taken as meant.
        AddText("text: two right variants", Utf8("? Вопрос\n+ а\n+ б\n- в\n"), {},
                {"3: второй правильный вариант («+»)"});
        // The right variant is the fourth, so «в» goes and «г» moves into third place: the answer
        // is 3 and not 4.
        AddText("text: a fourth variant is dropped, said once",
                Utf8("? Вопрос\n- а\n- б\n- в\n+ г\n"), {"1: Вопрос | а | б | г | 3"}, {},
                {kTrimmedOne, FewerThanAll(1)});
        AddText("text: a variant before any question", Utf8("- а\n? Вопрос\n+ а\n- б\n- в\n"), {},
                {"1: вариант без вопроса: перед ним нет строки «? …»"});
        AddText("text: a line of no kind", Utf8("? Вопрос\n+ а\n- б\n- в\nпросто текст\n"), {},
                {"5: строка не начинается с «==», «?», «+» или «-»"});
        AddText("text: ten questions in a game", "== Игра\n" + GeneratedText(10), {},
                {"38: в гейме 1 больше 9 вопросов"});
        AddText("text: eight games", Repeated("== Гейм\n", 8), {}, {"8: больше 7 геймов"});
        // Questions above the first "==" have already taken slots of game 1, so the heading would
        // start a game that is not empty.
        AddText("text: questions before the first game", Utf8("? Вопрос\n+ а\n- б\n- в\n== Гейм\n"),
                {}, {"5: строка «==» начинает первый гейм, но выше уже есть вопросы"});
        // A full quiz is the one case here without any warning; one question fewer brings back the
        // count of given slots.
        AddText("text: 63 questions, no warning", GeneratedText(63), GeneratedSlots(63), {});
        AddText("text: 62 questions leave slot 63 empty", GeneratedText(62), GeneratedSlots(62), {},
                {kAllButOne});
        // More than 63 questions are no fault. The first 63 are taken, and the warning names the
        // --from value that takes the next ones.
        AddText("text: 64 questions give the first 63", GeneratedText(64), GeneratedSlots(63), {},
                {"0: взяты вопросы 1–63 из 64; остальные — с ключом --from 64"});
        // The mark has to be removed before the lines are read, or the first would not start with
        // "?".
        AddText("text: a byte-order mark", "\xEF\xBB\xBF" + Utf8("? Вопрос\n+ а\n- б\n- в\n"),
                {"1: Вопрос | а | б | в | 1"}, {}, {FewerThanAll(1)});
        // There is no mark, and these bytes are not valid UTF-8, so the text is read as
        // windows-1251.
        AddText("text: windows-1251", ToWindows1251(QStringLiteral("? Ёлка?\n- а\n- б\n+ в\n")),
                {"1: Ёлка? | а | б | в | 3"}, {}, {FewerThanAll(1)});

        // CSV and TSV.
        AddCsv("csv: a Russian spreadsheet: semicolons, header, quotes, a line break in a field",
               "\xEF\xBB\xBF" + Utf8("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\r\n"
                                     "\"Кто написал \"\"Войну и мир\"\"?\";Толстой;Чехов;\"Гоголь; "
                                     "Пушкин\";1\r\n"
                                     "\"Сколько будет\r\n2 * 2?\";3;4;5;2\r\n"
                                     "Столица Франции?;Лион;Ницца;Париж;3\r\n"),
               {"1: Кто написал \"Войну и мир\"? | Толстой | Чехов | Гоголь; Пушкин | 1",
                "2: Сколько будет 2 * 2? | 3 | 4 | 5 | 2",
                "3: Столица Франции? | Лион | Ницца | "
                "Париж | 3"},
               {}, {FewerThanAll(3)});
        AddCsv("csv: a fault after a line break in a field names its own line",
               Utf8("\"Сколько будет\n2 * 2?\";3;4;5;2\nСтолица?;Лион;Ницца;Париж;7\n"), {},
               {"3 (2): правильный вариант «7»: нужен номер 1, 2 или 3"});
        // The comma inside quotes belongs to the question and does not count as a separator.
        AddCsv("csv: commas and no header",
               Utf8("Первый?,а,б,в,1\n\"Второй, с запятой?\",а,б,в,2\n"),
               {"1: Первый? | а | б | в | 1", "2: Второй, с запятой? | а | б | в | 2"}, {},
               {FewerThanAll(2)});
        // The name says .csv, yet the separator is found from the content.
        AddCsv("csv: tabs", Utf8("Первый?\tа\tб\tв\t3\n"), {"1: Первый? | а | б | в | 3"}, {},
               {FewerThanAll(1)});
        AddCsv("csv: empty fields after the last column are ignored", Utf8("Первый?;а;б;в;3;;\n"),
               {"1: Первый? | а | б | в | 3"}, {}, {FewerThanAll(1)});
        // The slot is (game - 1) * 9 + cell: 7;И is 54 + 9 = 63 and 2;Б is 9 + 2 = 11. The order
        // of the rows does not matter, and a small «а» is taken for «А».
        AddCsv("csv: game and cell place rows anywhere",
               Utf8("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\n"
                    "7;И;Последний?;а;б;в;1\n"
                    "1;а;Первый?;а;б;в;2\n"
                    "2;Б;Средний?;а;б;в;3\n"),
               {"63: Последний? | а | б | в | 1", "1: Первый? | а | б | в | 2",
                "11: Средний? | а | б | в | 3"},
               {}, {FewerThanAll(3)});
        // Without a header the first two columns are known by their content, a number and a
        // letter: 3;В is 18 + 3 = 21.
        AddCsv("csv: game and cell without a header", Utf8("3;В;Вопрос?;а;б;в;1\n"),
               {"21: Вопрос? | а | б | в | 1"}, {}, {FewerThanAll(1)});
        // The fault stands on the second of the two rows and names the line of the first, so both
        // can be found.
        AddCsv("csv: a game and cell given twice",
               Utf8("1;А;Первый?;а;б;в;1\n1;Б;Второй?;а;б;в;1\n1;А;Третий?;а;б;в;1\n"), {},
               {"3: гейм 1, клетка А уже задана в строке 1"});
        AddCsv("csv: a game out of range", Utf8("8;А;Вопрос?;а;б;в;1\n"), {},
               {"1: гейм «8»: нужен номер от 1 до 7"});
        // A game has nine cells, the letters from А to И, and «Й» is the tenth.
        AddCsv("csv: a cell out of range", Utf8("1;Й;Вопрос?;а;б;в;1\n"), {},
               {"1: клетка «Й»: нужна буква от А до И"});
        AddCsv("csv: a right variant that is not 1-3", Utf8("Вопрос?;а;б;в;4\n"), {},
               {"1: правильный вариант «4»: нужен номер 1, 2 или 3"});
        // «Б» is accepted as variant 2 because it looks like no Latin letter. «В», which does, is
        // a fault in the same place, as a later row shows.
        AddCsv("csv: a right variant given as a letter", Utf8("Первый?;а;б;в;1\nВторой?;а;б;в;Б\n"),
               {"1: Первый? | а | б | в | 1", "2: Второй? | а | б | в | 2"}, {}, {FewerThanAll(2)});
        // An empty variant that is named right gives this fault alone, as in the text format.
        AddCsv("csv: the right variant is empty", Utf8("Вопрос?;а;;в;2\n"), {},
               {"1: правильным назван вариант 2, а он пуст"});
        AddCsv("csv: an empty right column is a warning", Utf8("Вопрос?;а;б;в;\n"),
               {"1: Вопрос? | а | б | в | 0"}, {},
               {FewerThanAll(1), "1: нет правильного варианта"});
        AddCsv("csv: an empty variant", Utf8("Вопрос?;а;;в;1\n"), {}, {"1: нет варианта 2"});
        // The fault says how many fields were found and how many are needed, with their meaning.
        AddCsv("csv: too few fields", Utf8("Вопрос?;а;б;1\n"), {},
               {"1: полей в строке: 4, а нужно 5 (вопрос, три варианта, правильный)"});
        AddCsv(
            "csv: a column after the right one is passed over, said once",
            Utf8("Вопрос?;а;б;в;1;лишнее\nЕщё?;а;б;в;2;лишнее\n"),
            {"1: Вопрос? | а | б | в | 1", "2: Ещё? | а | б | в | 2"}, {},
            {"0: столбец 6 не прочитан: в нём не вопрос, не вариант и не ответ", FewerThanAll(2)});
        // The open quote swallows the rest of the file, so the fault names the line where it was
        // opened and not the end.
        AddCsv("csv: a quote left open", Utf8("Первый?;а;б;в;1\n\"Второй?;а;б;в;1\n"), {},
               {"2: кавычка, открытая в этой строке, не закрыта до конца файла"});
        AddCsv("csv: text after a closing quote", Utf8("\"Вопрос?\"x;а;б;в;1\n"), {},
               {"1: после закрывающей кавычки идёт «x», а не разделитель"});
        // The empty row 2 holds slot 2, so the third question stays in slot 3 and the count is 3.
        // Empty rows after the last question hold nothing.
        AddCsv("csv: an empty row is an empty slot, empty rows at the end are dropped",
               Utf8("Первый?;а;б;в;1\n;;;;\nТретий?;а;б;в;2\n;;;;\n\n"),
               {"1: Первый? | а | б | в | 1", "3: Третий? | а | б | в | 2"}, {}, {FewerThanAll(3)});
        AddCsv("csv: 62 rows", GeneratedCsv(62), GeneratedSlots(62), {}, {kAllButOne});
        AddCsv("csv: 63 rows", GeneratedCsv(63), GeneratedSlots(63), {});
        // The warning is the same as for text: 63 taken out of 70, the rest from 64 on.
        AddCsv("csv: 70 rows give the first 63", GeneratedCsv(70), GeneratedSlots(63), {},
               {"0: взяты вопросы 1–63 из 70; остальные — с ключом --from 64"});
        AddCsv("csv: windows-1251", ToWindows1251(QStringLiteral("Ёлка?;а;б;в;1\r\n")),
               {"1: Ёлка? | а | б | в | 1"}, {}, {FewerThanAll(1)});
        // The byte-order mark tells UTF-16 here, and the tab is found as the separator after
        // decoding.
        AddCsv("csv: UTF-16 with tabs, as a spreadsheet saves Unicode text",
               Utf16Le(QStringLiteral("Вопрос?\tа\tб\tв\t2\r\n")), {"1: Вопрос? | а | б | в | 2"},
               {}, {FewerThanAll(1)});
        // Unlike «Вопрос», the name «Текст» does not settle what the row is, so the import says
        // that it took the row for a header. If it was a question after all, the teacher learns
        // that it was left out.
        AddCsv("csv: a first row that is not a question is taken for a header",
               Utf8("Текст;А;Б;В;Ответ\nВопрос?;а;б;в;1\n"), {"1: Вопрос? | а | б | в | 1"}, {},
               {FewerThanAll(1), "1: строка принята за заголовок"});
        // Two texts of one row give two faults with the same line; 80 characters are 10 over the
        // limit.
        AddCsv("csv: too long and not representable (--classic)",
               "Вопрос?;" + Repeated("ж", 80) + Utf8(";б;в ☺;1\n"), {},
               {"1: вариант 1 длиннее 70 знаков на 10",
                "1: в варианте 3 знак «☺» (U+263A), которого нет в кодировке windows-1251"},
               {}, true);

        // Aiken.
        AddText("aiken: questions in order, found from the content",
                Utf8("Столица России?\nA) Казань\nB) Москва\nC) Тула\nANSWER: B\n\n"
                     "Сколько будет 2 + 2?\nA. 3\nB. 4\nC. 5\nANSWER: B\n"),
                {"1: Столица России? | Казань | Москва | Тула | 2",
                 "2: Сколько будет 2 + 2? | 3 | 4 | 5 | 2"},
                {}, {FewerThanAll(2)});
        // Labels and answer are all Cyrillic, so «В» is the third letter. Two rows further down
        // mix the alphabets.
        AddText("aiken: Cyrillic letters", Utf8("Вопрос?\nА) а\nБ) б\nВ) в\nANSWER: В\n"),
                {"1: Вопрос? | а | б | в | 3"}, {}, {FewerThanAll(1)});
        // There is no line to point at, so the fault names the question's own line.
        AddText("aiken: no ANSWER line",
                Utf8("Первый?\nA) а\nB) б\nC) в\n\nВторой?\nA) а\nB) б\nC) в\nANSWER: A\n"), {},
                {"1: нет строки «ANSWER: …»"});
        // D is refused because this question has three variants. With a fourth it is a good
        // answer, as the next row shows.
        AddText("aiken: answer D", Utf8("Вопрос?\nA) а\nB) б\nC) в\nANSWER: D\n"), {},
                {"5: ответ «D»: нужна буква A, B или C"});
        // The right variant D is kept and becomes the third, after the first two wrong ones.
        AddText("aiken: four variants, the right one kept",
                Utf8("Вопрос?\nA) а\nB) б\nC) в\nD) г\nANSWER: D\n"),
                {"1: Вопрос? | а | б | г | 3"}, {}, {kTrimmedOne, FewerThanAll(1)});
        AddText("aiken: two variants", Utf8("Вопрос?\nA) а\nB) б\nANSWER: A\n"), {},
                {"1: нет варианта 3"});
        // An ANSWER line without a letter says that no variant is right, which is a warning. A
        // missing line is a fault.
        AddText("aiken: an empty ANSWER is a warning", Utf8("Вопрос?\nA) а\nB) б\nC) в\nANSWER:\n"),
                {"1: Вопрос? | а | б | в | 0"}, {},
                {FewerThanAll(1), "1: нет правильного варианта"});
        // The lines above the first label are joined with a space into one question.
        AddText("aiken: a question on two lines is joined",
                Utf8("Вопрос\nещё строка?\nA) а\nB) б\nC) в\nANSWER: A\n"),
                {"1: Вопрос ещё строка? | а | б | в | 1"}, {}, {FewerThanAll(1)});
        AddText("aiken: too long a variant for a record (--classic)",
                "Вопрос?\nA) " + Repeated("ж", 71) + "\nB) б\nC) в\nANSWER: A\n", {},
                {"2: вариант 1 длиннее 70 знаков на 1"}, {}, true);
        // The same slots as from text and CSV, which checks that the three formats agree on the
        // order and on the answers.
        AddText("aiken: 62 questions", AikenQuestions(62), GeneratedSlots(62), {}, {kAllButOne});
        AddText("aiken: 64 questions give the first 63", AikenQuestions(64), GeneratedSlots(63), {},
                {"0: взяты вопросы 1–63 из 64; остальные — с ключом --from 64"});
        // A line without a label continues the variant above it and is not taken for the next
        // question.
        AddText("aiken: a variant on two lines is joined, no false fault",
                Utf8("Вопрос?\nA) первая\nстрока\nB) б\nC) в\nANSWER: A\n"),
                {"1: Вопрос? | первая строка | б | в | 1"}, {}, {FewerThanAll(1)});
        // The Cyrillic «В» looks like the Latin B. After the labels A, B, C it is read as B, the
        // second variant, and not as the third letter of the Russian alphabet.
        AddText("aiken: a Cyrillic answer after Latin labels is the Latin letter",
                Utf8("Вопрос?\nA) а\nB) б\nC) в\nANSWER: В\n"), {"1: Вопрос? | а | б | в | 2"}, {},
                {FewerThanAll(1)});
        // The same pair the other way round: after а, б, в the Latin B stands for «В», the third
        // variant.
        AddText("aiken: a Latin answer after Cyrillic labels is the Cyrillic letter",
                Utf8("Вопрос?\nа) а\nб) б\nв) в\nANSWER: B\n"), {"1: Вопрос? | а | б | в | 3"}, {},
                {FewerThanAll(1)});
        AddText("aiken: labels with a bare space, a heading passed over",
                Utf8("PARTE I\n\nCAP. I\nDomanda?\nA uno\nB due\nC tre\nD quattro\nANSWER: B\n"),
                {"1: Domanda? | uno | due | tre | 2"}, {},
                {"0: строки без вариантов под ними пропущены (заголовки?): 1, 3", kTrimmedOne,
                 FewerThanAll(1)});
        // The record has room for one right variant, so several are a fault on the answer's line;
        // the import does not pick one.
        AddText("aiken: several answers", Utf8("Вопрос?\nA) а\nB) б\nC) в\nANSWER: A, B\n"), {},
                {"5: ответ «A, B» называет несколько вариантов, а правильный бывает только один"});
        AddText("aiken: a label out of order", Utf8("Вопрос?\nA) а\nB) б\nD) г\nANSWER: A\n"), {},
                {"1: нет варианта 3", "4: ожидался вариант «C) …»"});
        // Each missing variant has its own fault, and the letter has another one because it points
        // at nothing.
        AddText("aiken: an answer letter to a question without variants",
                Utf8("Вопрос?\nANSWER: B\n"), {},
                {"1: нет варианта 1", "1: нет варианта 2", "1: нет варианта 3",
                 "2: ответ «B», а вариантов у вопроса нет"});
        // The question below is complete, but one fault is enough for nothing to be imported.
        AddText("aiken: a variant before any question",
                Utf8("A) а\n\nВопрос?\nA) а\nB) б\nC) в\nANSWER: A\n"), {},
                {"1: вариант «A) а» без вопроса над ним"});

        // The numbered lists of documents.
        AddText("numbered: Cyrillic labels, «Ответ:»",
                Utf8("1. Столица России?\nа) Казань\nб) Москва\nв) Тула\nОтвет: б\n\n"
                     "2. Сколько будет 2 + 2?\nа) 3\nб) 5\nв) 4\nОтвет: в\n"),
                {"1: Столица России? | Казань | Москва | Тула | 2",
                 "2: Сколько будет 2 + 2? | 3 | 5 | 4 | 3"},
                {}, {FewerThanAll(2)});
        // Here the right variant is third already, so dropping the fourth leaves its number as it
        // was.
        AddText("numbered: Latin labels, four variants, «Правильный ответ: C»",
                Utf8("1) Какой минерал самый твёрдый?\nA) Кварц\nB) Корунд\nC) Алмаз\nD) Галит\n"
                     "Правильный ответ: C\n"),
                {"1: Какой минерал самый твёрдый? | Кварц | Корунд | Алмаз | 3"}, {},
                {kTrimmedOne, FewerThanAll(1)});
        // Questions and variants are both numbered, told apart by "1." and "1)". The second line
        // of the question has no number and is joined to the first.
        AddText("numbered: numbered variants, a question on two lines",
                Utf8("1. Сколько будет\nдва плюс два?\n1) 3\n2) 4\n3) 5\nОтвет: 2\n"),
                {"1: Сколько будет два плюс два? | 3 | 4 | 5 | 2"}, {}, {FewerThanAll(1)});
        // The number 2 starts the next question, so the first one is left without an answer, and
        // the fault is on its line.
        AddText("numbered: a next question without an answer line",
                Utf8("1. Первый?\nа) а\nб) б\nв) в\n2. Второй?\nа) а\nб) б\nв) в\nОтвет: а\n"), {},
                {"1: нет строки «Ответ: …»"});
        // When no format fits, one fault for the whole file says what was looked for. Going on as
        // some format would give a fault for each line instead.
        AddText("any: a text of no known kind", Utf8("Просто заметки\nо разных вещах\n"), {},
                {"0: не похоже ни на один известный вид: нет ни строк «? вопрос», ни строк "
                 "«ANSWER: …» или «Ответ: …», и это не таблица"});

        // Spreadsheets as teachers keep them.
        AddCsv(
            "csv: commas, quotes, four variants and tag columns after the number",
            Utf8("\"Что такое Java?\",\"Язык\",\"Кофе\",\"Остров\",\"Марка\",1,\"it\",\"основы\"\n"
                 "\"Столица Франции?\",\"Лондон\",\"Париж\",\"Берлин\",\"Рим\",2,\"гео\",\"\"\n"),
            {"1: Что такое Java? | Язык | Кофе | Остров | 1",
             "2: Столица Франции? | Лондон | Париж | Берлин | 2"},
            {},
            {"0: столбцы 7, 8 не прочитаны: в них не вопрос, не вариант и не ответ",
             "0: больше трёх вариантов у 2 вопросов (№ 1–2): оставлены правильный и два первых "
             "неверных",
             FewerThanAll(2)});
        // The semicolons stand inside quotes, so the comma wins as the separator. Of the columns
        // not used, «note» is named in a warning, while the empty x, y and z are not.
        AddCsv("csv: twelve columns, the separator inside quotes does not count",
               Utf8("id,topic,question,a,b,c,d,answer,note,x,y,z\n"
                    "1,t,\"Раз; два?\",p,q,r,s,C,\"n; m\",,,\n"
                    "2,t,Три?,p,q,r,s,A,n,,,\n"),
               {"1: Раз; два? | p | q | r | 3", "2: Три? | p | q | r | 1"}, {},
               {"0: столбец «note» не прочитан: в нём не вопрос, не вариант и не ответ",
                "0: больше трёх вариантов у 2 вопросов (№ 1–2): оставлены правильный и два первых "
                "неверных",
                FewerThanAll(2)});
        // The header's letters А, Б, В, Г name the variants, and the answers use the same letters.
        // Г is the fourth and becomes 3 once «в» is dropped; Б stays 2 and «г» goes.
        AddCsv(
            "csv: a № column and Cyrillic letters in the header",
            Utf8(
                "№;Вопрос;А;Б;В;Г;Правильный;Тема\n1;Первый?;а;б;в;г;Г;т\n2;Второй?;а;б;в;г;Б;т\n"),
            {"1: Первый? | а | б | г | 3", "2: Второй? | а | б | в | 2"}, {},
            {"0: больше трёх вариантов у 2 вопросов (№ 1–2): оставлены правильный и два первых "
             "неверных",
             FewerThanAll(2)});
        // A header is not a question, so such a file is as empty as one without bytes.
        AddCsv("csv: a header alone",
               Utf8("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ\n"), {},
               {"0: в файле нет ни одного вопроса"});
        // The sixth column has no name in the header, so the warning gives its number. A named
        // column is reported by its name.
        AddCsv("csv: a header row shorter than the rows, a column past it",
               Utf8("Текст;А;Б;В;Ответ\nПервый?;а;б;в;1;x\nВторой?;а;б;в;2;y\n"),
               {"1: Первый? | а | б | в | 1", "2: Второй? | а | б | в | 2"}, {},
               {"0: столбец 6 не прочитан: в нём не вопрос, не вариант и не ответ", FewerThanAll(2),
                "1: строка принята за заголовок"});
        // The leading number is a count of rows and is passed over. It is not taken for a game,
        // since no cell letter follows it.
        AddCsv("csv: a number column without a header",
               Utf8("1;Первый?;а;б;в;2\n2;Второй?;а;б;в;3\n"),
               {"1: Первый? | а | б | в | 2", "2: Второй? | а | б | в | 3"}, {}, {FewerThanAll(2)});
        // The right answer's column comes first among the variants, so the answer is 1 in every
        // row. With three wrong ones the last is dropped. «Вариант» holds numbers of test variants
        // here and no texts of answers, so it is reported as not read.
        AddCsv("csv: the right answer's own column and wrong ones",
               Utf8("Вариант;Тема;Вопрос;Правильный ответ;Неверный 1;Неверный 2;Неверный 3\n"
                    "1;т;Год?;2016;2006;2011;2020\n1;т;Кто?;Ада;Мэри;Мария;Грейс\n"
                    "2;т;Что?;Лидар;Сонар;Радар;Эхо\n"),
               {"1: Год? | 2016 | 2006 | 2011 | 1", "2: Кто? | Ада | Мэри | Мария | 1",
                "3: Что? | Лидар | Сонар | Радар | 1"},
               {},
               {"0: столбец «Вариант» не прочитан: в нём не вопрос, не вариант и не ответ",
                "0: больше трёх вариантов у 3 вопросов (№ 1–3): оставлены правильный и два первых "
                "неверных",
                FewerThanAll(3)});
        // The answer is compared with the variants without regard to case: «париж» finds «Париж»,
        // variant 2.
        AddCsv(
            "csv: the answer as a variant's text",
            Utf8("Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ\nСтолица?;Лион;Париж;Ницца;париж\n"),
            {"1: Столица? | Лион | Париж | Ницца | 2"}, {}, {FewerThanAll(1)});
        // No answer in the column matches a variant, so the column is read as holding the right
        // text itself. That makes four variants, and the right one with the first two wrong leaves
        // Meter, Foot, Mile and the answer 3.
        AddCsv("csv: an answer that is no variant's text is a fourth variant",
               Utf8("question,optionA,optionB,optionC,answer\nLongest?,Meter,Foot,Inch,Mile\n"
                    "Shortest?,Minute,Second,Year,Attosecond\n"),
               {"1: Longest? | Meter | Foot | Mile | 3",
                "2: Shortest? | Minute | Second | Attosecond | 3"},
               {},
               {"0: больше трёх вариантов у 2 вопросов (№ 1–2): оставлены правильный и два первых "
                "неверных",
                FewerThanAll(2)});
        // The headers name the variants with Latin letters, so the Cyrillic «С» and «В» in the
        // last two rows are read as C and B, variants 3 and 2.
        AddCsv(
            "csv: answers as numbers, Latin and Cyrillic letters after Latin headers",
            Utf8("Question;Option A;Option B;Option C;Answer\nQ1;a;b;c;3\nQ2;a;b;c;B\nQ3;a;b;c;С\n"
                 "Q4;a;b;c;В\n"),
            {"1: Q1 | a | b | c | 3", "2: Q2 | a | b | c | 2", "3: Q3 | a | b | c | 3",
             "4: Q4 | a | b | c | 2"},
            {}, {FewerThanAll(4)});
        // The headers are Cyrillic this time, so the Latin B is «В», variant 3.
        AddCsv("csv: a Latin B after Cyrillic headers is В",
               Utf8("Вопрос;Вариант А;Вариант Б;Вариант В;Ответ\nВ1;а;б;в;B\n"),
               {"1: В1 | а | б | в | 3"}, {}, {FewerThanAll(1)});
        // There are no labels to tell the alphabet, and «В» would be 2 in one and 3 in the other.
        // A wrong choice would go unnoticed until the game, so the import asks for a number.
        AddCsv("csv: a letter that may mean two variants is a fault, never a guess",
               Utf8("Первый?;а;б;в;1\nВторой?;а;б;в;В\n"), {},
               {"2: ответ «В» может значить и вариант 2 (латинская B), и вариант 3 (русская В): "
                "напишите номер"});
        AddCsv("csv: an answer text that is no variant is a fault",
               Utf8("Вопрос;Вариант 1;Вариант 2;Вариант "
                    "3;Ответ\nА?;кот;пёс;ёж;пёс\nБ?;кот;пёс;ёж;мышь\n"
                    "В?;кот;пёс;ёж;ёж\n"),
               {}, {"3: ответ «мышь» не совпадает ни с одним вариантом"});

        // Any format.
        AddText("any: zero bytes", Utf8("? Вопрос") + QByteArray(1, '\0') + "\n", {},
                {"0: это не текст: в файле есть нулевые байты"});
        // Without the mark such bytes would be tried as windows-1251. The mark promises UTF-8, so
        // they are a fault with their line; C0 and C1 do not occur in UTF-8 at all.
        AddCsv("any: a byte-order mark on bytes that are not UTF-8",
               "\xEF\xBB\xBF" + Utf8("Вопрос?;а;б;в;1\n") + "\xC0\xC1;а;б;в;1\n", {},
               {"2: файл отмечен как UTF-8, но здесь байты не UTF-8"});
        AddText("any: an empty file", {}, {}, {"0: в файле нет ни одного вопроса"});
        // The name says CSV and the content is text, so the row passes only if the format given in
        // the options is the one used.
        AddRow("any: the format given wins over the name", QStringLiteral("quiz.csv"),
               Utf8("? Вопрос\n+ а\n- б\n- в\n"), QStringLiteral("text"),
               {"1: Вопрос | а | б | в | 1"}, {}, {FewerThanAll(1)});
    }

    void importGivesRecordsOrFaults() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        QFETCH(QString, format);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, warnings);
        QFETCH(bool, classic);
        ImportOptions options;
        // An empty name leaves the format unset, and ParseQuiz then finds it out.
        options.format = format.isEmpty() ? std::nullopt : QuizFormatNamed(format);
        options.classic = classic;

        // Rows with faults end in this branch, so the records are checked below only for sources
        // that import.
        if (!faults.isEmpty()) {
            try {
                ParseQuiz(source, fileName, options);
                QFAIL("imported without a fault");
            } catch (const QuizSourceError& error) {
                // All faults are compared, in order, so one too many fails the row as well as one
                // too few.
                QCOMPARE(NoteLines(error.Faults()), faults);
                for (const SourceNote& fault : error.Faults())
                    QCOMPARE(fault.file, fileName);
                // The message of the exception is for the user, so its first line is the first
                // fault, with its file and line.
                QVERIFY(QString::fromUtf8(error.what()).startsWith(error.Faults()[0].ToString()));
            }
            return;
        }

        const ImportedQuiz quiz = ParseQuiz(source, fileName, options);
        QCOMPARE(NoteLines(quiz.warnings), warnings);
        // RecordsOf leaves the slots that are not listed empty, so the loop over all 63 also
        // catches a question put in the wrong slot.
        const QuestionRecords expected = RecordsOf(filled);
        for (int k = 1; k <= kRecordCount; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            // Whole records: the bytes after each text are zero too.
            QVERIFY2(quiz.records[i] == expected[i],
                     qPrintable(SlotLine(k, quiz.records[i]) + " / " + SlotLine(k, expected[i])));
        }

        // What an import wrote exports and imports back to the same bytes.
        for (const QuizFormat back : {QuizFormat::Text, QuizFormat::Csv}) {
            // The records alone, without the extension. The name "back" has no extension of its
            // own, so the format is passed to the import.
            const ExportedQuiz exported = ExportQuiz(quiz.records, back, QStringLiteral("back"));
            // The export itself warns of anything that would not come back, so no warning here and
            // equal bytes below have to agree.
            QCOMPARE(NoteLines(exported.warnings), QStringList());
            QCOMPARE(QuizBytes(ParseQuiz(exported.bytes, QStringLiteral("back"), back).records),
                     QuizBytes(quiz.records));
            // And so does what the extension holds (the titles of topics).
            const ExportedQuiz whole = ExportQuiz(quiz.Rich(), back, QStringLiteral("back"));
            QCOMPARE(NoteLines(whole.warnings), QStringList());
            QCOMPARE(ParseQuiz(whole.bytes, QStringLiteral("back"), back).Rich(), quiz.Rich());
        }
    }

    void notesNameFileAndLine() {
        // The members are the file, the line, the text and, where it differs from the line, the
        // row of the table. The extra parentheses keep the commas in braces from splitting the
        // macro's arguments.
        QCOMPARE((SourceNote{QStringLiteral("quiz.csv"), 12, QStringLiteral("нет варианта 2")})
                     .ToString(),
                 QStringLiteral("quiz.csv, строка 12: нет варианта 2"));
        QCOMPARE((SourceNote{QStringLiteral("quiz.csv"), 0, QStringLiteral("файл не найден")})
                     .ToString(),
                 QStringLiteral("quiz.csv: файл не найден"));
        // A spreadsheet row that is not the line, after a cell with a line break.
        QCOMPARE((SourceNote{QStringLiteral("quiz.csv"), 7, QStringLiteral("нет варианта 2"), 6})
                     .ToString(),
                 QStringLiteral("quiz.csv, строка 7 (строка таблицы 6): нет варианта 2"));
    }

    // The 30 faults are of one kind. The exception keeps them all, while its message shows 20 and
    // one line that counts the other 10, which makes 21.
    void manyFaultsAreAllListedAndTheMessageStaysShort() {
        QByteArray source;
        for (int k = 1; k <= 30; ++k)
            source += "Вопрос?;а;б;в;9\n";
        try {
            ParseQuiz(source, QStringLiteral("quiz.csv"));
            QFAIL("imported without a fault");
        } catch (const QuizSourceError& error) {
            QCOMPARE(error.Faults().size(), 30);
            const QStringList lines = QString::fromUtf8(error.what()).split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 21);
            QCOMPARE(lines.last(), QStringLiteral("… и ещё 10 таких же, как «правильный вариант "
                                                  "«9»: нужен номер 1, 2 или 3»"));
        }
    }

    // The limit of 20 counts for each kind apart, so a common fault cannot hide a rarer one. 25 of
    // each give 20 + 20 lines and two lines for the 5 left over of each kind, 42 in all.
    void manyFaultsOfSeveralKindsEachShowTwenty() {
        QByteArray source;
        for (int k = 1; k <= 25; ++k)
            source += "Вопрос?;а;б;в;9\n" + QByteArray("Вопрос?;а;;в;1\n");
        try {
            ParseQuiz(source, QStringLiteral("quiz.csv"));
            QFAIL("imported without a fault");
        } catch (const QuizSourceError& error) {
            QCOMPARE(error.Faults().size(), 50);
            // Questions and Reading are known although the import failed, so a user sees how the
            // file was understood as well as what is wrong with it.
            QCOMPARE(error.Questions(), 50);
            QCOMPARE(error.Reading(),
                     QStringLiteral("читаю как CSV: разделитель «;», без заголовка, 50 строк"));
            const QStringList lines = QString::fromUtf8(error.what()).split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 42);
            // Each names its kind.
            QCOMPARE(lines.mid(40),
                     (QStringList{QStringLiteral("… и ещё 5 таких же, как «правильный вариант "
                                                 "«9»: нужен номер 1, 2 или 3»"),
                                  QStringLiteral("… и ещё 5 таких же, как «нет варианта 2»")}));
        }
        // The endings follow the Russian rules for numbers: 21 takes the singular, while 11 takes
        // the same form as 0.
        QCOMPARE(ImportSummary(63, 0, 2), QStringLiteral("63 вопроса; 0 ошибок; 2 предупреждения"));
        QCOMPARE(ImportSummary(21, 1, 11),
                 QStringLiteral("21 вопрос; 1 ошибка; 11 предупреждений"));
    }

    // The columns from, fit and classic are the command's keys --from, --fit and --classic; the
    // value 1 for from is the first question.
    void importOptions_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("warnings");
        // Question q lands in slot q - first + 1, keeping its own number in the text. For first =
        // 64 the line of question 64 starts with "1:", and its right variant is 64 % 3 + 1 = 2.
        const auto questions = [](int first, int last) {
            QStringList filled;
            for (int q = first; q <= last; ++q)
                filled.append(QStringLiteral("%1: Вопрос номер %2? | первый %2 | второй %2 | "
                                             "третий %2 | %3")
                                  .arg(q - first + 1)
                                  .arg(q)
                                  .arg(q % 3 + 1));
            return filled;
        };
        // Questions 64 to 70 are seven, so the warning about empty slots comes along. There are
        // none after them, so no further --from is named.
        QTest::newRow("--from takes the rest of 70")
            << GeneratedCsv(70) << 64 << false << false << questions(64, 70) << QStringList()
            << QStringList{"0: взяты вопросы 64–70 из 70", FewerThanAll(7)};
        // 64 to 126 are 63 questions and fill the quiz, so the one warning says where the next
        // part starts.
        QTest::newRow("--from in the middle of 130")
            << GeneratedCsv(130) << 64 << false << false << questions(64, 126) << QStringList()
            << QStringList{"0: взяты вопросы 64–126 из 130; остальные — с ключом --from 127"};
        QTest::newRow("--from after the last question")
            << GeneratedCsv(10) << 11 << false << false << QStringList()
            << QStringList{"0: в файле 10 вопросов, а взять их нужно с 11-го"} << QStringList();
        // Where headings place the questions, a count from the second would move them to other
        // games. The fault is on the line of the first heading.
        QTest::newRow("--from where games are given")
            << QByteArray("== Гейм\n? Вопрос?\n+ а\n- б\n- в\n") << 2 << false << false
            << QStringList()
            << QStringList{"1: здесь вопросы разложены по геймам, и начать с вопроса 2 нельзя"}
            << QStringList();
        // Breaks both rules of a record: the question is 5 characters over, and variant 2 has a
        // character outside windows-1251.
        const QByteArray tooLong = "? " + QByteArray("Я").repeated(75) + "\n+ а\n- б ☺\n- в\n";
        QTest::newRow("too long and not representable, --classic without --fit")
            << tooLong << 1 << false << true << QStringList()
            << QStringList{"1: вопрос длиннее 70 знаков на 5",
                           "3: в варианте 2 знак «☺» (U+263A), которого нет в кодировке "
                           "windows-1251"}
            << QStringList();
        // What --fit changes is no longer a fault but a warning, with the line, the slot and the
        // exact characters cut off or replaced.
        QTest::newRow("--classic --fit cuts and replaces, each one said")
            << tooLong << 1 << true << true
            << QStringList{"1: " + QString(70, QChar(u'Я')) + " | а | б ? | в | 1"} << QStringList()
            << QStringList{"0: задано клеток: 1 из 63, остальные пусты",
                           "1: гейм 1, клетка А: вопрос обрезан до 70 знаков, отрезано «ЯЯЯЯЯ»",
                           "3: гейм 1, клетка А: в варианте 2 «☺» (U+263A) заменено на «?»"};
        // 69 letters, a space and «конец» are 75 characters. A cut at 70 would leave the space at
        // the end, so it goes as well and the text has 69.
        QTest::newRow("--classic --fit cuts no space onto the end of a text")
            << "? " + QByteArray("Я").repeated(69) + " конец\n+ а\n- б\n- в\n"
            << 1 << true << true
            << QStringList{"1: " + QString(69, QChar(u'Я')) + " | а | б | в | 1"} << QStringList()
            << QStringList{"0: задано клеток: 1 из 63, остальные пусты",
                           "1: гейм 1, клетка А: вопрос обрезан до 70 знаков, отрезано «конец»"};
        // --fit shortens and replaces what does not fit. A control character is a mistake in the
        // source and stays a fault.
        QTest::newRow("--fit leaves other faults faults")
            << QByteArray("? Вопрос\x01\n+ а\n- б\n- в\n") << 1 << true << false << QStringList()
            << QStringList{"1: в вопросе управляющий знак U+0001"} << QStringList();
        // The question is 5 over the extension's 300 and variant 1 is 1 over its 120. With --fit
        // the extension gets 300 and 120 characters, and the record shows 69 of them and "…",
        // which makes its 70. The «☺» turns into "?" in the record alone, so no warning tells of
        // it.
        const QByteArray pastLimits = "? " + QByteArray("Я").repeated(305) + "\n+ " +
                                      QByteArray("ж").repeated(121) + "\n- б ☺\n- в\n";
        QTest::newRow("past the extension's limits, without --fit")
            << pastLimits << 1 << false << false << QStringList()
            << QStringList{"1: вопрос длиннее 300 знаков на 5",
                           "2: вариант 1 длиннее 120 знаков на 1"}
            << QStringList();
        // The record holds the fitted form of what the extension keeps.
        QTest::newRow("--fit cuts at the extension's limits")
            << pastLimits << 1 << true << false
            << QStringList{"1: " + QString(69, QChar(u'Я')) + "… | " + QString(69, QChar(u'ж')) +
                           "… | б ? | в | 1"}
            << QStringList()
            << QStringList{"0: задано клеток: 1 из 63, остальные пусты",
                           "1: гейм 1, клетка А: вопрос обрезан до 300 знаков, отрезано «ЯЯЯЯЯ»",
                           "2: гейм 1, клетка А: вариант 1 обрезан до 120 знаков, отрезано «ж»"};
    }

    void importOptions() {
        QFETCH(QByteArray, source);
        QFETCH(int, from);
        QFETCH(bool, fit);
        QFETCH(bool, classic);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, warnings);
        // The column for the name is saved by looking at the first byte: the text sources of this
        // table start with "?" or "=", the CSV ones with a letter.
        const QString name = source.startsWith('?') || source.startsWith('=')
                                 ? QStringLiteral("quiz.txt")
                                 : QStringLiteral("quiz.csv");
        ImportOptions options;
        options.from = from;
        options.fit = fit;
        options.classic = classic;
        try {
            const ImportedQuiz quiz = ParseQuiz(source, name, options);
            // Reached only if nothing was thrown, so a row that expects faults must fail here.
            QVERIFY2(faults.isEmpty(), "imported without a fault");
            QCOMPARE(NoteLines(quiz.warnings), warnings);
            // Compares the records alone; what the extension holds is checked in
            // wholeTextsTitlesAndPictures.
            QCOMPARE(QuizBytes(quiz.records), QuizBytes(RecordsOf(filled)));
            // What --fit wrote comes back from an export as it is.
            for (const QuizFormat back : {QuizFormat::Text, QuizFormat::Csv}) {
                const ExportedQuiz exported = ExportQuiz(quiz.records, back, "back");
                QCOMPARE(NoteLines(exported.warnings), QStringList());
                QCOMPARE(QuizBytes(ParseQuiz(exported.bytes, "back", back).records),
                         QuizBytes(quiz.records));
            }
        } catch (const QuizSourceError& error) {
            // If a row that should import throws, its list of faults is empty and this comparison
            // shows what was thrown.
            QCOMPARE(NoteLines(error.Faults()), faults);
        }
    }

    // What a record cannot hold goes to the extension: whole texts in any
    // alphabet, pictures, game titles; --classic keeps the records alone.
    void wholeTextsTitlesAndPictures_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options"); // "fit", "classic"
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("warnings");
        // 77 characters with a «₂» that windows-1251 lacks, so a record can hold it neither in
        // length nor in letters.
        const QString longQuestion =
            QStringLiteral("Какой газ обозначают формулой CO₂ и зачем он нужен растениям для "
                           "фотосинтеза?");
        // Exactly the most the extension takes: 300 characters for a question and 120 for a
        // variant.
        const QString all300 = QString(300, QChar(u'Я'));
        const QString all120 = QString(120, QChar(u'ж'));
        const QByteArray fewer = "0: задано клеток: 1 из 63, остальные пусты";
        QTest::newRow("a long question and other alphabets kept whole")
            << "quiz.txt"
            << ("? " + longQuestion + "\n+ углекислый газ\n- Émile\n- ½ и ₂\n").toUtf8()
            << QStringList()
            << QStringList{"1: " + longQuestion + " | углекислый газ | Émile | ½ и ₂ | 1"}
            << QStringList() << QStringList() << QStringList() << QStringList{fewer};
        QTest::newRow("texts of the extension's limits fit")
            << "quiz.txt" << ("? " + all300 + "\n+ " + all120 + "\n- б\n- в\n").toUtf8()
            << QStringList() << QStringList{"1: " + all300 + " | " + all120 + " | б | в | 1"}
            << QStringList() << QStringList() << QStringList() << QStringList{fewer};
        // «Гейм 2» says no more than the number the game has anyway, so it is no title, and
        // neither is an empty heading. The closing "==" of «История» is not part of it. Each
        // heading still starts its game, hence the slots 1, 10, 19 and 28.
        QTest::newRow("== lines title their games; «Гейм N» and a bare == do not")
            << "quiz.txt"
            << QByteArray("== Математика\n? Два?\n+ 2\n- 3\n- 4\n"
                          "== Гейм 2\n? Три?\n+ 3\n- 2\n- 4\n"
                          "== История ==\n? Год?\n+ 988\n- 1\n- 2\n"
                          "==\n? Пять?\n+ 5\n- 2\n- 4\n")
            << QStringList()
            << QStringList{"1: Два? | 2 | 3 | 4 | 1", "10: Три? | 3 | 2 | 4 | 1",
                           "19: Год? | 988 | 1 | 2 | 1", "28: Пять? | 5 | 2 | 4 | 1"}
            << QStringList{"1: Математика", "3: История"} << QStringList() << QStringList()
            << QStringList{"0: задано клеток: 4 из 63, остальные пусты"};
        // One character over the 40 a title may have.
        const QByteArray longTitle =
            "== " + QByteArray("Т").repeated(41) + "\n? Два?\n+ 2\n- 3\n- 4\n";
        // Too long a title is a fault like too long a text, and --fit in the next row turns it
        // into a warning that quotes what was cut.
        QTest::newRow("a title past 40 characters")
            << "quiz.txt" << longTitle << QStringList() << QStringList() << QStringList()
            << QStringList() << QStringList{"1: название гейма длиннее 40 знаков на 1"}
            << QStringList();
        QTest::newRow("a title past 40 characters, --fit")
            << "quiz.txt" << longTitle << QStringList{"fit"}
            << QStringList{"1: Два? | 2 | 3 | 4 | 1"}
            << QStringList{"1: " + QString(40, QChar(u'Т'))} << QStringList() << QStringList()
            << QStringList{fewer, "1: название гейма обрезано до 40 знаков, отрезано «Т»"};
        // Losing the title is said with the number of titles lost, since the records have no place
        // for them.
        QTest::newRow("titles and long texts, --classic: neither")
            << "quiz.txt" << QByteArray("== Математика\n? Два?\n+ 2\n- 3\n- 4\n")
            << QStringList{"classic"} << QStringList{"1: Два? | 2 | 3 | 4 | 1"} << QStringList()
            << QStringList() << QStringList()
            << QStringList{"0: названия геймов не записаны (1): с ключом --classic файл вопросов "
                           "хранит только тексты",
                           fewer};
        // Game 1 has the same topic twice and one empty cell, which does not count against it.
        // Game 2 has two different topics, so it gets no title.
        const QByteArray topics = "Гейм;Клетка;Тема;Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ\n"
                                  "1;А;География;Столица?;Рим;Оттава;Осло;1\n"
                                  "1;Б;География;Река?;Нил;Обь;Дон;2\n"
                                  "1;В;;Море?;Белое;Чёрное;Красное;3\n"
                                  "2;А;Химия;Газ?;CO₂;O₂;N₂;1\n"
                                  "2;Б;Физика;Сила?;Н;Дж;Вт;1\n";
        QTest::newRow("a topic column: a title where the game's rows agree, a warning where not")
            << "quiz.csv" << topics << QStringList()
            << QStringList{"1: Столица? | Рим | Оттава | Осло | 1",
                           "2: Река? | Нил | Обь | Дон | 2",
                           "3: Море? | Белое | Чёрное | Красное | 3",
                           "10: Газ? | CO₂ | O₂ | N₂ | 1", "11: Сила? | Н | Дж | Вт | 1"}
            << QStringList{"1: География"} << QStringList() << QStringList()
            << QStringList{"0: задано клеток: 5 из 63, остальные пусты",
                           "5: гейм 2: у строк разные темы («Химия», «Физика»), название гейма "
                           "не задано"};
        // The second row has an empty picture cell, which means no picture and must not reach the
        // loader as a name.
        const QByteArray pictured = "Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Картинка\n"
                                    "Чей портрет?;Пушкин;Гоголь;Толстой;1;портрет.png\n"
                                    "Без картинки?;а;б;в;1;\n"
                                    "Где это?;Африка;Азия;Европа;1;maps/africa.jpg\n";
        QTest::newRow("a picture column")
            << "quiz.csv" << pictured << QStringList()
            << QStringList{"1: Чей портрет? | Пушкин | Гоголь | Толстой | 1",
                           "2: Без картинки? | а | б | в | 1",
                           "3: Где это? | Африка | Азия | Европа | 1"}
            << QStringList() << QStringList{"1: портрет.png", "3: maps/africa.jpg"} << QStringList()
            << QStringList{"0: задано клеток: 3 из 63, остальные пусты"};
        // The questions import as before, and one warning counts the pictures left out.
        QTest::newRow("a picture column, --classic: no pictures")
            << "quiz.csv" << pictured << QStringList{"classic"}
            << QStringList{"1: Чей портрет? | Пушкин | Гоголь | Толстой | 1",
                           "2: Без картинки? | а | б | в | 1",
                           "3: Где это? | Африка | Азия | Европа | 1"}
            << QStringList() << QStringList() << QStringList()
            << QStringList{"0: картинки не записаны (2 картинки): с ключом --classic файл "
                           "вопросов хранит только тексты",
                           "0: задано клеток: 3 из 63, остальные пусты"};
        // The loader would give a picture for «пусто.png», so the second fault comes from the
        // empty slot and not from the file.
        QTest::newRow("a picture that cannot be read, and one of an empty cell")
            << "quiz.csv"
            << QByteArray("Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Picture\n"
                          "Чей портрет?;Пушкин;Гоголь;Толстой;1;missing.png\n"
                          ";;;;;пусто.png\n")
            << QStringList() << QStringList() << QStringList() << QStringList()
            << QStringList{"2: картинка «missing.png»: файл не найден",
                           "3: картинка у пустой клетки"}
            << QStringList();
    }

    void wholeTextsTitlesAndPictures() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, pictures);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, warnings);
        ImportOptions given;
        given.fit = options.contains(QStringLiteral("fit"));
        given.classic = options.contains(QStringLiteral("classic"));
        // The loader given here stands in for reading files, so these rows need no folder.
        given.picture = PictureNamed;
        try {
            const ImportedQuiz quiz = ParseQuiz(source, fileName, given);
            QVERIFY2(faults.isEmpty(), "imported without a fault");
            QCOMPARE(NoteLines(quiz.warnings), warnings);
            const RichQuiz expected = RichOf(filled, titles, pictures);
            for (int slot = 0; slot < kRecordCount; ++slot) {
                // The line of the slot is compared first because it shows the texts when it fails.
                // The extras can only say in which slot they differ.
                QCOMPARE(SlotLine(slot + 1, quiz.records[slot]),
                         SlotLine(slot + 1, expected.records[slot]));
                QVERIFY2(quiz.extras[slot] == expected.extras[slot],
                         qPrintable(QString::number(slot + 1)));
            }
            QCOMPARE(quiz.titles, expected.titles);
            // The extension is written only when something needs it: a title, a picture or a text
            // that a record cannot hold. With --classic nothing may, or the file would no longer
            // be records alone.
            QCOMPARE(NeedsExtension(quiz.Rich()),
                     !given.classic &&
                         (!titles.isEmpty() || !pictures.isEmpty() ||
                          std::any_of(quiz.extras.begin(), quiz.extras.end(), NeedsWholeTexts)));
        } catch (const QuizSourceError& error) {
            QCOMPARE(NoteLines(error.Faults()), faults);
        }
    }

    // Picture paths start from the source's folder, wherever the import runs;
    // a picture past 1920 pixels is scaled down, said in a warning.
    void picturesComeFromTheSourcesFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("уроки/картинки")));
        // Within the limit, so it has to come back byte for byte and not encoded anew.
        const QByteArray small = PngBytes(30, 20, qRgb(0, 128, 0));
        PutFile(dir.filePath(QStringLiteral("уроки/картинки/лист.png")), small);
        // 2400 by 10 is scaled by 1920 / 2400 = 0.8, which gives the 1920 by 8 expected below.
        PutFile(dir.filePath(QStringLiteral("уроки/wide.png")), PngBytes(2400, 10));
        // The paths in the cells start from «уроки», where the CSV is. The test does not change
        // its working folder, so a path taken from there would find nothing.
        const QString source = PutFile(dir.filePath(QStringLiteral("уроки/вопросы.csv")),
                                       "Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Рисунок\n"
                                       "Чей лист?;Клён;Дуб;Липа;1;картинки/лист.png\n"
                                       "Что это?;Полоса;Круг;Точка;1;wide.png\n");
        const ImportedQuiz quiz = ReadQuizSource(source);
        QCOMPARE(quiz.extras[0].picture, small);
        QCOMPARE(PictureSize(quiz.extras[1].picture), QSize(1920, 8));
        QCOMPARE(
            NoteLines(quiz.warnings),
            (QStringList{"0: задано клеток: 2 из 63, остальные пусты",
                         "3: картинка «wide.png» уменьшена до 1920 точек по большей стороне"}));
    }

    void soundsOfEachFormat_data() {
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault"); // the start of it; empty: imported
        QTest::newRow("WAV") << Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << "тон.wav"
                             << "";
        QTest::newRow("FLAC") << Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << "тон.flac"
                              << "";
        QTest::newRow("Ogg Vorbis") << Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << "тон.ogg"
                                    << "";
        QTest::newRow("Opus") << Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS) << "тон.opus"
                              << "";
        QTest::newRow("MP3") << Tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << "тон.mp3"
                             << "";
        // Half of the bytes decode to a part of the second. How long a part depends on the
        // encoder, so the expected text stops after "0,".
        const QByteArray flac = Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        QTest::newRow("damaged FLAC")
            << flac.first(flac.size() / 2) << "тон.flac"
            << "3: звук «звуки/тон.flac»: звук повреждён: читается лишь до 0,";
    }

    // Each format a sound may have is read from a path relative to the
    // source, kept byte for byte with its length as it decodes; a damaged
    // one is a fault of its line in the probe's words, and nothing imports.
    void soundsOfEachFormat() {
        QFETCH(QByteArray, sound);
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("урок/звуки")));
        PutFile(dir.filePath(QStringLiteral("урок/звуки/") + name), sound);
        const QString source =
            PutFile(dir.filePath(QStringLiteral("урок/вопросы.csv")),
                    QStringLiteral("Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Звук\n"
                                   "Без звука?;а;б;в;1;\n"
                                   "Что звучит?;Ля;До;Ми;1;звуки/%1\n")
                        .arg(name)
                        .toUtf8());
        try {
            const ImportedQuiz quiz = ReadQuizSource(source);
            QVERIFY2(fault.isEmpty(), "imported");
            // A slot without a sound has neither bytes nor a length.
            QCOMPARE(quiz.extras[0].sound, QByteArray());
            QCOMPARE(quiz.extras[0].soundLengthMs, 0);
            QCOMPARE(quiz.extras[1].sound, sound);
            QCOMPARE(quiz.extras[1].soundLengthMs, ProbeSound(sound).lengthMs);
            // The length is measured on what decodes, and a lossy format may add or lose a little
            // at the ends, so 30 ms either way are allowed around the second.
            QVERIFY2(qAbs(quiz.extras[1].soundLengthMs - 1000) <= 30,
                     qPrintable(QString::number(quiz.extras[1].soundLengthMs)));
            QCOMPARE(NoteLines(quiz.warnings), QStringList{FewerThanAll(2)});
            QVERIFY(NeedsExtension(quiz.Rich()));
        } catch (const QuizSourceError& error) {
            // A good sound that is refused has no expected fault, and then the message of the
            // import is what the failure shows.
            QVERIFY2(!fault.isEmpty(), error.what());
            QCOMPARE(error.Faults().size(), 1);
            QVERIFY2(NoteLines(error.Faults())[0].startsWith(fault), error.what());
        }
    }

    // An empty sound means that no file is written, which is how the missing file and the folder
    // are made. The header differs from row to row to try the column's names in several cases.
    void soundsRefused_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("sound"); // written at path unless empty
        QTest::addColumn<QString>("fault");
        // 1 s of silence at 8 kHz, its header claiming 10 s.
        QTest::newRow("a header that lies about the length")
            << "Звук"
            << "лжец.wav" << WaveBytes(8000, 1, QByteArray(16000, '\0'), 10 * 16000)
            << "2: звук «лжец.wav»: звук короче, чем сказано в его заголовке: 1,0 с вместо "
               "10,0 с";
        // The samples alone fill the limit, and the WAV header puts the file a little past it.
        QTest::newRow("past 8 MiB")
            << "SOUND"
            << "big.wav" << WaveBytes(48000, 2, QByteArray(kSoundByteLimit, '\0'))
            << "2: звук «big.wav»: звук больше 8 МиБ";
        // One second over the limit of 180. Even uncompressed, 181 s of 16 bits at 8000 a second
        // are 2896000 bytes, well below 8 MiB, so it is the length that is refused and not the
        // size.
        QTest::newRow("past 3 minutes")
            << "audio"
            << "long.flac"
            << EncodedSound(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, ToneFrames(0, 8000, 1, 181))
            << "2: звук «long.flac»: звук длиннее 3 мин";
        QTest::newRow("no sound") << "Audio"
                                  << "text.mp3" << QByteArray("Тримарка\n")
                                  << "2: звук «text.mp3»: звук не читается";
        QTest::newRow("missing") << "звук"
                                 << "нет.ogg" << QByteArray()
                                 << "2: звук «нет.ogg»: файл не найден";
        // The path "." is the folder of the source itself, which exists but is no file.
        QTest::newRow("a folder") << "Звук"
                                  << "." << QByteArray() << "2: звук «.»: это папка, а не файл";
    }

    // A sound that cannot be played as it is given is a fault of its line in
    // the probe's words, whatever case its column's name is in.
    void soundsRefused() {
        QFETCH(QString, header);
        QFETCH(QString, path);
        QFETCH(QByteArray, sound);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        if (!sound.isEmpty())
            PutFile(dir.filePath(path), sound);
        // The header comes from the row, so each name must be recognised as the sound column, or
        // the import would pass over it and succeed.
        const QString source =
            PutFile(dir.filePath(QStringLiteral("q.tsv")),
                    QStringLiteral("Вопрос\tВариант 1\tВариант 2\tВариант 3\tОтвет\t%1\n"
                                   "Что звучит?\tЛя\tДо\tМи\t1\t%2\n")
                        .arg(header, path)
                        .toUtf8());
        try {
            ReadQuizSource(source);
            QFAIL("imported");
        } catch (const QuizSourceError& error) {
            QCOMPARE(NoteLines(error.Faults()), QStringList{fault});
        }
    }

    // A click shorter than a millisecond decodes to a length of 0 ms; the
    // file still takes it, as 1 ms.
    void aSoundShorterThanAMillisecond() {
        QTemporaryDir dir;
        // 40 bytes are 20 samples of 16 bits, and 20 / 48000 s is about 0.4 ms.
        const QByteArray click = WaveBytes(48000, 1, QByteArray(40, '\x40'));
        QVERIFY(ProbeSound(click).Accepted());
        PutFile(dir.filePath(QStringLiteral("click.wav")), click);
        const QString source = PutFile(dir.filePath(QStringLiteral("q.csv")),
                                       "Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Звук\n"
                                       "Щелчок?;да;нет;не знаю;1;click.wav\n");
        const ImportedQuiz quiz = ReadQuizSource(source);
        QCOMPARE(quiz.extras[0].soundLengthMs, 1);
        // An empty string means that the question file accepts the quiz, which it would not with a
        // sound of length 0.
        QCOMPARE(RichQuizFault(quiz.Rich()), QString());
    }

    // With --classic a sound is left out and said so; in an empty cell it is
    // a fault.
    void soundsLeftOutOrMisplaced() {
        ImportOptions options;
        // Gives the path's own bytes as the sound and 1500 ms as its length, so the test can tell
        // which cell a sound came from without any files.
        options.sound = [](const QString& path) {
            SoundFile file;
            file.bytes = path.toUtf8();
            file.probe.lengthMs = 1500;
            return file;
        };
        const QByteArray source = "Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Звук\n"
                                  "Первый?;а;б;в;1;a.ogg\n"
                                  "Второй?;а;б;в;1;b.ogg\n";
        const ImportedQuiz quiz = ParseQuiz(source, QStringLiteral("q.csv"), options);
        QCOMPARE(quiz.extras[1].sound, QByteArray("b.ogg"));
        QCOMPARE(quiz.extras[1].soundLengthMs, 1500);
        // The same options are used again, so the difference between the two imports is --classic
        // alone.
        options.classic = true;
        const ImportedQuiz classic = ParseQuiz(source, QStringLiteral("q.csv"), options);
        QCOMPARE(NoteLines(classic.warnings),
                 (QStringList{"0: звуки не записаны (2 звука): с ключом --classic файл вопросов "
                              "хранит только тексты",
                              FewerThanAll(2)}));
        QVERIFY(!NeedsExtension(classic.Rich()));
        // Has to be taken back, since --classic would leave the sound out and the fault below is
        // about its place.
        options.classic = false;
        try {
            ParseQuiz(source + ";;;;;c.ogg\n", QStringLiteral("q.csv"), options);
            QFAIL("imported");
        } catch (const QuizSourceError& error) {
            QCOMPARE(NoteLines(error.Faults()), QStringList{"4: звук у пустой клетки"});
        }
    }

    // The quiz files others published, where the tree has them beside it: each
    // one imports or fails with a few lines, and those that hold playable
    // questions import with --fit.
    void realQuizFiles_data() {
        QTest::addColumn<QString>("path");
        // The folder is named by the build and may be missing; entryList then gives no names.
        const QDir folder(QStringLiteral(TRIMARKA_REALQUIZ_DIR));
        const QStringList names =
            folder.entryList({QStringLiteral("*.csv"), QStringLiteral("*.txt")}, QDir::Files);
        // Without any rows the test would have no data to run with, so it is skipped and says why.
        if (names.isEmpty())
            QSKIP("no folder of real quiz files beside the source tree");
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void realQuizFiles() {
        QFETCH(QString, path);
        // Those whose questions have three variants or more, one of them right.
        const QStringList playable = {"360tft", "4god",       "AJAdrianos", "Alexey-ink",
                                      "Grad35", "kabanowa47", "thales77"};
        // Of those, the ones whose texts are all within the extension's limits
        // import without --fit; thales77 has variants past 120 characters.
        const QStringList whole = {"360tft",     "4god",   "AJAdrianos",
                                   "Alexey-ink", "Grad35", "kabanowa47"};
        const QString name = QFileInfo(path).fileName();
        // These files are read twice. This first time goes without --fit, so a fault thrown here
        // fails the test, and at least one question must need its whole texts kept.
        if (whole.contains(name.section('_', 0, 0))) {
            const ImportedQuiz quiz = ReadQuizSource(path);
            QVERIFY2(std::any_of(quiz.extras.begin(), quiz.extras.end(), NeedsWholeTexts),
                     qPrintable(name));
        }
        ImportOptions options;
        options.fit = true;
        try {
            const ImportedQuiz quiz = ReadQuizSource(path, options);
            QVERIFY(!quiz.reading.isEmpty());
            QVERIFY2(quiz.entries > 0, qPrintable(name));
            // However many questions a file has, the warnings stay within 63 * 4 + 20 * 8 = 412
            // lines.
            QVERIFY(NotesText(quiz.warnings).split('\n').size() <= 63 * 4 + 20 * 8);
        } catch (const QuizSourceError& error) {
            // A file that is not on the list may fail, but it must say how it was read and keep
            // its faults to 160 lines.
            QVERIFY2(!playable.contains(name.section('_', 0, 0)), error.what());
            QVERIFY(!error.Reading().isEmpty());
            QVERIFY(NotesText(error.Faults()).split('\n').size() <= 20 * 8);
        }
    }

    void readingAFileNamesItWithoutItsFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QStringLiteral("missing.csv")
                                 << QStringLiteral("missing.csv: файл не найден");
        QTest::newRow("folder") << QStringLiteral("folder.csv")
                                << QStringLiteral("folder.csv: это папка, а не файл");
        // Opening a named pipe that nobody writes to can wait without end, so it has to be refused
        // by its kind before it is read.
        QTest::newRow("pipe") << QStringLiteral("pipe.csv")
                              << QStringLiteral("pipe.csv: это не обычный файл");
    }

    void readingAFileNamesItWithoutItsFolder() {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        // Only the row with the pipe is skipped; the other two run on every system.
        if (name == QStringLiteral("pipe.csv") && !trimarka::test::HasSpecialFiles())
            QSKIP("no named pipes on this system");
        QTemporaryDir dir;
        // A folder may have a name that ends in .csv, so the name alone does not show that there
        // is a file to read.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.csv")));
        if (trimarka::test::HasSpecialFiles())
            QVERIFY(trimarka::test::MakeNamedPipe(dir.filePath(QStringLiteral("pipe.csv"))));
        try {
            ReadQuizSource(dir.filePath(name));
            QFAIL("read");
        } catch (const QuizSourceError& error) {
            // Compared in full, so a path of the temporary folder anywhere in the message would
            // fail the test.
            QCOMPARE(QString::fromUtf8(error.what()), fault);
        }
    }

    void readingAFileGivesWhatParsingItsBytesGives() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("вопросы.csv"));
        // The file's name is Cyrillic as well, so the path has to reach the system unharmed.
        QVERIFY(WriteAll(path, GeneratedCsv(63)));
        const ImportedQuiz quiz = ReadQuizSource(path);
        QCOMPARE(quiz.format, QuizFormat::Csv);
        QCOMPARE(QuizBytes(quiz.records), QuizBytes(RecordsOf(GeneratedSlots(63))));
    }
};

// No window system is needed: the pictures are handled as images in memory, and QCoreApplication
// is enough for the rest.
QTEST_GUILESS_MAIN(TestQuizImport)
#include "tst_quizimport.moc"
