// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's command line: the question file that takes default.qz's place,
// --actual-size, --screen N, --help and --version, and what is refused.

#include "gamecommandline.h"

#include <QtTest>

using trimarka::CommandLineExit;
using trimarka::GameOptions;

// Each test hands ParseGameCommandLine a list of arguments and a number of screens, and gets back
// a variant: GameOptions when the game should start, or CommandLineExit with a code and the text
// to print. The number of screens is a plain parameter, so rows can try none, one or several
// whatever the machine has.
class GameCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void starts_data();
    void starts();
    void ends_data();
    void ends();
    void consoleWish_data();
    void consoleWish();
    void savedMatch_data();
    void savedMatch();
};

namespace {

// The parser expects the program's own name first, as in argv; without it the first real argument
// would be taken for that name.
QStringList Arguments(const QStringList& after) {
    return QStringList{QStringLiteral("/usr/bin/qz")} + after;
}

} // namespace

void GameCommandLineTest::starts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("screens");
    // Kept apart from the file name, since an empty name given on the command line differs from no
    // name at all.
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("actualSize");
    // Screens count from 1, so 0 stands for no --screen given.
    QTest::addColumn<int>("screen");
    // clang-format off
    QTest::newRow("nothing: as ever") << QStringList{} << 1 << false << "" << false << 0;
    QTest::newRow("a file") << QStringList{"quiz.qz"} << 1 << true << "quiz.qz" << false << 0;
    QTest::newRow("a file with a folder and spaces") << QStringList{"/home/t/Мои викторины/7 класс.qz"} << 1 << true << "/home/t/Мои викторины/7 класс.qz" << false << 0;
    QTest::newRow("an empty file name is still a file") << QStringList{""} << 1 << true << "" << false << 0;
    // After -- nothing is read as an option, so --screen becomes the file name and the screen
    // stays 0.
    QTest::newRow("a file that looks like an option, after --") << QStringList{"--", "--screen"} << 1 << true << "--screen" << false << 0;
    QTest::newRow("--actual-size") << QStringList{"--actual-size"} << 1 << false << "" << true << 0;
    QTest::newRow("--screen 1 of 1") << QStringList{"--screen", "1"} << 1 << false << "" << false << 1;
    QTest::newRow("--screen=3 of 3") << QStringList{"--screen=3"} << 3 << false << "" << false << 3;
    // Options may follow the file, and screen 2 is accepted because this row has two screens.
    QTest::newRow("all of them, file first") << QStringList{"q.qz", "--screen", "2", "--actual-size"} << 2 << true << "q.qz" << true << 2;
    // clang-format on
}

void GameCommandLineTest::starts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, screens);
    QFETCH(bool, hasFile);
    QFETCH(QString, file);
    QFETCH(bool, actualSize);
    QFETCH(int, screen);

    const auto parsed = trimarka::ParseGameCommandLine(Arguments(arguments), screens);
    // QFAIL returns from the test, so std::get below runs only when the variant holds GameOptions
    // and cannot throw.
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed))
        QFAIL(qPrintable(exit->err));
    const GameOptions options = std::get<GameOptions>(parsed);
    QCOMPARE(options.questionFile.has_value(), hasFile);
    // The optional may be read only when it holds a value; the comparison above has already ended
    // the test if it disagrees with hasFile.
    if (hasFile)
        QCOMPARE(*options.questionFile, file);
    QCOMPARE(options.actualSize, actualSize);
    QCOMPARE(options.screen, screen);
}

void GameCommandLineTest::ends_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("code");
    // Each of these must appear in what is printed, on standard output for
    // code 0 and on standard error otherwise.
    QTest::addColumn<QStringList>("printed");
    // Pieces of the usage text, not the whole of it, so the wording around them can change without
    // breaking the rows. Rows add their own pieces to this list.
    const QStringList usage{"--actual-size", "--screen <N>", "--help", "--version", "[файл.qz]"};
    // clang-format off
    QTest::newRow("--help") << QStringList{"--help"} << 1 << 0 << usage;
    // Help wins over a file given beside it: code 0 and the usage, not a started game.
    QTest::newRow("-h, with a file") << QStringList{"q.qz", "-h"} << 1 << 0 << usage;
    // Matches only the start of the version, so a later 1.x still passes.
    QTest::newRow("--version") << QStringList{"--version"} << 1 << 0 << QStringList{"qz 1."};
    QTest::newRow("unknown option") << QStringList{"--fullscreen"} << 1 << 2 << QStringList{"fullscreen"} + usage;
    QTest::newRow("unknown short option") << QStringList{"-x", "q.qz"} << 1 << 2 << QStringList{"x"} + usage;
    QTest::newRow("--screen without its number") << QStringList{"--screen"} << 2 << 2 << QStringList{"screen"} + usage;
    // The message must say that one file is allowed, and the usage must follow it.
    QTest::newRow("two files") << QStringList{"a.qz", "b.qz"} << 1 << 2 << QStringList{"один файл"} + usage;
    // The refusal quotes the number as typed and gives the allowed range, which ends at the number
    // of screens: here from 1 to 1.
    QTest::newRow("screen 2 of 1") << QStringList{"--screen", "2"} << 1 << 2 << QStringList{"«2»", "от 1 до 1"} + usage;
    QTest::newRow("screen 0") << QStringList{"--screen", "0"} << 2 << 2 << QStringList{"«0»", "от 1 до 2"};
    QTest::newRow("screen -1") << QStringList{"--screen=-1"} << 2 << 2 << QStringList{"«-1»"};
    QTest::newRow("screen not a number") << QStringList{"--screen", "второй"} << 2 << 2 << QStringList{"«второй»"};
    QTest::newRow("screen with a fraction") << QStringList{"--screen", "1.5"} << 2 << 2 << QStringList{"«1.5»"};
    // The value does not fit a 32-bit int, whose largest is 2147483647. It must be refused and
    // quoted as typed, not wrapped round to some other number.
    QTest::newRow("screen beyond int") << QStringList{"--screen", "99999999999"} << 2 << 2 << QStringList{"«99999999999»"};
    // With no screens the range from 1 to 0 is empty, so even screen 1 is refused.
    QTest::newRow("no screen at all") << QStringList{"--screen", "1"} << 0 << 2 << QStringList{"«1»"};
    // The two options contradict each other, so the command line is refused and both are named,
    // instead of one quietly winning.
    QTest::newRow("--console and --no-console") << QStringList{"--console", "--no-console"} << 2 << 2 << QStringList{"--console", "--no-console"};
    QTest::newRow("--help names the console's options") << QStringList{"--help"} << 1 << 0 << QStringList{"--console", "--no-console", "пульт ведущего"};
    // clang-format on
}

void GameCommandLineTest::ends() {
    QFETCH(QStringList, arguments);
    QFETCH(int, screens);
    QFETCH(int, code);
    QFETCH(QStringList, printed);

    const auto parsed = trimarka::ParseGameCommandLine(Arguments(arguments), screens);
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    // QVERIFY returns on a null pointer, so the lines below may use exit freely.
    QVERIFY(exit);
    QCOMPARE(exit->code, code);
    // Code 0 prints to standard output and any other code to standard error; the other text must
    // stay empty, so nothing is printed twice or to the wrong stream.
    const QString& shown = code == 0 ? exit->out : exit->err;
    const QString& silent = code == 0 ? exit->err : exit->out;
    QVERIFY(silent.isEmpty());
    for (const QString& text : printed)
        QVERIFY2(shown.contains(text),
                 qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(text, shown)));
}

void GameCommandLineTest::consoleWish_data() {
    QTest::addColumn<QStringList>("arguments");
    // The enum travels as an int, which QtTest can store and print without further declarations.
    QTest::addColumn<int>("wish");
    QTest::newRow("as the screens allow")
        << QStringList{"q.qz"} << int(trimarka::ConsoleWish::AsScreensAllow);
    QTest::newRow("--console") << QStringList{"--console"} << int(trimarka::ConsoleWish::Always);
    QTest::newRow("--no-console with a screen")
        << QStringList{"--no-console", "--screen", "2"} << int(trimarka::ConsoleWish::Never);
}

void GameCommandLineTest::consoleWish() {
    QFETCH(QStringList, arguments);
    QFETCH(int, wish);
    // Two screens, because the last row asks for --screen 2, which would be refused with one.
    const auto parsed = trimarka::ParseGameCommandLine(Arguments(arguments), 2);
    QVERIFY(std::holds_alternative<GameOptions>(parsed));
    QCOMPARE(int(std::get<GameOptions>(parsed).console), wish);
}

void GameCommandLineTest::savedMatch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("choice"); // SavedMatchChoice; -1: refused with the usage code
    using trimarka::SavedMatchChoice;
    QTest::newRow("asked by default") << QStringList{"q.qz"} << int(SavedMatchChoice::Ask);
    QTest::newRow("--resume") << QStringList{"--resume"} << int(SavedMatchChoice::Continue);
    QTest::newRow("--new, with a file")
        << QStringList{"q.qz", "--new"} << int(SavedMatchChoice::StartAnew);
    // The two choices exclude each other, whatever their order; -1 is no value of the enum the
    // test expects, so it can mark the refusal.
    QTest::newRow("both") << QStringList{"--new", "--resume"} << -1;
}

void GameCommandLineTest::savedMatch() {
    QFETCH(QStringList, arguments);
    QFETCH(int, choice);
    const auto parsed = trimarka::ParseGameCommandLine(Arguments(arguments), 1);
    // The refused row has no GameOptions to read, so it is checked here and the test returns
    // before std::get, which would throw.
    if (choice < 0) {
        const auto* exit = std::get_if<CommandLineExit>(&parsed);
        QVERIFY(exit);
        QCOMPARE(exit->code, 2);
        QVERIFY(exit->err.contains(QStringLiteral("--resume")));
        return;
    }
    QCOMPARE(int(std::get<GameOptions>(parsed).savedMatch), choice);
}

// Makes a QCoreApplication and no GUI, so the test needs no display; parsing takes the screen
// count as an argument.
QTEST_GUILESS_MAIN(GameCommandLineTest)
#include "tst_gamecommandline.moc"
