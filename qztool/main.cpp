// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// qztool: question files from and to text and spreadsheets, their check and
// their answer key, from the command line. Exit codes: 0 done, 1 bad input,
// 2 a command line that does not say what to do.

#include "answerkey.h"
#include "commandline.h"
#include "consoletext.h"
#include "quizbank.h"
#include "quizbuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace {

using namespace trimarka;
using bank::Counted;

// Runs one command on question files and returns an exit code. main sets up Qt and passes the
// arguments to Run, which answers help and version, sorts the rest into options and file names,
// and calls Import, Export, Check or Answers. Each of these checks its own number of files before
// it reads anything. Results go to standard output through Tell; warnings and errors go to
// standard error through Say. Mistakes in the command line return through Usage, while failures in
// reading or writing mostly travel as exceptions to main, which turns them into the code for bad
// input.
constexpr int kDone = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = kUsageExitCode;

// %1, %2: the whole question's and variant's limits; %3: a record's; %4, %5:
// a sound's.
const char* const kHelp =
    "qztool — файлы вопросов «Тримарки» (.qz): загрузка из текста и таблиц,\n"
    "выгрузка, проверка и лист ответов.\n"
    "\n"
    "  qztool import ИСТОЧНИК ФАЙЛ.qz [--format text|csv|aiken] [--from N] [--fit]\n"
    "                [--classic]\n"
    "      Записывает до 63 вопросов источника в файл вопросов. Вид источника\n"
    "      определяется по расширению и содержимому, если не задан --format:\n"
    "      text  — «== гейм», «? вопрос», «+ правильный», «- неверный»;\n"
    "      csv   — строка таблицы на вопрос: [№ или гейм; клетка;] вопрос;\n"
    "              варианты; правильный (номер, буква или текст варианта);\n"
    "              столбцы находятся по заголовку; разделитель — запятая,\n"
    "              точка с запятой или табуляция;\n"
    "      aiken — вопрос, «A) …», «B) …», «C) …», «ANSWER: B»; так же\n"
    "              читаются списки «1. Вопрос», «а) …», «Ответ: б».\n"
    "      Из четырёх и более вариантов остаются правильный и два первых\n"
    "      неверных. Из большого файла берутся первые 63 вопроса.\n"
    "      Длинные тексты (вопрос до %1 знаков, вариант до %2) и знаки\n"
    "      любых алфавитов сохраняются целыми в дополнении после вопросов;\n"
    "      старые программы видят их сокращёнными. Столбец «Тема» (Topic)\n"
    "      и строки «== название» дают названия геймов, столбец «Картинка»\n"
    "      (Рисунок, Image, Picture) — картинки, столбец «Звук» (Sound,\n"
    "      Audio) — звуки WAV, FLAC, Ogg Vorbis, Opus или MP3 (до %4 и\n"
    "      %5): путь от папки источника.\n"
    "      --from N    начать с вопроса N источника;\n"
    "      --fit       обрезать тексты длиннее допустимого (каждый случай\n"
    "                  назван);\n"
    "      --classic   только классические записи, без дополнения: тексты\n"
    "                  до %3 знаков windows-1251 (с --fit обрезаются, а\n"
    "                  недостающие знаки заменяются на «?»), без картинок,\n"
    "                  звуков и названий.\n"
    "      При любой ошибке источника ФАЙЛ.qz остаётся прежним.\n"
    "  qztool export ФАЙЛ.qz ВЫХОД.txt|ВЫХОД.csv\n"
    "      Выгружает вопросы целыми текстами и названия геймов текстом или\n"
    "      таблицей CSV (UTF-8); в CSV и картинки, и звуки: в папки\n"
    "      ВЫХОД-картинки и ВЫХОД-звуки рядом, по гейму и клетке (1-А.png,\n"
    "      1-А.ogg).\n"
    "  qztool check ФАЙЛ.qz\n"
    "      Короткий отчёт: размер, длины, правильные варианты, пустые клетки,\n"
    "      повторы, полные геймы, что хранит дополнение после вопросов (и\n"
    "      каждый звук: формат, длина, размер; звук, который не читается).\n"
    "      Код выхода 0, если хоть один гейм полный и ошибок нет, и 1 иначе.\n"
    "  qztool answers ФАЙЛ.qz ОТВЕТЫ.pdf\n"
    "      Лист ответов для ведущего (A4): по странице на гейм, целые\n"
    "      тексты, маленькие картинки и имена звуков, как их выгружает CSV.\n"
    "  qztool --help | --version\n"
    "\n"
    "«--» заканчивает ключи: всё после него — имена файлов.\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — ошибка во входных данных, 2 — неверная\n"
    "командная строка.\n";

// Standard error keeps the messages apart from results that are sent on to a file or another
// program.
void Say(const QString& text) {
    WriteConsoleText(stderr, text + QLatin1Char('\n'));
}

// Returns the exit code, so a caller can state the problem and leave in one statement.
int Usage(const QString& problem) {
    Say(QStringLiteral("qztool: %1").arg(problem));
    Say(QStringLiteral("Подробнее: qztool --help"));
    return kUsage;
}

void Tell(const QString& text) {
    WriteConsoleText(stdout, text + QLatin1Char('\n'));
    // Flushed at once, so that these lines keep their order with those on standard error when both
    // go to the same terminal.
    std::fflush(stdout);
}

void SayNotes(const QList<SourceNote>& notes) {
    // Splitting an empty text still gives one empty entry, which would come out as a warning
    // without words.
    if (notes.isEmpty())
        return;
    for (const QString& line : NotesText(notes).split(QLatin1Char('\n')))
        Say(QStringLiteral("предупреждение: %1").arg(line));
}

// The suffix is given without its dot and compared regardless of case: for «qz», A.QZ matches and
// a.qz.txt does not, because only the part after the last dot counts.
bool HasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal. They are empty for a missing file, so both files must exist, or two missing ones
    // would count as the same.
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

// The question file with its extension; the extension's warning, when it was
// not read, said on standard error.
RichQuiz ReadQz(const QString& path) {
    try {
        const RichQuizRead read = ReadRichQuizFile(path);
        // A warning does not stop the reading: the quiz is returned all the same.
        if (!read.warning.isEmpty())
            Say(QStringLiteral("предупреждение: %1").arg(read.warning));
        return read.quiz;
    } catch (const EInOutError& error) {
        // The error is thrown again with the file's name in front. toStdString writes UTF-8, which
        // main reads back with fromUtf8.
        throw std::runtime_error(QStringLiteral("%1: %2")
                                     .arg(QFileInfo(path).fileName(), InOutErrorText(error))
                                     .toStdString());
    }
}

// What the extension of an import holds, for the line that says what was
// written: «; целые тексты: 11 вопросов; картинок: 2; звуков: 3; названий
// геймов: 7».
QString ExtensionSummary(const ImportedQuiz& quiz) {
    int whole = 0;
    int pictures = 0;
    int sounds = 0;
    // One slot may count in all three sums, for instance a long question with both a picture and a
    // sound.
    for (const RichSlot& slot : quiz.extras) {
        whole += NeedsWholeTexts(slot) ? 1 : 0;
        pictures += slot.picture.isEmpty() ? 0 : 1;
        sounds += slot.sound.isEmpty() ? 0 : 1;
    }
    const auto titles = std::count_if(quiz.titles.begin(), quiz.titles.end(),
                                      [](const QString& title) { return !title.isEmpty(); });
    // Each part brings its own «; » and is left out when its count is zero, so the result can be
    // added straight after the line about the games, and may be empty.
    QString said;
    if (whole > 0)
        said += QStringLiteral("; целые тексты: %1 (в классических записях сокращены)")
                    .arg(Counted(whole, "вопрос", "вопроса", "вопросов"));
    if (pictures > 0)
        said += QStringLiteral("; картинок: %1").arg(pictures);
    if (sounds > 0)
        said += QStringLiteral("; звуков: %1").arg(sounds);
    if (titles > 0)
        said += QStringLiteral("; названий геймов: %1").arg(titles);
    return said;
}

// What the command line asks besides the command and its files.
struct Options {
    ImportOptions import;
    // The names of the options met so far, without any «=value», by which Run finds one given
    // twice.
    QStringList given;
};

int Import(const QStringList& args, const ImportOptions& options) {
    if (args.size() != 2)
        return Usage(QStringLiteral("import ждёт два файла: ИСТОЧНИК и ФАЙЛ.qz"));
    const QString& source = args[0];
    const QString& target = args[1];
    if (!HasSuffix(target, "qz"))
        return Usage(QStringLiteral("файл вопросов должен называться *.qz: %1").arg(target));
    // Checked before anything is opened, since writing the result would replace the source.
    if (SameFile(source, target))
        return Usage(QStringLiteral("источник и файл вопросов — один и тот же файл"));
    ImportedQuiz quiz;
    // The source is read in full before the target is written, so a fault in it leaves an existing
    // question file as it was.
    try {
        quiz = ReadQuizSource(source, options);
    } catch (const QuizSourceError& error) {
        if (!error.Reading().isEmpty())
            Tell(error.Reading());
        // Each fault gets a line of its own on standard error, before the summary that counts
        // them.
        for (const QString& line : NotesText(error.Faults()).split(QLatin1Char('\n')))
            Say(line);
        // A source that could not be read at all has no questions to count.
        if (!error.Reading().isEmpty())
            Say(ImportSummary(error.Questions(), error.Faults().size(), 0));
        if (const QString mend = FitWouldMend(error.Faults(), options.classic); !mend.isEmpty())
            Say(mend);
        return kBadInput;
    }
    Tell(quiz.reading);
    SayNotes(quiz.warnings);
    // A failed write is passed on with the target's name, and main ends with the code for bad
    // input.
    try {
        WriteRichQuizFile(target, quiz.Rich());
    } catch (const EInOutError& error) {
        throw std::runtime_error(QStringLiteral("%1: %2")
                                     .arg(QFileInfo(target).fileName(), InOutErrorText(error))
                                     .toStdString());
    }
    // One arg call fills all three places at once, so a «%2» inside a file name is not taken for a
    // place to fill.
    Tell(QStringLiteral("записано: %1 — %2%3")
             .arg(QFileInfo(target).fileName(), GamesLine(quiz.records), ExtensionSummary(quiz)));
    Tell(ImportSummary(quiz.entries, 0, quiz.warnings.size()));
    return kDone;
}

int Export(const QStringList& args) {
    if (args.size() != 2)
        return Usage(QStringLiteral("export ждёт два файла: ФАЙЛ.qz и ВЫХОД.txt или ВЫХОД.csv"));
    // The output's name alone decides the format. An empty result means that its extension is not
    // one that can be written.
    const std::optional<QuizFormat> format = ExportFormatOf(args[1]);
    if (!format)
        return Usage(QStringLiteral("выгрузка пишется в файл .txt или .csv: %1").arg(args[1]));
    const ExportedQuiz exported =
        ExportQuiz(ReadQz(args[0]), *format, QFileInfo(args[1]).fileName());
    // Said before the files are written, so the warnings are seen even if writing fails.
    SayNotes(exported.warnings);
    WriteExport(args[1], exported);
    return kDone;
}

int Check(const QStringList& args) {
    if (args.size() != 1)
        return Usage(QStringLiteral("check ждёт один файл: ФАЙЛ.qz"));
    const QuizCheck check = CheckQuestionFile(args[0]);
    // Written directly as UTF-8 and not through Tell, which would add another line break.
    std::fputs(QuizCheckReport(QFileInfo(args[0]).fileName(), check).toUtf8().constData(), stdout);
    // The report is printed either way; only the exit code tells a script whether the file can be
    // played.
    return check.Playable() ? kDone : kBadInput;
}

int Answers(const QStringList& args) {
    if (args.size() != 2)
        return Usage(QStringLiteral("answers ждёт два файла: ФАЙЛ.qz и ОТВЕТЫ.pdf"));
    if (!HasSuffix(args[1], "pdf"))
        return Usage(QStringLiteral("лист ответов пишется в файл .pdf: %1").arg(args[1]));
    // Needs the QGuiApplication that main creates for this command alone. The question file is
    // read first, as an argument, so an unreadable one stops the command before the PDF is begun.
    WriteAnswerKeyPdf(args[1], ReadQz(args[0]), QFileInfo(args[0]).fileName());
    return kDone;
}

int Run(QStringList args) {
    // The list starts with the program's name. It is taken off here, and args is a copy that may
    // be shortened freely.
    const QString program = QFileInfo(args.takeFirst()).fileName();
    if (args.isEmpty())
        return Usage(QStringLiteral("не задана команда"));
    const int end = static_cast<int>(args.indexOf(QStringLiteral("--")));
    // Help and version count only before «--»: in «qztool check -- --help» the last word is a file
    // name. Before it they win wherever they stand, even in an otherwise wrong command line.
    const QStringList options = end < 0 ? args : args.mid(0, end);
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        // Each arg fills the lowest number still open, so the order of the calls must follow %1 to
        // %3; the last call fills %4 and %5 together.
        std::fputs(QString::fromUtf8(kHelp)
                       .arg(kWholeQuestionLimit)
                       .arg(kWholeVariantLimit)
                       .arg(kTextCapacity)
                       .arg(MebibytesText(kSoundByteLimit), MinutesText(kSoundLengthLimitMs))
                       .toUtf8()
                       .constData(),
                   stdout);
        return kDone;
    }
    if (options.contains(QStringLiteral("--version"))) {
        Tell(QStringLiteral("%1 %2").arg(program, QStringLiteral(TRIMARKA_VERSION)));
        return kDone;
    }
    // The command has to come first: in «qztool --fit import» the word --fit is taken as the
    // command and refused at the end.
    const QString command = args.takeFirst();
    if (command == QLatin1String("--"))
        return Usage(QStringLiteral("не задана команда"));
    Options asked;
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone «-» counts as a file name. Because optionsEnded is tested first, so does
        // everything after «--», including a second «--».
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            files.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Both spellings are accepted: «--from=64» is split here into the name --from and the
        // value 64, while «--from 64» takes its value from the next argument.
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        if (name != QLatin1String("--format") && name != QLatin1String("--from") &&
            name != QLatin1String("--fit") && name != QLatin1String("--classic"))
            return Usage(QStringLiteral("неизвестный ключ %1").arg(arg));
        // Only names are compared, so «--from=1 --from 2» is refused although the spellings and
        // the values differ.
        if (asked.given.contains(name))
            return Usage(QStringLiteral("ключ %1 задан дважды").arg(name));
        asked.given.append(name);
        // Tested after the name, so «check --fit» is told that the option belongs to import, while
        // a misspelt option is called unknown under any command.
        if (command != QLatin1String("import"))
            return Usage(QStringLiteral("%1 бывает только у import").arg(name));
        if (name == QLatin1String("--fit") || name == QLatin1String("--classic")) {
            // Even an empty value, as in «--fit=», is refused.
            if (equals >= 0)
                return Usage(QStringLiteral("у %1 не бывает значения").arg(name));
            (name == QLatin1String("--fit") ? asked.import.fit : asked.import.classic) = true;
            continue;
        }
        QString value;
        if (equals >= 0) {
            // «--from=» leaves an empty value here, which the number check below refuses.
            value = arg.mid(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1] != QLatin1String("--")) {
            // The next argument is used up even if it starts with a dash, so «--from -5» is
            // reported as a wrong number and not as an unknown option.
            value = args[++i];
        } else {
            return Usage(name == QLatin1String("--format")
                             ? QStringLiteral("после --format нужен вид: text, csv или aiken")
                             : QStringLiteral("после --from нужен номер вопроса"));
        }
        if (name == QLatin1String("--format")) {
            // An empty result means that the word names no known format.
            asked.import.format = QuizFormatNamed(value);
            if (!asked.import.format)
                return Usage(
                    QStringLiteral("неизвестный вид «%1»: нужен text, csv или aiken").arg(value));
            continue;
        }
        bool ok = false;
        asked.import.from = value.toInt(&ok);
        // ok is false for text, for fractions and for numbers too large for an int; zero and
        // negative numbers are caught by the second test.
        if (!ok || asked.import.from < 1)
            return Usage(
                QStringLiteral("--from «%1»: нужен номер вопроса, 1 или больше").arg(value));
    }
    // By now the options are known to be valid, so a wrong option is reported before an unknown
    // command or a wrong number of files.
    if (command == QLatin1String("import"))
        return Import(files, asked.import);
    if (command == QLatin1String("export"))
        return Export(files);
    if (command == QLatin1String("check"))
        return Check(files);
    if (command == QLatin1String("answers"))
        return Answers(files);
    return Usage(QStringLiteral("неизвестная команда «%1»").arg(command));
}

// Qt's own remarks (a missing runtime folder and the like) are no business of
// the user's; its critical errors are.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // After a fatal message Qt ends the program once the handler returns, so this is the last
    // chance to show it.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Say(message);
}

} // namespace

int main(int argc, char* argv[]) {
    // Installed before the application object is made, so that remarks during its start pass
    // through the filter too.
    qInstallMessageHandler(QuietQt);
    // Only the answer key draws; it needs fonts, never a screen.
    std::unique_ptr<QCoreApplication> app;
    // Looks at the first argument, the same place from which Run takes the command, so the two
    // agree on when the answer key is wanted.
    if (argc > 1 && std::strcmp(argv[1], "answers") == 0) {
        // Must be set before the QGuiApplication is made, because its constructor chooses the
        // platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        // arguments() supplies the command line already decoded into QString, which argv does not.
        return Run(QCoreApplication::arguments());
    } catch (const QuizSourceError& error) {
        // Import handles the faults it meets while reading a source. One thrown from elsewhere
        // ends up here and is listed fault by fault.
        for (const SourceNote& fault : error.Faults())
            Say(fault.ToString());
    } catch (const std::exception& error) {
        Say(QString::fromUtf8(error.what()));
    }
    // Reached only after an exception was caught; a normal run has already returned its own code.
    return kBadInput;
}
