// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Exports as a teacher reads them, round trips through the question file, the
// warnings for what would not come back, and the check of question files.

#include "banktestkit.h"
#include "cuefiles.h"
#include "quizbank.h"
#include "soundbytes.h"

#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;
using namespace trimarka::test;

namespace {

// The path is handed in by the build as a macro, which has to expand to a quoted literal because
// QStringLiteral takes nothing else.
const QString kShippedSource = QStringLiteral(TRIMARKA_DEFAULT_QUIZ_SOURCE);

// Keeps the records alone, so warnings are lost here and a test that cares for them calls
// ParseQuiz itself. Faults are not lost: ParseQuiz throws them and the calling test fails. Without
// a format, the name and the content decide.
QuestionRecords Imported(const QByteArray& bytes, const QString& name,
                         std::optional<QuizFormat> format = std::nullopt) {
    return ParseQuiz(bytes, name, format).records;
}

// A spreadsheet as a Russian office suite saves it: semicolons, a header, the
// cells with separators, quotes or line breaks in quotes, "\r\n".
QByteArray RussianSpreadsheet() {
    // The import knows these column names and takes the row for a header without a word.
    // roundTrips depends on that, since it allows no warnings.
    QString text = QStringLiteral("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\r\n");
    for (int k = 1; k <= kRecordCount; ++k) {
        // Every seventh row, nine of the 63, holds what needs quoting: doubled quotes and a
        // semicolon in the question, a line break in the first variant. The right variant is k % 3
        // + 1, so row 7 names 2 and row 8 names 3.
        if (k % 7 == 0)
            text += QStringLiteral("\"Вопрос %1: \"\"кавычки\"\"; и точка с запятой\";"
                                   "\"да\r\nнет\";б;в;%2\r\n")
                        .arg(k)
                        .arg(k % 3 + 1);
        else
            text += QStringLiteral("Вопрос %1?;первый;второй;третий;%2\r\n").arg(k).arg(k % 3 + 1);
    }
    return text.toUtf8();
}

// Needs exactly three variants, as the loop indexes them without a check. The right variant is not
// checked either, and the tests use that: they pass 0 for "none marked" and 7 for a number no
// variant has.
TQuestionRecord Record(const QString& question, const QStringList& variants, int right) {
    // Starting from zeroes keeps the bytes after each text zero, so two records with the same
    // texts are equal as whole records too.
    TQuestionRecord record{};
    StoreText(record, QuestionField::Question, question);
    // Fields 1 to 3 of QuestionField are the variants, so a variant's number is cast straight to
    // its field, while the list counts from 0.
    for (int v = 1; v <= 3; ++v)
        StoreText(record, static_cast<QuestionField>(v), variants[v - 1]);
    StoreRightVariant(record, right);
    return record;
}

// Slot k holds question number k with the right variant k % 3 + 1. Tests start from this quiz and
// change one slot or a few, so whatever is then reported comes from the change.
QuestionRecords FullQuiz() {
    return RecordsOf(GeneratedSlots(kRecordCount));
}

} // namespace

// Each private slot is a test. Qt Test calls the one ending in _data first and then its namesake
// once for each row, so a column's name and type must match the QFETCH that reads it. The tests
// write into temporary folders and share no state, so their order does not matter.
class TestQuizExport : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        // The enum travels as an int and is cast back in roundTrips, so the column needs nothing
        // but a built-in type.
        QTest::addColumn<int>("format");
        const QByteArray shipped = ReadAll(kShippedSource);
        // An unreadable source would otherwise turn up later as an import fault about a file
        // without questions, far from its cause.
        QVERIFY(!shipped.isEmpty());
        QTest::newRow("text -> qz -> text: the shipped quiz")
            << QStringLiteral("default_quiz.txt") << shipped << int(QuizFormat::Text);
        QTest::newRow("csv -> qz -> csv: a Russian spreadsheet")
            << QStringLiteral("quiz.csv") << RussianSpreadsheet() << int(QuizFormat::Csv);
    }

    // The source imports to records; its export imports to the same records
    // and exports to the same bytes again.
    void roundTrips() {
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(int, format);
        const auto kind = static_cast<QuizFormat>(format);
        QTemporaryDir dir;
        const QString qz = dir.filePath(QStringLiteral("quiz.qz"));

        // No format is given, so this also checks that the import finds the right one by itself.
        const ImportedQuiz first = ParseQuiz(source, name);
        QCOMPARE(first.format, kind);
        // An empty list also says that all 63 slots were given, because an import with fewer adds
        // a warning about the rest.
        QCOMPARE(NoteLines(first.warnings), QStringList());
        // The records go through a real question file before the export, so what WriteQuestionFile
        // and ReadQuestionFile do is part of the trip.
        WriteQuestionFile(qz, first.records);

        const ExportedQuiz exported = ExportQuiz(ReadQuestionFile(qz), kind, QStringLiteral("out"));
        QCOMPARE(NoteLines(exported.warnings), QStringList());
        const QuestionRecords second = Imported(exported.bytes, name);
        // Compared as bytes of a question file and not as texts, so a stray byte after a text or a
        // changed right variant would show.
        QCOMPARE(QuizBytes(second), ReadAll(qz));
        // A second export must repeat the first byte for byte. Otherwise a teacher's file would
        // change a little each time it is loaded and saved.
        QCOMPARE(ExportQuiz(second, kind, QStringLiteral("out")).bytes, exported.bytes);
    }

    // Row 7 is the first with quoted cells. Its doubled quotes come back single, its semicolon
    // stays inside the question, and the "\r\n" between «да» and «нет» becomes one space. Row 8
    // then shows that the broken line did not shift the rows after it.
    void spreadsheetCellsKeepTheirQuotesAndLoseTheirLineBreaks() {
        const QuestionRecords records = Imported(RussianSpreadsheet(), QStringLiteral("quiz.csv"));
        QCOMPARE(
            SlotLine(7, records[6]),
            QStringLiteral("7: Вопрос 7: \"кавычки\"; и точка с запятой | да нет | б | в | 2"));
        QCOMPARE(SlotLine(8, records[7]),
                 QStringLiteral("8: Вопрос 8? | первый | второй | третий | 3"));
    }

    // Slot 2 is left empty between two filled ones, and slot 3 has no right variant. The empty one
    // must still write a lone "?", or slot 3 would move up on the way back; without a right
    // variant, all three lines start with "-".
    void textExportReadsLikeTheShippedSource() {
        QuestionRecords records{};
        records[0] =
            Record(QStringLiteral("Столица России?"),
                   {QStringLiteral("Казань"), QStringLiteral("Москва"), QStringLiteral("Тула")}, 2);
        records[2] = Record(QStringLiteral("Без ответа?"),
                            {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}, 0);
        const QString text =
            QString::fromUtf8(ExportQuiz(records, QuizFormat::Text, "q.txt").bytes);
        QVERIFY(text.startsWith(QLatin1Char('#')));
        QVERIFY2(text.contains(QStringLiteral("\n== Гейм 1\n\n"
                                              "? Столица России?\n- Казань\n+ Москва\n- Тула\n\n"
                                              "?\n\n"
                                              "? Без ответа?\n- а\n- б\n- в\n\n"
                                              "?\n")),
                 qPrintable(text));
        // 63 slots at nine to a game make seven games, so the heading of the seventh is there even
        // though its slots are empty, and an eighth must not be.
        QVERIFY(text.contains(QStringLiteral("\n== Гейм 7\n")));
        QVERIFY(!text.contains(QStringLiteral("== Гейм 8")));
        // One "?" line for each slot, filled or not. MultilineOption lets ^ match at the start of
        // every line; without it the pattern could match only at the start of the text, where
        // there is a "#".
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("^\\?"),
                                               QRegularExpression::MultilineOption)),
                 kRecordCount);
    }

    void csvExportOpensInASpreadsheet() {
        QuestionRecords records{};
        records[0] = Record(
            QStringLiteral("Кто написал \"Войну и мир\"?"),
            {QStringLiteral("Толстой"), QStringLiteral("Чехов; Гоголь"), QStringLiteral("Пушкин")},
            1);
        records[2] = Record(QStringLiteral("Без ответа?"),
                            {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}, 0);
        const QByteArray bytes = ExportQuiz(records, QuizFormat::Csv, "q.csv").bytes;
        // The byte-order mark takes three bytes. They are cut off before decoding so that the
        // first header cell can be compared as it is.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(rows.size(), kRecordCount + 2); // the header, 63 rows, nothing after the last
        QCOMPARE(rows[0],
                 QStringLiteral("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный"));
        // A cell is quoted only when it holds a quote or the separator: the question doubles its
        // inner quotes, «Чехов; Гоголь» is wrapped for its semicolon, and the plain names stay
        // bare.
        QCOMPARE(rows[1], QStringLiteral("1;А;\"Кто написал \"\"Войну и мир\"\"?\";Толстой;"
                                         "\"Чехов; Гоголь\";Пушкин;1"));
        // An empty slot keeps its row with the game and the cell, followed by five empty cells.
        QCOMPARE(rows[2], QStringLiteral("1;Б;;;;;"));
        // Right variant 0 is written as an empty cell. A "0" would be refused on import, which
        // takes 1, 2 or 3.
        QCOMPARE(rows[3], QStringLiteral("1;В;Без ответа?;а;б;в;"));
        // Slot 63 is the ninth cell of game 7: 62 / 9 = 6 full games before it, and 62 % 9 = 8
        // counted from «А» gives «И».
        QCOMPARE(rows[63], QStringLiteral("7;И;;;;;"));
        QVERIFY(rows[64].isEmpty());
    }

    void exportWarnsOfWhatWouldNotComeBack_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("textWarning");
        QTest::addColumn<QString>("csvWarning");
        const QString changed = QStringLiteral(
            "0: гейм 1, клетка Б: загрузится обратно не таким, как в файле вопросов");
        QTest::newRow("a right variant outside 0..3")
            << 7 << QStringList{"Вопрос?", "а", "б", "в"} << changed << changed;
        QTest::newRow("a line break in a text")
            << 1 << QStringList{"Вопрос\nв две строки?", "а", "б", "в"} << changed << changed;
        QTest::newRow("spaces around a text")
            << 1 << QStringList{"Вопрос?", " а ", "б", "в"} << changed << changed;
        QTest::newRow("a question without its variants")
            << 0 << QStringList{"Вопрос?", "", "", ""}
            << QStringLiteral("13: не загрузится обратно: нет варианта 1")
            << QStringLiteral("3: не загрузится обратно: нет варианта 1");
        // Text has no place for the mark of an empty slot, so it comes back without it. CSV writes
        // the 2 into its last column, and the import refuses a right variant that is empty.
        QTest::newRow("an empty slot that marks a right variant")
            << 2 << QStringList{"", "", "", ""} << changed
            << QStringLiteral("3: не загрузится обратно: правильным назван вариант 2, а он пуст");
    }

    void exportWarnsOfWhatWouldNotComeBack() {
        QFETCH(int, right);
        QFETCH(QStringList, texts);
        QFETCH(QString, textWarning);
        QFETCH(QString, csvWarning);
        QuestionRecords records = FullQuiz();
        // Index 1 is slot 2, the «гейм 1, клетка Б» of the expected warnings.
        records[1] = Record(texts[0], texts.mid(1), right);
        const ExportedQuiz text = ExportQuiz(records, QuizFormat::Text, QStringLiteral("q.txt"));
        // value(0) gives an empty string when there is no warning, so a missing one fails as a
        // readable comparison and not as an index out of range.
        QCOMPARE(NoteLines(text.warnings).value(0), textWarning);
        const ExportedQuiz csv = ExportQuiz(records, QuizFormat::Csv, QStringLiteral("q.csv"));
        QCOMPARE(NoteLines(csv.warnings).value(0), csvWarning);
        QCOMPARE(csv.warnings.value(0).file, QStringLiteral("q.csv"));
    }

    // A file from elsewhere may hold bytes after a text; no export carries
    // them, and that is no reason to warn.
    void bytesAfterATextAreNeitherCarriedNorWarnedAbout() {
        QuestionRecords records = FullQuiz();
        // The 60-letter text goes in first and the 9-letter one over it. Byte 20 lies past the
        // short text, whose length byte and letters fill bytes 0 to 9, but within the reach of the
        // long one, so it tells whether old letters came along.
        StoreText(records[0], QuestionField::Question, QString(60, QChar(u'ж')));
        StoreText(records[0], QuestionField::Question, QStringLiteral("Короткий?"));
        for (const QuizFormat format : {QuizFormat::Text, QuizFormat::Csv}) {
            const ExportedQuiz exported = ExportQuiz(records, format, QStringLiteral("q"));
            QCOMPARE(exported.warnings.size(), 0);
            // The name "q" has no extension, so the format has to be given.
            const QuestionRecords back = Imported(exported.bytes, QStringLiteral("q"), format);
            QCOMPARE(TakeText(back[0], QuestionField::Question), QStringLiteral("Короткий?"));
            QCOMPARE(back[0].bytes[20], static_cast<unsigned char>(0));
        }
    }

    // A picture beside a CSV export takes the suffix it has in the question
    // file, a TIFF included, whatever image plugins are installed.
    void picturesTakeTheirSuffixFromTheirBytes() {
        RichQuiz quiz;
        quiz.records = FullQuiz();
        quiz.extras[0].picture = PngBytes(4, 4);
        // The length 12 is spelled out because the bytes hold zeros; taken as a C string they
        // would end after "II*". This is the start of a little-endian TIFF with no image behind
        // it, so the suffix must come from those first bytes.
        quiz.extras[1].picture = QByteArray("II*\0\x08\0\0\0tiff", 12);
        quiz.extras[2].picture = QByteArray("something else");
        const ExportedQuiz exported = ExportQuiz(quiz, QuizFormat::Csv, QStringLiteral("out.csv"));
        QStringList paths;
        for (const ExportedFile& picture : exported.pictures)
            paths.append(picture.path);
        // The folder takes the export's name without its extension, and each picture is named by
        // game and cell. Bytes of no known kind get ".bin" and are not dropped.
        QCOMPARE(paths, (QStringList{QStringLiteral("out-картинки/1-А.png"),
                                     QStringLiteral("out-картинки/1-Б.tiff"),
                                     QStringLiteral("out-картинки/1-В.bin")}));
        const QByteArray file = RichQuizBytes(quiz);
        // Inside the question file the same pictures are named by slot number in two digits, but
        // with the same suffixes.
        for (const char* name : {"pictures/01.png", "pictures/02.tiff", "pictures/03.bin"})
            QVERIFY2(file.contains(name), name);
    }

    // A CSV export names each sound in a «Звук» column and writes it beside
    // itself by game and cell; importing that export gives the same quiz.
    // Text carries no sounds and says whose it leaves out.
    void soundsGoBesideACsvExport() {
        RichQuiz quiz;
        quiz.records = FullQuiz();
        // Encodes half a second of 440 Hz. The length is probed from the encoded bytes and not set
        // to 500, because the import probes it too and the quizzes are compared for equality
        // below.
        const auto put = [&](int slot, int format) {
            RichSlot& rich = quiz.extras[static_cast<std::size_t>(slot)];
            rich.sound = EncodedSound(format, 48000, 1, ToneFrames(440, 48000, 1, 0.5));
            rich.soundLengthMs = ProbeSound(rich.sound).lengthMs;
        };
        // The first and the last slot, so that both ends of the numbering are checked: index 0 is
        // 1-А and index 62 is 7-И.
        put(0, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        put(62, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
        quiz.extras[62].picture = PngBytes(4, 4);

        const ExportedQuiz exported = ExportQuiz(quiz, QuizFormat::Csv, QStringLiteral("out.csv"));
        QCOMPARE(NoteLines(exported.warnings), QStringList());
        const QStringList rows =
            QString::fromUtf8(exported.bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(rows[0], QStringLiteral("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;"
                                         "Правильный;Картинка;Звук"));
        // The last three cells are the right variant, the picture and the sound. Slot 1 has no
        // picture but keeps its empty cell, since the picture column is there for the sake of slot
        // 63.
        QVERIFY2(rows[1].endsWith(QStringLiteral(";2;;out-звуки/1-А.ogg")), qPrintable(rows[1]));
        QVERIFY2(rows[2].endsWith(QStringLiteral(";3;;")), qPrintable(rows[2]));
        QVERIFY2(rows[63].endsWith(QStringLiteral(";1;out-картинки/7-И.png;out-звуки/7-И.mp3")),
                 qPrintable(rows[63]));
        QStringList paths;
        for (const ExportedFile& sound : exported.sounds)
            paths.append(sound.path);
        QCOMPARE(paths, (QStringList{QStringLiteral("out-звуки/1-А.ogg"),
                                     QStringLiteral("out-звуки/7-И.mp3")}));

        QTemporaryDir dir;
        // The sounds have to be on disk beside the CSV, because ReadQuizSource follows the paths
        // in its cells from the folder the CSV is in.
        WriteExport(dir.filePath(QStringLiteral("out.csv")), exported);
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("out-звуки/7-И.mp3"))), quiz.extras[62].sound);
        const ImportedQuiz back = ReadQuizSource(dir.filePath(QStringLiteral("out.csv")));
        QVERIFY(back.Rich() == quiz);
        QCOMPARE(RichQuizBytes(back.Rich()), RichQuizBytes(quiz));

        const ExportedQuiz text = ExportQuiz(quiz, QuizFormat::Text, QStringLiteral("out.txt"));
        QCOMPARE(NoteLines(text.warnings),
                 (QStringList{"0: картинки в текст не выгружаются, их выгрузит CSV: гейм 7, "
                              "клетка И",
                              "0: звуки в текст не выгружаются, их выгрузит CSV: гейм 1, клетка А; "
                              "гейм 7, клетка И"}));
        QVERIFY(text.sounds.isEmpty());
    }

    // check lists each sound with its format, its length as it decodes and
    // its bytes, and notes one the game cannot decode.
    void checkListsTheSounds() {
        RichQuiz quiz;
        quiz.records = FullQuiz();
        // 24000 bytes of 16-bit mono at 8000 samples a second are 24000 / 16000 = 1.5 s. The 44
        // bytes of the WAV header make the 24044 in the report.
        const QByteArray wav = WaveBytes(8000, 1, QByteArray(24000, '\0'));
        const QByteArray flac =
            EncodedSound(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, ToneFrames(440, 8000, 1, 2));
        const auto put = [&](int slot, const QByteArray& sound, qint64 ms) {
            quiz.extras[static_cast<std::size_t>(slot)].sound = sound;
            quiz.extras[static_cast<std::size_t>(slot)].soundLengthMs = ms;
        };
        put(0, wav, 1500);
        // The sound lasts 2 s but is recorded as 2.5 s, so the report must show both. Index 10 is
        // slot 11, the second cell of game 2.
        put(10, flac, 2500); // as another libsndfile may have decoded it
        put(62, "not a sound", 1000);
        const QuizCheck check = CheckRichQuiz(quiz);
        QCOMPARE(check.extension,
                 (QStringList{QStringLiteral("3 звука — гейм 1: А; гейм 2: Б; гейм 7: И"),
                              QStringLiteral("  гейм 1, клетка А: WAV, 1,5 с, 24044 байт"),
                              QStringLiteral("  гейм 2, клетка Б: FLAC, 2,0 с (в файле вопросов "
                                             "2,5 с), %1 байт")
                                  .arg(flac.size()),
                              QStringLiteral("  гейм 7, клетка И: 11 байт, не читается")}));
        QCOMPARE(check.notes, QStringList{QStringLiteral("звук не читается — гейм 7: И")});
        // A sound that cannot be decoded is a note and not a fault, so the quiz can still be
        // played.
        QVERIFY(check.Playable());
    }

    // The case of the extension does not matter. A question file or a name without an extension
    // gives nullopt, which leaves it to the caller to say so.
    void exportFormatComesFromTheExtension() {
        QCOMPARE(ExportFormatOf(QStringLiteral("a/b.csv")), std::optional(QuizFormat::Csv));
        QCOMPARE(ExportFormatOf(QStringLiteral("b.TXT")), std::optional(QuizFormat::Text));
        QCOMPARE(ExportFormatOf(QStringLiteral("b.qz")), std::nullopt);
        QCOMPARE(ExportFormatOf(QStringLiteral("b")), std::nullopt);
    }

    void writingIntoAMissingFolderFailsNamingTheFile() {
        QTemporaryDir dir;
        try {
            WriteWholeFile(dir.filePath(QStringLiteral("none/out.csv")), "x");
            QFAIL("written");
        } catch (const std::runtime_error& error) {
            // The message starts with the bare file name, without the folder in front of it.
            QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("out.csv: ")));
        }
        // Nothing may be left behind, not even the missing folder.
        QCOMPARE(Listing(dir.path()), QStringList());
    }

    // Slots count from 1 here. Faults forbid playing and notes do not, so each row fills at most
    // one of the two lists.
    void check_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QStringList>("notes");
        const QStringList whole{"Новый вопрос?", "а", "б", "в"};
        // GeneratedSlot(1) reads "1: question | v1 | v2 | v3 | right". mid(3) drops "1: " and
        // mid(0, 4) drops the right variant, which the row gives on its own as 1 % 3 + 1 = 2. The
        // slot thus gets back what it had.
        QTest::newRow("a full quiz") << 1 << GeneratedSlot(1).mid(3).split(" | ").mid(0, 4) << 2
                                     << QStringList() << QStringList();
        // Told in the games line, not a fault: six games are full.
        QTest::newRow("an empty slot")
            << 63 << QStringList{"", "", "", ""} << 0 << QStringList() << QStringList();
        // Slot 12 has 11 before it: one whole game and two cells, so it is game 2, cell «В».
        QTest::newRow("no right variant")
            << 12 << whole << 0 << QStringList{"нет правильного варианта — гейм 2: В"}
            << QStringList();
        QTest::newRow("a right variant outside 1..3")
            << 1 << whole << 7 << QStringList{"правильный вариант 7, а не 1, 2 или 3 — гейм 1: А"}
            << QStringList();
        QTest::newRow("a missing variant")
            << 1 << QStringList{"Новый вопрос?", "а", "", "в"} << 1
            << QStringList{"нет варианта 2 — гейм 1: А"} << QStringList();
        // An empty variant that is also marked right is reported twice, once for each rule it
        // breaks.
        QTest::newRow("the right variant is empty")
            << 1 << QStringList{"Новый вопрос?", "а", "", "в"} << 2
            << QStringList{"нет варианта 2 — гейм 1: А",
                           "правильным назван пустой вариант — гейм 1: А"}
            << QStringList();
        // Questions are compared without regard to case. The note quotes the text of the first one
        // and lists both cells; slot 20 is game 3, cell «Б».
        QTest::newRow("a repeated question")
            << 20 << QStringList{"вопрос номер 1?", "а", "б", "в"} << 1 << QStringList()
            << QStringList{"вопрос «Вопрос номер 1?» повторяется — гейм 1: А; гейм 3: Б"};
        QTest::newRow("equal variants")
            << 5 << QStringList{"Новый вопрос?", "а", "А", "в"} << 1 << QStringList()
            << QStringList{"одинаковые варианты — гейм 1: Д"};
    }

    void check() {
        QFETCH(int, slot);
        QFETCH(QStringList, texts);
        QFETCH(int, right);
        QFETCH(QStringList, faults);
        QFETCH(QStringList, notes);
        QuestionRecords records = FullQuiz();
        records[static_cast<std::size_t>(slot - 1)] = Record(texts[0], texts.mid(1), right);
        const QuizCheck check = CheckQuestionRecords(records);
        QCOMPARE(check.faults, faults);
        QCOMPARE(check.notes, notes);
        // This equality holds because the other games of the full quiz stay full. Without a full
        // game a quiz is not playable even with no faults, as checkSaysWhichGamesAreFull shows.
        QCOMPARE(check.Playable(), faults.isEmpty());
    }

    // In these rows a quiz is playable when at least one game is full. 20 questions fill games 1
    // and 2 and leave 2 of 9 in game 3; three questions spread over games 2, 3 and 4 fill none.
    // Neighbouring games that are all full or all empty are joined into one range.
    void checkSaysWhichGamesAreFull_data() {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<QString>("games");
        QTest::addColumn<bool>("playable");
        QList<int> twenty;
        for (int k = 1; k <= 20; ++k)
            twenty.append(k);
        QTest::newRow("20 questions")
            << twenty
            << QStringLiteral("геймы 1–2 полные; гейм 3: 2 вопроса из 9; геймы 4–7 пустые") << true;
        QTest::newRow("one question")
            << QList<int>{1} << QStringLiteral("гейм 1: 1 вопрос из 9; геймы 2–7 пустые") << false;
        QTest::newRow("only the last game")
            << QList<int>{55, 56, 57, 58, 59, 60, 61, 62, 63}
            << QStringLiteral("геймы 1–6 пустые; гейм 7 полный") << true;
        QTest::newRow("gaps") << QList<int>{10, 20, 30}
                              << QStringLiteral("гейм 1 пустой; гейм 2: 1 вопрос из 9; гейм 3: 1 "
                                                "вопрос из 9; гейм 4: 1 вопрос из 9; геймы 5–7 "
                                                "пустые")
                              << false;
    }

    void checkSaysWhichGamesAreFull() {
        QFETCH(QList<int>, filled);
        QFETCH(QString, games);
        QFETCH(bool, playable);
        const QuestionRecords full = FullQuiz();
        QuestionRecords records{};
        for (const int k : filled)
            records[static_cast<std::size_t>(k - 1)] = full[static_cast<std::size_t>(k - 1)];
        const QuizCheck check = CheckQuestionRecords(records);
        QCOMPARE(check.games, games);
        // Too few questions are no fault, so Playable can be false with this list empty.
        QCOMPARE(check.faults, QStringList());
        QCOMPARE(check.Playable(), playable);
    }

    // A full file is 63 records of 288 bytes, 18144 in all. Extra bytes at the end are a note,
    // while a file cut short is a fault that leaves no games to describe.
    void checkOfAFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("report");
        const QByteArray full = QuizBytes(FullQuiz());
        QTest::newRow("playable") << full
                                  << QStringLiteral(
                                         "quiz.qz: 18144 байт\nгеймы 1–7 полные\nИграть можно.\n");
        QTest::newRow("bytes after the records")
            << full + QByteArray(10, 'x')
            << QStringLiteral("quiz.qz: 18154 байт\nгеймы 1–7 полные\nЗамечания:\n  после 63 "
                              "записей ещё 10 байт: "
                              "игра их не читает\nИграть можно.\n");
        QTest::newRow("too short")
            << full.left(18000)
            << QStringLiteral("quiz.qz: 18000 байт\nОшибки:\n  файл не читается: файл короче 63 "
                              "записей: это не файл вопросов или он обрезан\nИграть нельзя.\n");
        QByteArray longLength = full;
        // The first byte of the file is the length of the first question, which may be at most 70.
        // The games line still calls the game full; the fault alone makes the quiz unplayable.
        longLength[0] = char(71);
        QTest::newRow("a length byte above 70")
            << longLength
            << QStringLiteral("quiz.qz: 18144 байт\nгеймы 1–7 полные\nОшибки:\n  байт длины "
                              "текста больше 70 — "
                              "гейм 1: А\nИграть нельзя.\n");
    }

    void checkOfAFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, report);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quiz.qz"));
        QVERIFY(WriteAll(path, bytes));
        // The report is given the bare name, so the expected text does not depend on the temporary
        // folder.
        QCOMPARE(QuizCheckReport(QStringLiteral("quiz.qz"), CheckQuestionFile(path)), report);
    }

    void checkOfAMissingFile() {
        // A file that cannot be opened comes back as a fault in the check and not as an exception,
        // so a caller has one way to report both.
        const QuizCheck check = CheckQuestionFile(QStringLiteral("/nonexistent/none.qz"));
        QVERIFY(!check.Playable());
        QCOMPARE(check.faults,
                 QStringList{QStringLiteral("неверное имя файла или нет такой папки")});
    }
};

// Runs with a QCoreApplication and needs no display. The .moc is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestQuizExport)
#include "tst_quizexport.moc"
