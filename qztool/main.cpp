// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// qztool: question files from and to text and spreadsheets, their check and
// their answer key, from the command line. Exit codes: 0 done, 1 bad input,
// 2 a command line that does not say what to do.

#include "answerkey.h"
#include "commandline.h"
#include "quizbank.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

namespace {

using namespace trimarka;

constexpr int kDone = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = kUsageExitCode;

const char* const kHelp =
    "qztool — файлы вопросов «Тримарки» (.qz): загрузка из текста и таблиц,\n"
    "выгрузка, проверка и лист ответов.\n"
    "\n"
    "  qztool import ИСТОЧНИК ФАЙЛ.qz [--format text|csv|aiken]\n"
    "      Записывает 63 вопроса источника в файл вопросов. Вид источника\n"
    "      определяется по расширению и содержимому, если не задан --format:\n"
    "      text  — «== гейм», «? вопрос», «+ правильный», «- неверный»;\n"
    "      csv   — строка таблицы на вопрос: [гейм; клетка;] вопрос;\n"
    "              вариант 1; вариант 2; вариант 3; правильный (1–3);\n"
    "              разделитель — запятая, точка с запятой или табуляция;\n"
    "      aiken — вопрос, «A) …», «B) …», «C) …», «ANSWER: B».\n"
    "      При любой ошибке источника ФАЙЛ.qz остаётся прежним.\n"
    "  qztool export ФАЙЛ.qz ВЫХОД.txt|ВЫХОД.csv\n"
    "      Выгружает вопросы текстом или таблицей CSV (UTF-8).\n"
    "  qztool check ФАЙЛ.qz\n"
    "      Короткий отчёт: размер, длины, правильные варианты, пустые клетки,\n"
    "      повторы. Код выхода 0, если можно играть, и 1, если нельзя.\n"
    "  qztool answers ФАЙЛ.qz ОТВЕТЫ.pdf\n"
    "      Лист ответов для ведущего (A4): по странице на гейм.\n"
    "  qztool --help\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — ошибка во входных данных, 2 — неверная\n"
    "командная строка.\n";

void Say(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

int Usage(const QString& problem) {
    Say(QStringLiteral("qztool: %1").arg(problem));
    Say(QStringLiteral("Подробнее: qztool --help"));
    return kUsage;
}

void SayNotes(const QList<SourceNote>& notes) {
    for (const SourceNote& note : notes)
        Say(QStringLiteral("предупреждение: %1").arg(note.ToString()));
}

bool HasSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

QuestionRecords ReadQz(const QString& path) {
    try {
        return ReadQuestionFile(path);
    } catch (const EInOutError& error) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error.what()).toStdString());
    }
}

int Import(const QStringList& args, std::optional<QuizFormat> format) {
    if (args.size() != 2)
        return Usage(QStringLiteral("import ждёт два файла: ИСТОЧНИК и ФАЙЛ.qz"));
    const QString& source = args[0];
    const QString& target = args[1];
    if (!HasSuffix(target, "qz"))
        return Usage(QStringLiteral("файл вопросов должен называться *.qz: %1").arg(target));
    if (SameFile(source, target))
        return Usage(QStringLiteral("источник и файл вопросов — один и тот же файл"));
    const ImportedQuiz quiz = ReadQuizSource(source, format);
    SayNotes(quiz.warnings);
    try {
        WriteQuestionFile(target, quiz.records);
    } catch (const EInOutError& error) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(QFileInfo(target).fileName(), error.what()).toStdString());
    }
    return kDone;
}

int Export(const QStringList& args) {
    if (args.size() != 2)
        return Usage(QStringLiteral("export ждёт два файла: ФАЙЛ.qz и ВЫХОД.txt или ВЫХОД.csv"));
    const std::optional<QuizFormat> format = ExportFormatOf(args[1]);
    if (!format)
        return Usage(QStringLiteral("выгрузка пишется в файл .txt или .csv: %1").arg(args[1]));
    const ExportedQuiz exported =
        ExportQuiz(ReadQz(args[0]), *format, QFileInfo(args[1]).fileName());
    SayNotes(exported.warnings);
    WriteWholeFile(args[1], exported.bytes);
    return kDone;
}

int Check(const QStringList& args) {
    if (args.size() != 1)
        return Usage(QStringLiteral("check ждёт один файл: ФАЙЛ.qz"));
    const QuizCheck check = CheckQuestionFile(args[0]);
    std::fputs(QuizCheckReport(QFileInfo(args[0]).fileName(), check).toUtf8().constData(), stdout);
    return check.Playable() ? kDone : kBadInput;
}

int Answers(const QStringList& args) {
    if (args.size() != 2)
        return Usage(QStringLiteral("answers ждёт два файла: ФАЙЛ.qz и ОТВЕТЫ.pdf"));
    if (!HasSuffix(args[1], "pdf"))
        return Usage(QStringLiteral("лист ответов пишется в файл .pdf: %1").arg(args[1]));
    WriteAnswerKeyPdf(args[1], ReadQz(args[0]), QFileInfo(args[0]).fileName());
    return kDone;
}

int Run(QStringList args) {
    args.removeFirst();
    if (args.isEmpty())
        return Usage(QStringLiteral("не задана команда"));
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(kHelp, stdout);
        return kDone;
    }
    const QString command = args.takeFirst();
    std::optional<QuizFormat> format;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name;
        if (args[i] == QLatin1String("--format")) {
            if (i + 1 == args.size())
                return Usage(QStringLiteral("после --format нужен вид: text, csv или aiken"));
            name = args[++i];
        } else if (args[i].startsWith(QLatin1String("--format="))) {
            name = args[i].mid(9);
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return Usage(QStringLiteral("неизвестный ключ %1").arg(args[i]));
        } else {
            files.append(args[i]);
            continue;
        }
        format = QuizFormatNamed(name);
        if (!format)
            return Usage(
                QStringLiteral("неизвестный вид «%1»: нужен text, csv или aiken").arg(name));
        if (command != QLatin1String("import"))
            return Usage(QStringLiteral("--format бывает только у import"));
    }
    if (command == QLatin1String("import"))
        return Import(files, format);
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
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Say(message);
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QuietQt);
    // Only the answer key draws; it needs fonts, never a screen.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "answers") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        return Run(QCoreApplication::arguments());
    } catch (const QuizSourceError& error) {
        for (const SourceNote& fault : error.Faults())
            Say(fault.ToString());
    } catch (const std::exception& error) {
        Say(QString::fromUtf8(error.what()));
    }
    return kBadInput;
}
