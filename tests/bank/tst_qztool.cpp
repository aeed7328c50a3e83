// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// qztool run as a user runs it: its exit codes, its messages on stderr, the
// files it writes, and the target of a failed import left as it was.

#include "banktestkit.h"
#include "cp1251.h"
#include "cuefiles.h"
#include "quizbank.h"
#include "soundbytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;
using namespace trimarka::test;

namespace {

// The defaults double as the failure value: a run that times out, crashes or does not start comes
// back as exit code -1. The tests below expect 0, 1 or 2, so such a run fails the first comparison
// instead of passing by chance.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the qztool binary, whose path the build supplies as the string macro QZTOOL, and waits for
// it to end. The folder becomes its working directory, so tests pass bare names such as "a.csv"
// and the messages quote those names without the temporary path. Both streams are decoded as
// UTF-8, because the expected texts are Russian.
Outcome RunTool(const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // A display is not needed, not even for the answer key.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables must go. A platform setting such as "offscreen", inherited from the test's
    // own environment, would let a tool that needs a display pass here.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QZTOOL), arguments);
    // waitForFinished also returns false when the program could not be started, so one condition
    // covers a missing binary, a run longer than 30 seconds and, through exitStatus, a crash.
    // Leaving the function destroys the QProcess, which kills a child that is still running.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // The process has ended by now, so these reads return everything it printed.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Contents for a target that exists before an import. The bytes are uniform and unlike a written
// quiz, so a rewrite shows up when the file is compared, and so does a truncation.
const QByteArray kFormerTarget = QByteArray(kFileSize, '\x5a');

} // namespace

// Each slot prepares files in the shared temporary folder, runs the tool there and checks the exit
// code, the two streams and the files left behind. The exit codes follow one scheme: 0 for
// success, warnings included; 1 when the files or their contents are at fault; 2 when the command
// line is. Many slots build the expected bytes by calling the quiz library directly, so the tool
// is compared with the library and not with stored samples.
class TestQzTool : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole test object, and init() empties it between tests. It is deleted
    // together with the object.
    QTemporaryDir m_dir;

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // An export of qz into other.csv where a file stands in the place of its
    // folder: it fails saying so and writes nothing.
    void VerifyExportBlocked(const QString& qz, const QString& folder, const QString& message) {
        // A plain file under the folder's name makes creating that folder fail, without depending
        // on permissions.
        PutFile(PathOf(folder), "a file in the folder's place");
        // Taken after the obstacle is in place, so the listing contains it. An equal listing
        // afterwards means that neither other.csv nor a half-made folder was added.
        const QStringList before = Listing(m_dir.path());
        const Outcome blocked = RunTool({"export", qz, "other.csv"}, m_dir.path());
        QCOMPARE(blocked.exitCode, 1);
        // The message names the folder that could not be made, not the CSV file. Its name comes
        // from the target's: other.csv leads to "other-картинки" or "other-звуки".
        QCOMPARE(blocked.err, QStringLiteral("%1: %2\n").arg(folder, message));
        QCOMPARE(Listing(m_dir.path()), before);
    }

private slots:
    // Qt Test calls this before every test function and again before every data row, so rows may
    // reuse names like "quiz.csv" and still start from an empty folder. QFile::remove fails on a
    // directory, and then removeRecursively takes over.
    void init() {
        for (const QString& name : Listing(m_dir.path()))
            QVERIFY(QFile::remove(PathOf(name)) || QDir(PathOf(name)).removeRecursively());
    }

    void helpSaysEveryCommand() {
        const Outcome outcome = RunTool({QStringLiteral("--help")}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        // The second argument of QVERIFY2 is printed on failure, so the log names the text that
        // the help lacks.
        for (const char* command : {"qztool import", "qztool export", "qztool check",
                                    "qztool answers", "--format text|csv|aiken", "--classic"})
            QVERIFY2(outcome.out.contains(QLatin1String(command)), command);
        QCOMPARE(outcome.err, QString());
    }

    // Rows for usageFaultsExitWithTwo(), which Qt Test pairs with this function by the _data
    // suffix. The message column holds only the beginning of stderr, as the hint about --help
    // follows it. Plain literals streamed into a QString column are decoded as UTF-8, so the
    // Russian text arrives intact.
    void usageFaultsExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << "qztool: не задана команда";
        QTest::newRow("an unknown command")
            << QStringList{"convert", "a", "b"} << "qztool: неизвестная команда «convert»";
        QTest::newRow("import with one file")
            << QStringList{"import", "a.csv"} << "qztool: import ждёт два файла";
        QTest::newRow("import into a file that is not .qz")
            << QStringList{"import", "a.csv", "b.csv"}
            << "qztool: файл вопросов должен называться *.qz: b.csv";
        QTest::newRow("an unknown format")
            << QStringList{"import", "a.csv", "b.qz", "--format", "xlsx"}
            << "qztool: неизвестный вид «xlsx»";
        QTest::newRow("--format without a value")
            << QStringList{"import", "a.csv", "b.qz", "--format"} << "qztool: после --format";
        // This row uses the joined spelling, --format=csv, while the import rows above give the
        // value as a separate argument.
        QTest::newRow("--format for export")
            << QStringList{"export", "a.qz", "b.csv", "--format=csv"}
            << "qztool: --format бывает только у import";
        QTest::newRow("an unknown option")
            << QStringList{"check", "a.qz", "--fast"} << "qztool: неизвестный ключ --fast";
        QTest::newRow("export to an unknown kind")
            << QStringList{"export", "a.qz", "b.doc"}
            << "qztool: выгрузка пишется в файл .txt или .csv: b.doc";
        QTest::newRow("answers into a file that is not .pdf")
            << QStringList{"answers", "a.qz", "b.qz"}
            << "qztool: лист ответов пишется в файл .pdf: b.qz";
        QTest::newRow("check with two files")
            << QStringList{"check", "a.qz", "b.qz"} << "qztool: check ждёт один файл";
        QTest::newRow("an option given twice")
            << QStringList{"import", "a.csv", "b.qz", "--fit", "--fit"}
            << "qztool: ключ --fit задан дважды";
        // The two spellings count as the same option: "--from 2" followed by "--from=3" is a
        // repetition, not two different keys.
        QTest::newRow("a value given twice")
            << QStringList{"import", "a.csv", "b.qz", "--from", "2", "--from=3"}
            << "qztool: ключ --from задан дважды";
        // Questions are numbered from 1, so 0 is refused although it is a number.
        QTest::newRow("--from that is no number")
            << QStringList{"import", "a.csv", "b.qz", "--from", "0"}
            << "qztool: --from «0»: нужен номер вопроса, 1 или больше";
        QTest::newRow("--from for check") << QStringList{"check", "a.qz", "--from", "2"}
                                          << "qztool: --from бывает только у import";
        // After the double dash "--fit" is a file name, which makes three files: a.csv, --fit and
        // b.qz. The complaint is therefore about the number of files and not about an option.
        QTest::newRow("an option after -- is a file")
            << QStringList{"import", "a.csv", "--", "--fit", "b.qz"}
            << "qztool: import ждёт два файла";
    }

    void versionSaysTheProgramAndItsVersion() {
        const Outcome outcome = RunTool({QStringLiteral("--version")}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.out.startsWith(QStringLiteral("qztool ")), qPrintable(outcome.out));
        // "qztool " takes up positions 0 to 6, so position 7 is the first character of the
        // version. Checking only for a digit keeps the test valid when the version changes.
        QVERIFY(outcome.out.at(7).isDigit());
        QCOMPARE(outcome.err, QString());
    }

    // Without the double dash the name would be taken for an option. The success here complements
    // the usage row in which "--fit" after the dash is counted as a file.
    void aFileNamedLikeAnOptionIsReadAfterTheDoubleDash() {
        QVERIFY(WriteAll(PathOf("--fit.txt"), GeneratedText(63)));
        const Outcome outcome = RunTool({"import", "--", "--fit.txt", "out.qz"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(ReadAll(PathOf("out.qz")), QuizBytes(RecordsOf(GeneratedSlots(63))));
    }

    void usageFaultsExitWithTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // None of the files named in the rows exist. A missing source gives exit code 1 elsewhere
        // in these tests, so a 2 here also shows that the command line is judged before the files
        // are.
        const Outcome outcome = RunTool(arguments, m_dir.path());
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.startsWith(message), qPrintable(outcome.err));
        QVERIFY(outcome.err.contains(QStringLiteral("qztool --help")));
        // An empty listing shows that a refused command line created nothing, not even an empty
        // target.
        QCOMPARE(Listing(m_dir.path()), QStringList());
    }

    // With 62 of the 63 cells filled, the import succeeds with a warning. Six full games take 6 ×
    // 9 = 54 questions, which leaves 8 of 9 for game 7. The warning goes to stderr and the summary
    // to stdout, and both are compared whole, including the Russian plural forms.
    void importWritesTheRecordsAndSaysItsWarnings() {
        QVERIFY(WriteAll(PathOf("вопросы.csv"), GeneratedCsv(62)));
        const Outcome outcome = RunTool({"import", "вопросы.csv", "игра.qz"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QStringLiteral("предупреждение: вопросы.csv: задано клеток: 62 из "
                                             "63, остальные пусты\n"));
        QCOMPARE(outcome.out,
                 QStringLiteral("читаю как CSV: разделитель «;», без заголовка, 62 строки\n"
                                "записано: игра.qz — геймы 1–6 полные; гейм 7: 8 вопросов из 9\n"
                                "62 вопроса; 0 ошибок; 1 предупреждение\n"));
        QCOMPARE(ReadAll(PathOf("игра.qz")), QuizBytes(RecordsOf(GeneratedSlots(62))));
    }

    // A Russian spreadsheet's "CSV (разделители — точки с запятой)": 20
    // questions of four variants in windows-1251, one command to a quiz the
    // game plays.
    void aTwentyQuestionSheetImportsInOneCommand() {
        QString sheet =
            QStringLiteral("№;Вопрос;Вариант 1;Вариант 2;Вариант 3;Вариант 4;Ответ\r\n");
        // The right answer cycles through the four variants: k % 4 + 1 gives 2, 3, 4, 1 for k = 1
        // to 4. Some questions therefore have the fourth variant as the right one and cannot
        // simply lose their last column. The first arg() fills both places marked %1, the second
        // fills %2.
        for (int k = 1; k <= 20; ++k)
            sheet +=
                QStringLiteral("%1;Вопрос %1?;один;два;три;четыре;%2\r\n").arg(k).arg(k % 4 + 1);
        // No option states the encoding, so the tool has to recognise windows-1251 by itself.
        QVERIFY(WriteAll(PathOf("лист.csv"), ToWindows1251(sheet)));
        const Outcome outcome = RunTool({"import", "лист.csv", "игра.qz"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        // The 21 lines are the header and 20 questions. Two full games take 18 of them, which
        // leaves 2 for game 3 and nothing for games 4 to 7.
        QCOMPARE(outcome.out,
                 QStringLiteral("читаю как CSV: разделитель «;», столбцы по заголовку, 21 строка\n"
                                "записано: игра.qz — геймы 1–2 полные; гейм 3: 2 вопроса из 9; "
                                "геймы 4–7 пустые\n"
                                "20 вопросов; 0 ошибок; 2 предупреждения\n"));
        QCOMPARE(outcome.err, QStringLiteral("предупреждение: лист.csv: больше трёх вариантов у 20 "
                                             "вопросов (№ 1–20): оставлены правильный и два первых "
                                             "неверных\n"
                                             "предупреждение: лист.csv: задано клеток: 20 из 63, "
                                             "остальные пусты\n"));
        const QuestionRecords records = ReadQuestionFile(PathOf("игра.qz"));
        // Question 3's right answer, the fourth variant, is kept as the third.
        QCOMPARE(TakeText(records[2], QuestionField::Variant3), QStringLiteral("четыре"));
        // Records number the right variant from 1. For k = 3 the sheet said 3 % 4 + 1 = 4; with
        // only three variants kept, both the text and the number have to move to 3.
        QCOMPARE(TakeRightVariant(records[2]), 3);
        // An incomplete quiz still passes the check, because full games are there to be played.
        const Outcome check = RunTool({"check", "игра.qz"}, m_dir.path());
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(check.out.contains(QStringLiteral("геймы 1–2 полные")), qPrintable(check.out));
    }

    void importTakesTheFormatGiven() {
        // The .dat ending tells nothing about the format, so the result depends on --format alone.
        // The option stands before the files in the first run and after them in the second.
        QVERIFY(WriteAll(PathOf("quiz.dat"), GeneratedText(63)));
        QCOMPARE(RunTool({"import", "--format", "text", "quiz.dat", "a.qz"}, m_dir.path()).exitCode,
                 0);
        QCOMPARE(ReadAll(PathOf("a.qz")), QuizBytes(RecordsOf(GeneratedSlots(63))));
        // Read as CSV the same lines are not questions.
        QCOMPARE(RunTool({"import", "quiz.dat", "b.qz", "--format=csv"}, m_dir.path()).exitCode, 1);
        QVERIFY(!QFile::exists(PathOf("b.qz")));
    }

    // Each row is one way for an import to fail, with the whole of stderr as the expected message.
    // The last line, which recommends --fit, belongs only to rows where that option would mend
    // every error.
    void failedImportLeavesTheTargetAsItWas_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("bytes"); // written as the source, unless empty
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("options");
        // The variant has 75 characters, 5 over the limit of 70 for a classic record. In UTF-8
        // they take 150 bytes, so the "на 5" in the message also proves that characters are
        // counted and not bytes.
        const QByteArray tooLong = "Вопрос?;" + QByteArray("ж").repeated(75) + ";б;в;1\n";
        // Every fault is tried twice, once with an earlier target to be preserved and once with no
        // target, where none may appear. The suffix keeps the row names distinct.
        for (const bool exists : {true, false}) {
            const char* suffix = exists ? "over a file" : "where there is none";
            QTest::addRow("too long for a record, --classic, %s", suffix)
                << "quiz.csv" << tooLong << exists
                << "quiz.csv, строка 1: вариант 1 длиннее 70 знаков на 5\n"
                   "1 вопрос; 1 ошибка; 0 предупреждений\n"
                   "Все ошибки исправит ключ --fit: тексты будут обрезаны до 70 знаков, а "
                   "знаки, которых нет в windows-1251, заменены на «?»\n"
                << QStringList{"--classic"};
            // Without --classic the limit for a question is 300 characters, and 305 exceeds it by
            // 5. The hint differs from the one above: it speaks only of cutting, not of replacing
            // characters.
            QTest::addRow("too long for the extension, %s", suffix)
                << "quiz.txt"
                << "? " + QByteArray("ж").repeated(305) + "\n+ а\n- б\n- в\n"
                << exists
                << "quiz.txt, строка 1: вопрос длиннее 300 знаков на 5\n"
                   "1 вопрос; 1 ошибка; 0 предупреждений\n"
                   "Все ошибки исправит ключ --fit: тексты будут обрезаны до допустимой длины\n"
                << QStringList();
            // The third variant is missing and cutting texts cannot supply it. The hint about
            // --fit is therefore absent, even though the first of the two errors could be mended.
            QTest::addRow("a fault --fit does not mend among those it does, %s", suffix)
                << "quiz.txt"
                << "? " + QByteArray("ж").repeated(305) + "\n+ а\n- б\n"
                << exists
                << "quiz.txt, строка 1: вопрос длиннее 300 знаков на 5\n"
                   "quiz.txt, строка 1: нет варианта 3\n"
                   "1 вопрос; 2 ошибки; 0 предупреждений\n"
                << QStringList();
            QTest::addRow("a missing picture, %s", suffix)
                << "quiz.csv"
                << QByteArray("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный;Картинка\n"
                              "Где?;а;б;в;1;\n"
                              "Что?;а;б;в;1;карта.png\n")
                << exists
                << "quiz.csv, строка 3: картинка «карта.png»: файл не найден\n"
                   "2 вопроса; 1 ошибка; 0 предупреждений\n"
                << QStringList();
            // The sheet names itself as the picture, which gives a file that exists but cannot be
            // decoded. This row and the next also use other headings for the column, "Image" and
            // "Рисунок".
            QTest::addRow("a picture that is no picture, %s", suffix)
                << "quiz.csv"
                << QByteArray("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный;Image\n"
                              "Что?;а;б;в;1;quiz.csv\n")
                << exists
                << "quiz.csv, строка 2: картинка «quiz.csv»: картинка не читается\n"
                   "1 вопрос; 1 ошибка; 0 предупреждений\n"
                << QStringList();
            // A single dot resolves to the folder itself: it exists, yet it is not a file, and it
            // gets a message of its own.
            QTest::addRow("a picture that is a folder, %s", suffix)
                << "quiz.csv"
                << QByteArray("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный;Рисунок\n"
                              "Что?;а;б;в;1;.\n")
                << exists
                << "quiz.csv, строка 2: картинка «.»: это папка, а не файл\n"
                   "1 вопрос; 1 ошибка; 0 предупреждений\n"
                << QStringList();
            // The source is well formed, and the option is what fails: it asks to start at
            // question 65 where there are only 64.
            QTest::addRow("a question after the last, %s", suffix)
                << "quiz.txt" << GeneratedText(64) << exists
                << "quiz.txt: в файле 64 вопроса, а взять их нужно с 65-го\n"
                   "64 вопроса; 1 ошибка; 0 предупреждений\n"
                << QStringList{"--from", "65"};
            QTest::addRow("a malformed row, %s", suffix)
                << "quiz.csv" << GeneratedCsv(5) + "\"Открытая кавычка;а;б;в;1\n"
                << exists
                << "quiz.csv, строка 6: кавычка, открытая в этой строке, не закрыта до конца "
                   "файла\n"
                   "6 вопросов; 1 ошибка; 0 предупреждений\n"
                << QStringList();
            // The character matters only because of --classic, which limits texts to windows-1251.
            // Without that option, texts in other alphabets are kept whole, as
            // aRichQuizExportsAndImportsBack() shows.
            QTest::addRow("not representable, --classic, %s", suffix)
                << "quiz.txt" << QByteArray("? Сколько ☺?\n+ а\n- б\n- в\n") << exists
                << "quiz.txt, строка 1: в вопросе знак «☺» (U+263A), которого нет в кодировке "
                   "windows-1251\n"
                   "1 вопрос; 1 ошибка; 0 предупреждений\n"
                   "Все ошибки исправит ключ --fit: тексты будут обрезаны до 70 знаков, а "
                   "знаки, которых нет в windows-1251, заменены на «?»\n"
                << QStringList{"--classic"};
            // The empty byte array tells the test not to create the source. No summary line is
            // expected, since nothing was read that could be counted.
            QTest::addRow("a missing source, %s", suffix)
                << "none.csv" << QByteArray() << exists << "none.csv: файл не найден\n"
                << QStringList();
        }
    }

    void failedImportLeavesTheTargetAsItWas() {
        QFETCH(QString, source);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, targetExists);
        QFETCH(QString, message);
        QFETCH(QStringList, options);
        if (!bytes.isEmpty())
            QVERIFY(WriteAll(PathOf(source), bytes));
        if (targetExists)
            QVERIFY(WriteAll(PathOf("target.qz"), kFormerTarget));
        // Taken after the source and any target are written. An equal listing after the run rules
        // out a new target and also a leftover temporary file.
        const QStringList before = Listing(m_dir.path());

        const Outcome outcome =
            RunTool(QStringList{"import", source, "target.qz"} + options, m_dir.path());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.err, message);
        QCOMPARE(Listing(m_dir.path()), before);
        // The listing compares names only, so the contents of an existing target need this
        // separate comparison.
        if (targetExists)
            QCOMPARE(ReadAll(PathOf("target.qz")), kFormerTarget);
    }

    // The source is valid, so only the missing folder "none" can cause the failure. The message
    // gives the target's bare name without that folder.
    void importIntoAMissingFolderFails() {
        QVERIFY(WriteAll(PathOf("quiz.txt"), GeneratedText(63)));
        const Outcome outcome = RunTool({"import", "quiz.txt", "none/target.qz"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.err,
                 QStringLiteral("target.qz: неверное имя файла или нет такой папки\n"));
    }

    // The two arguments differ as strings but lead to the same file, so comparing the names as
    // typed would not be enough. This counts as a usage fault, hence exit code 2, and the source
    // must keep its bytes.
    void importRefusesToWriteOverItsSource() {
        QVERIFY(WriteAll(PathOf("quiz.qz"), GeneratedText(63)));
        const Outcome outcome = RunTool({"import", "quiz.qz", "./quiz.qz"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(ReadAll(PathOf("quiz.qz")), GeneratedText(63));
    }

    // The extension of the name selects the format of the export, and the import recognises it
    // again without --format.
    void exportThenImportGivesTheSameBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << QStringLiteral("out.txt");
        QTest::newRow("csv") << QStringLiteral("out.csv");
    }

    void exportThenImportGivesTheSameBytes() {
        QFETCH(QString, name);
        // Forty questions fill four games and 4 cells of the fifth, so the round trip must also
        // preserve empty cells.
        QVERIFY(WriteAll(PathOf("source.txt"), GeneratedText(40)));
        QCOMPARE(RunTool({"import", "source.txt", "first.qz"}, m_dir.path()).exitCode, 0);
        const Outcome exported = RunTool({"export", "first.qz", name}, m_dir.path());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.err, QString());
        QCOMPARE(RunTool({"import", name, "second.qz"}, m_dir.path()).exitCode, 0);
        QCOMPARE(ReadAll(PathOf("second.qz")), ReadAll(PathOf("first.qz")));
    }

    // A quiz with whole texts in other alphabets, pictures and titles goes
    // out and comes back the same: through CSV byte for byte, pictures
    // included; through text without its pictures, which a warning names.
    void aRichQuizExportsAndImportsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        // The empty warning also marks the CSV row: the test uses it to choose between the
        // byte-for-byte comparison and the one without pictures.
        QTest::newRow("csv") << QStringLiteral("out.csv") << QString();
        QTest::newRow("text") << QStringLiteral("out.txt")
                              << QStringLiteral("предупреждение: out.txt: картинки в текст не "
                                                "выгружаются, их выгрузит CSV: гейм 1, клетка А; "
                                                "гейм 2, клетка Б\n");
    }

    void aRichQuizExportsAndImportsBack() {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("pics")));
        // The two pictures differ in size and colour, so swapping them between cells would be
        // noticed.
        const QByteArray red = PngBytes(16, 9);
        const QByteArray green = PngBytes(9, 16, qRgb(0, 160, 0));
        PutFile(PathOf("pics/red.png"), red);
        PutFile(PathOf("pics/green.png"), green);
        // This text tests several things at once: it is longer than the 70 characters of a classic
        // record, "₂" is not in windows-1251, and the semicolon and the quotes have to survive as
        // CSV content.
        const QString longQuestion =
            QStringLiteral("Какой газ обозначают формулой CO₂, и зачем он нужен растениям; "
                           "«кавычки» и \"двойные\" кавычки тоже?");
        QString source = QStringLiteral(
            "Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Тема;Картинка\n");
        // A quoted CSV field writes each inner quote twice. Without the replacement the field
        // would end at the first inner quote, and the semicolon in the text would split the row.
        source +=
            QStringLiteral("1;А;\"%1\";углекислый газ;Émile;½;1;Химия;pics/red.png\n")
                .arg(QString(longQuestion).replace(QStringLiteral("\""), QStringLiteral("\"\"")));
        source += QStringLiteral("1;Б;Просто?;а;б;в;2;Химия;\n");
        // The question is exactly 300 characters long, the most that an import accepts, so it must
        // pass uncut.
        source += QStringLiteral("2;Б;%1;%2;б;в;3;;pics/green.png\n")
                      .arg(QString(300, QChar(u'Щ')), QString(120, QChar(u'ß')));
        source += QStringLiteral("7;И;Последний?;а;б;в;1;Конец;\n");
        PutFile(PathOf("source.csv"), source.toUtf8());
        const Outcome first = RunTool({"import", "source.csv", "first.qz"}, m_dir.path());
        QCOMPARE(first.exitCode, 0);
        // Whole texts are counted for two questions, 1-А and 2-Б, because the others fit a classic
        // record. Two titles are counted, not three, as both rows of game 1 give the same one.
        QVERIFY2(first.out.contains(QStringLiteral("целые тексты: 2 вопроса (в классических "
                                                   "записях сокращены); картинок: 2; названий "
                                                   "геймов: 2")),
                 qPrintable(first.out));
        const RichQuizRead read = ReadRichQuizFile(PathOf("first.qz"));
        QCOMPARE(read.state, ExtensionState::Read);
        QCOMPARE(read.quiz.TextsOf(0).texts[0], longQuestion);
        // Cells are numbered through all games, nine to each. Game 2, cell Б is (2 − 1) × 9 + 1 =
        // 10, counting from zero. Titles are indexed by game, so 6 is game 7.
        QCOMPARE(read.quiz.extras[10].picture, green);
        QCOMPARE(read.quiz.titles[6], QStringLiteral("Конец"));

        const Outcome exported = RunTool({"export", "first.qz", name}, m_dir.path());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.err, warning);
        QCOMPARE(RunTool({"import", name, "second.qz"}, m_dir.path()).exitCode, 0);
        if (warning.isEmpty()) {
            // The pictures' folder takes its name from out.csv, and each file is named after its
            // game and cell.
            QCOMPARE(Listing(PathOf("out-картинки")),
                     (QStringList{QStringLiteral("1-А.png"), QStringLiteral("2-Б.png")}));
            QCOMPARE(ReadAll(PathOf("out-картинки/1-А.png")), red);
            QCOMPARE(ReadAll(PathOf("second.qz")), ReadAll(PathOf("first.qz")));
            // What follows applies to the text format only, where the pictures are lost and the
            // files cannot be equal as a whole.
            return;
        }
        // The expectation is the first quiz with its pictures removed, so titles and whole texts
        // must still come back through the text format.
        RichQuiz expected = read.quiz;
        for (RichSlot& slot : expected.extras)
            slot.picture.clear();
        // The records' bytes are the same; the extension lacks the pictures.
        const RichQuiz back = ReadRichQuizFile(PathOf("second.qz")).quiz;
        QCOMPARE(QuizBytes(back.records), QuizBytes(expected.records));
        QVERIFY(back == expected);
        QVERIFY(!QFile::exists(PathOf("out-картинки")));
    }

    // An export over a former one replaces its pictures as it replaces the
    // file; where the pictures' folder cannot be made nothing is written.
    void anExportOverAFormerOne() {
        RichQuiz quiz;
        quiz.records = RecordsOf(GeneratedSlots(9));
        // Slot 0 is game 1, cell А, hence the file name 1-А.png below.
        quiz.extras[0].picture = PngBytes(4, 4);
        WriteRichQuizFile(PathOf("quiz.qz"), quiz);
        QCOMPARE(RunTool({"export", "quiz.qz", "out.csv"}, m_dir.path()).exitCode, 0);
        // Both files are spoiled so that the second export has to rewrite them. If it kept a
        // picture that was already there, "changed" would remain.
        PutFile(PathOf("out-картинки/1-А.png"), "changed");
        PutFile(PathOf("out.csv"), "changed");
        QCOMPARE(RunTool({"export", "quiz.qz", "out.csv"}, m_dir.path()).exitCode, 0);
        QCOMPARE(ReadAll(PathOf("out-картинки/1-А.png")), quiz.extras[0].picture);
        // The CSV refers to the picture by a path relative to itself, which is how an import finds
        // it again.
        QVERIFY(ReadAll(PathOf("out.csv")).contains("out-картинки/1-А.png"));

        VerifyExportBlocked("quiz.qz", "other-картинки", "папка картинок не создаётся");
    }

    // check says what the extension holds, what the game cannot show, and
    // why an extension is not read.
    void checkReportsTheExtension() {
        // Each kind of content goes into a different slot, so every line of the report can be
        // traced to one assignment. Slot 1 is game 1, cell Б; slots 12 and 13 are 9 + 3 and 9 + 4,
        // that is game 2, cells Г and Д; title 1 belongs to game 2.
        RichQuiz quiz;
        quiz.records = RecordsOf(GeneratedSlots(63));
        quiz.extras[1].texts = std::array<QString, 4>{QStringLiteral("Émile?"), "а", "б", "в"};
        quiz.extras[12].picture = PngBytes(4, 4);
        // These bytes are stored like any picture. The report therefore counts two pictures and
        // mentions the unreadable one separately under the remarks, while the quiz remains
        // playable.
        quiz.extras[13].picture = QByteArray("not a picture");
        quiz.titles[1] = QStringLiteral("География");
        WriteRichQuizFile(PathOf("rich.qz"), quiz);
        // The length depends on how the PNG was encoded, so it is measured and not written into
        // the expected text.
        const qint64 size = QFileInfo(PathOf("rich.qz")).size();
        const Outcome rich = RunTool({"check", "rich.qz"}, m_dir.path());
        QCOMPARE(rich.exitCode, 0);
        // Comparing lists of lines makes a failure report the first line that differs instead of
        // printing the whole text.
        QCOMPARE(rich.out.split(QLatin1Char('\n')),
                 QStringLiteral("rich.qz: %1 байт\nгеймы 1–7 полные\n"
                                "Дополнение после вопросов:\n"
                                "  целые тексты (1 вопрос; в классических записях сокращены) — "
                                "гейм 1: Б\n"
                                "  2 картинки — гейм 2: Г, Д\n"
                                "  названия геймов — 2 «География»\n"
                                "Замечания:\n"
                                "  картинка не читается — гейм 2: Д\n"
                                "Играть можно.\n")
                     .arg(size)
                     .split(QLatin1Char('\n')));

        // Another program changed a record after the extension was written.
        QByteArray bytes = ReadAll(PathOf("rich.qz"));
        // Offset 1 lies within the first record. The extension after the records stays as it was
        // but no longer matches them, so the tool has to fall back on the records.
        bytes[1] = 'X';
        PutFile(PathOf("stale.qz"), bytes);
        const Outcome stale = RunTool({"check", "stale.qz"}, m_dir.path());
        QCOMPARE(stale.exitCode, 0);
        QVERIFY2(stale.out.contains(QStringLiteral(
                     "Дополнение после вопросов:\n  дополнение после вопросов не прочитано "
                     "(записи изменены другой программой); вопросы взяты из классических "
                     "записей\n")),
                 qPrintable(stale.out));
        // The answer key and the export say it too, and go on with the records.
        const Outcome answers = RunTool({"answers", "stale.qz", "stale.pdf"}, m_dir.path());
        QCOMPARE(answers.exitCode, 0);
        QCOMPARE(answers.err,
                 QStringLiteral("предупреждение: stale.qz: дополнение после вопросов не "
                                "прочитано (записи изменены другой программой); вопросы взяты "
                                "из классических записей\n"));
        // "%PDF-" is the signature at the start of a PDF file. The pages themselves are not
        // examined.
        QVERIFY(ReadAll(PathOf("stale.pdf")).startsWith("%PDF-"));
    }

    // A sheet with a sound column: the import keeps each sound, check lists
    // them, a CSV export writes them beside itself and imports back to the
    // same bytes; a sound whose header lies is a fault of its line.
    void soundsGoInAndOut() {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("звуки")));
        // The same tone is encoded in two formats, so the test can tell whether each sound kept
        // its own bytes and its own file ending.
        const QByteArray ogg =
            EncodedSound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 1, ToneFrames(440, 48000, 1, 1));
        const QByteArray mp3 = EncodedSound(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 1,
                                            ToneFrames(440, 48000, 1, 1));
        PutFile(PathOf("звуки/ля.ogg"), ogg);
        PutFile(PathOf("звуки/ля.mp3"), mp3);
        PutFile(PathOf("source.csv"),
                "Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Звук\n"
                "1;А;Какая нота?;Ля;До;Ми;1;звуки/ля.ogg\n"
                "2;В;А эта?;Ля;До;Ми;1;звуки/ля.mp3\n"
                "7;И;Без звука?;а;б;в;1;\n");
        const Outcome first = RunTool({"import", "source.csv", "first.qz"}, m_dir.path());
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains(QStringLiteral("; гейм 7: 1 вопрос из 9; звуков: 2\n")),
                 qPrintable(first.out));
        const RichQuiz quiz = ReadRichQuizFile(PathOf("first.qz")).quiz;
        // Sounds are kept as the encoded bytes of the source file, without being encoded again.
        // Index 11 is game 2, cell В: 9 + 2.
        QCOMPARE(quiz.extras[0].sound, ogg);
        QCOMPARE(quiz.extras[11].sound, mp3);

        const Outcome check = RunTool({"check", "first.qz"}, m_dir.path());
        // The expected text stops after "MP3, ", which leaves the reported length and size of that
        // file open. For Ogg the length is fixed at 1,0 с and the size is taken from the encoded
        // bytes.
        QVERIFY2(check.out.contains(QStringLiteral("Дополнение после вопросов:\n"
                                                   "  2 звука — гейм 1: А; гейм 2: В\n"
                                                   "    гейм 1, клетка А: Ogg Vorbis, 1,0 с, %1 "
                                                   "байт\n"
                                                   "    гейм 2, клетка В: MP3, ")
                                        .arg(ogg.size())),
                 qPrintable(check.out));

        const Outcome exported = RunTool({"export", "first.qz", "out.csv"}, m_dir.path());
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(exported.err, QString());
        // The ending of each exported file follows the format of the sound: .ogg for the first and
        // .mp3 for the second.
        QCOMPARE(Listing(PathOf("out-звуки")),
                 (QStringList{QStringLiteral("1-А.ogg"), QStringLiteral("2-В.mp3")}));
        QCOMPARE(ReadAll(PathOf("out-звуки/2-В.mp3")), mp3);
        QCOMPARE(RunTool({"import", "out.csv", "second.qz"}, m_dir.path()).exitCode, 0);
        QCOMPARE(ReadAll(PathOf("second.qz")), ReadAll(PathOf("first.qz")));

        // Where the sounds' folder cannot be made nothing is written.
        VerifyExportBlocked("first.qz", "other-звуки", "папка звуков не создаётся");

        // The header promises 160000 bytes of samples, but only 16000 follow. At 8000 frames a
        // second and 2 bytes a frame that is 1 second of sound instead of 10, the two figures
        // quoted in the message below.
        PutFile(PathOf("звуки/лжец.wav"), WaveBytes(8000, 1, QByteArray(16000, '\0'), 160000));
        PutFile(PathOf("lying.csv"), "Вопрос;Вариант 1;Вариант 2;Вариант 3;Ответ;Sound\n"
                                     "Что звучит?;Ля;До;Ми;1;звуки/лжец.wav\n");
        const Outcome lying = RunTool({"import", "lying.csv", "lying.qz"}, m_dir.path());
        QCOMPARE(lying.exitCode, 1);
        QVERIFY2(lying.err.startsWith(QStringLiteral(
                     "lying.csv, строка 2: звук «звуки/лжец.wav»: звук короче, чем сказано в его "
                     "заголовке: 1,0 с вместо 10,0 с\n")),
                 qPrintable(lying.err));
        // The lying sound is an error, not a warning, so no quiz is written without it.
        QVERIFY(!QFile::exists(PathOf("lying.qz")));
    }

    // A picture no reader can decode is carried, never a crash.
    void aBadPictureIsCarriedThrough() {
        RichQuiz quiz;
        quiz.records = RecordsOf(GeneratedSlots(9));
        // The data begins with the PNG signature, but what follows is no image. The export still
        // names the file .png, as the message further down shows.
        quiz.extras[0].picture = QByteArray("\x89PNG\r\n\x1a\n broken");
        WriteRichQuizFile(PathOf("bad.qz"), quiz);
        // The answer key is written even though the picture cannot be drawn, and the export below
        // copies the bytes out as they are.
        QCOMPARE(RunTool({"answers", "bad.qz", "bad.pdf"}, m_dir.path()).exitCode, 0);
        QVERIFY(ReadAll(PathOf("bad.pdf")).startsWith("%PDF-"));
        QCOMPARE(RunTool({"export", "bad.qz", "bad.csv"}, m_dir.path()).exitCode, 0);
        // Read back, it is a fault of its row: the import writes nothing.
        const Outcome back = RunTool({"import", "bad.csv", "back.qz"}, m_dir.path());
        QCOMPARE(back.exitCode, 1);
        QVERIFY2(
            back.err.contains(QStringLiteral("bad.csv, строка 2: картинка "
                                             "«bad-картинки/1-А.png»: картинка не читается\n")),
            qPrintable(back.err));
        QVERIFY(!QFile::exists(PathOf("back.qz")));
    }

    void exportSaysWhatWouldNotComeBack() {
        QuestionRecords records = RecordsOf(GeneratedSlots(63));
        // The variants are numbered 1 to 3, and no import yields a 9. Record 4 is the fifth cell
        // of game 1, Д, which the warning names. The export still succeeds, as the fault lies in
        // the quiz and not in the writing.
        StoreRightVariant(records[4], 9);
        QVERIFY(WriteAll(PathOf("odd.qz"), QuizBytes(records)));
        const Outcome outcome = RunTool({"export", "odd.qz", "odd.csv"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QStringLiteral("предупреждение: odd.csv: гейм 1, клетка Д: "
                                             "загрузится обратно не таким, как в файле "
                                             "вопросов\n"));
        QVERIFY(QFile::exists(PathOf("odd.csv")));
    }

    void exportOfAnUnreadableFileWritesNothing() {
        // A hundred bytes are far less than the 63 records require. The length alone is enough to
        // refuse the file, whatever the bytes hold.
        QVERIFY(WriteAll(PathOf("short.qz"), QByteArray(100, '\0')));
        const Outcome outcome = RunTool({"export", "short.qz", "out.txt"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.err,
                 QStringLiteral(
                     "short.qz: файл короче 63 записей: это не файл вопросов или он обрезан\n"));
        QVERIFY(!QFile::exists(PathOf("out.txt")));
    }

    // A quiz is playable once at least one game is complete. With 61 questions, six games are full
    // and the seventh has 61 − 54 = 7; with 8 questions not even the first is full, and the exit
    // code becomes 1.
    void checkExitsWithZeroOnlyWhenPlayable() {
        QVERIFY(WriteAll(PathOf("full.qz"), QuizBytes(RecordsOf(GeneratedSlots(63)))));
        QVERIFY(WriteAll(PathOf("part.qz"), QuizBytes(RecordsOf(GeneratedSlots(61)))));
        const Outcome full = RunTool({"check", "full.qz"}, m_dir.path());
        QCOMPARE(full.exitCode, 0);
        // The size is the same for all three files, as empty cells take up room too: 63 records of
        // 288 bytes make 18144.
        QCOMPARE(full.out,
                 QStringLiteral("full.qz: 18144 байт\nгеймы 1–7 полные\nИграть можно.\n"));
        const Outcome part = RunTool({"check", "part.qz"}, m_dir.path());
        QCOMPARE(part.exitCode, 0);
        QCOMPARE(part.out, QStringLiteral("part.qz: 18144 байт\nгеймы 1–6 полные; гейм 7: 7 "
                                          "вопросов из 9\nИграть можно.\n"));
        QVERIFY(WriteAll(PathOf("few.qz"), QuizBytes(RecordsOf(GeneratedSlots(8)))));
        const Outcome few = RunTool({"check", "few.qz"}, m_dir.path());
        QCOMPARE(few.exitCode, 1);
        QCOMPARE(few.out, QStringLiteral("few.qz: 18144 байт\nгейм 1: 8 вопросов из 9; геймы 2–7 "
                                         "пустые\nИграть нельзя.\n"));
        const Outcome missing = RunTool({"check", "none.qz"}, m_dir.path());
        QCOMPARE(missing.exitCode, 1);
        // For check the verdict is the output, so even a missing file is reported on stdout. The
        // other commands report it on stderr.
        QCOMPARE(missing.out, QStringLiteral("none.qz: файл не найден\nИграть нельзя.\n"));
    }

    // RunTool has removed the display settings, so the PDF must be made without a screen. The
    // Russian file name also covers passing non-Latin arguments to the tool.
    void answersWritesAPdfWithoutADisplay() {
        QVERIFY(WriteAll(PathOf("quiz.qz"), QuizBytes(RecordsOf(GeneratedSlots(63)))));
        const Outcome outcome = RunTool({"answers", "quiz.qz", "ответы.pdf"}, m_dir.path());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QString());
        QVERIFY(ReadAll(PathOf("ответы.pdf")).startsWith("%PDF-"));

        const Outcome missing = RunTool({"answers", "none.qz", "none.pdf"}, m_dir.path());
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.err, QStringLiteral("none.qz: файл не найден\n"));
        // A source that cannot be read must not leave an empty PDF behind.
        QVERIFY(!QFile::exists(PathOf("none.pdf")));
    }
};

// The guiless variant creates a QCoreApplication, so the test itself needs no display either. The
// moc file has to be included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestQzTool)
#include "tst_qztool.moc"
