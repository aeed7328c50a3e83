// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"
#include "specialfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bytes of a file; empty where it cannot be read as a file.
QByteArray ReadAll(const QString& path) {
    // A missing or unreadable file gives the same empty array as an empty one, so comparing two
    // results proves something only when the file was there to be read.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Start-up, the seven game buttons and opening another question file, through
// the game's controller.
class ControllerGamesTest : public QObject {
    Q_OBJECT

private slots:
    void startUpLoadsTheDefaultQuiz();
    // Qt Test pairs a slot with the one named after it plus _data: the _data slot fills the table
    // first, then the test runs once for each row and reads its values with QFETCH.
    void startUpLoad_data();
    void startUpLoad();
    void bareNamesAreLookedUpInTheCurrentFolderThenTheGamesFolder();
    void installedGameFindsItsFilesFromAnyFolder();
    void commandLineFileTakesDefaultsPlace();
    void failingCommandLineFileFailsAsDefaultQz_data();
    void failingCommandLineFileFailsAsDefaultQz();
    void gameButtons_data();
    void gameButtons();
    void gameButtonKeepsTheOpenAnswer();
    void openAnotherFileMidGame();
    void cancelledOpenOnlyClicks();
    void failedOpenKeepsTheQuiz();
};

void ControllerGamesTest::startUpLoadsTheDefaultQuiz() {
    ControllerFixture game;
    game.Create();

    QVERIFY(game.errors.texts.isEmpty());
    // The fixture's default.qz holds texts tagged "default", so comparing the whole bank shows
    // both that the load succeeded and which file it came from.
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
    QCOMPARE(game.controller->Quiz().Title(), QStringLiteral("Тримарка"));
    // The cells are free as soon as a quiz is loaded, before any game button is pressed.
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
    // The click cue is opened by its bare name, because it lies in the current folder. Opening it
    // makes no sound, hence the empty list of played files below.
    QCOMPARE(game.mp.opened, QStringList{"click.wav"});
    QVERIFY(game.mp.played.isEmpty());
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка"));
    // The nine questions in play are separate from the question bank. They stay value-initialised
    // until a game button copies its share of the bank.
    QCOMPARE(GameQuestionsOf(*game.controller), GameQuestionRecords{});
    for (int number = 1; number <= 7; ++number)
        QVERIFY(game.GameEnabled(number));
    // The question file dialog starts in the game's folder.
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    QCOMPARE(game.paths.openDirectories, QStringList{game.executableDir.path()});
}

// A quiz is 63 records of 288 bytes, 18144 bytes in total. 62 records are 17856 bytes, and 18000
// bytes end 144 bytes into record 63, so both fall short. Bytes after record 63 are ignored. The
// size -1 stands for no file at all, and an empty error marks the rows that must load.
void ControllerGamesTest::startUpLoad_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << qint64(-1) << "File not found.";
    QTest::newRow("empty") << qint64(0) << "Read beyond end of file.";
    QTest::newRow("62 records") << qint64(62 * 288) << "Read beyond end of file.";
    QTest::newRow("part of record 63") << qint64(18000) << "Read beyond end of file.";
    QTest::newRow("63 records") << qint64(18144) << QString();
    QTest::newRow("longer") << qint64(18144 + 1000) << QString();
}

void ControllerGamesTest::startUpLoad() {
    QFETCH(qint64, size);
    QFETCH(QString, error);

    ControllerFixture game;
    QFile file(game.InWork("default.qz"));
    if (size < 0) {
        // remove() fails on a file that does not exist, so this also proves that the fixture had
        // put default.qz in place.
        QVERIFY(file.remove());
    } else {
        // Shrinking keeps the first bytes as they were, so in the short rows the records that
        // remain are sound and only the length is wrong.
        QVERIFY(file.resize(size));
    }
    game.Create();

    if (error.isEmpty()) {
        QVERIFY(game.errors.texts.isEmpty());
        QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
        QCOMPARE(game.controller->Quiz().Title(), QStringLiteral("Тримарка"));
        return;
    }
    // A failed load leaves nothing half read, no cell free and no title.
    QCOMPARE(game.errors.texts, QStringList{error});
    // Even with 62 whole records in the file the bank must equal a value-initialised one: a short
    // file is refused as a whole, not loaded as far as it goes.
    QCOMPARE(QuestionBankOf(*game.controller), trimarka::QuestionRecords{});
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(!game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
    QCOMPARE(game.controller->Quiz().Title(), QString());

    // With no cell free the click finds nothing to open. The game button below frees the cells
    // even though no quiz is loaded, so the game can still be played after a failed start.
    game.ClickCell(1);
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    game.ClickGame(4);
    // The header is the quiz title followed by a colon and the game's name. The title is empty
    // after the failed load, so the header begins with the colon.
    QCOMPARE(game.Text("lbl"), QStringLiteral(": четвертый гейм"));
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    QCOMPARE(game.paths.openDirectories, QStringList{game.executableDir.path()});
}

void ControllerGamesTest::bareNamesAreLookedUpInTheCurrentFolderThenTheGamesFolder() {
    ControllerFixture game;
    // default.qz and the pictures only in the game's folder, click.wav there too.
    for (const char* name : {"default.qz", "empty.bmp", "cross.bmp", "zero.bmp"})
        QVERIFY(QFile::rename(game.InWork(name), game.InExecutableDir(name)));
    // The copy in the current folder has to go, or it would be found first and the one in the
    // game's folder would never be tried.
    QVERIFY(QFile::remove(game.InWork("click.wav")));
    // Opening for writing creates an empty file. That is enough here, since the test checks only
    // which path is used.
    QFile(game.InExecutableDir("click.wav")).open(QIODevice::WriteOnly);
    QFile(game.InExecutableDir("tada.wav")).open(QIODevice::WriteOnly);
    // A cross picture in the current folder wins over the game folder's one.
    WriteBmp(game.InWork("cross.bmp"), QSize(20, 20), Qt::green);
    game.Create();

    QVERIFY(game.errors.texts.isEmpty());
    // A cue found in the game's folder is opened by its full path, not by the bare name used when
    // it lies in the current folder.
    QCOMPARE(game.mp.opened, QStringList{game.InExecutableDir("click.wav")});
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));

    game.ClickGame(1);
    QCOMPARE(game.CellPicture(1).size(), kEmptySize);
    // Cells 1, 2 and 3 form a row, so the third right answer completes a line and tada.wav is the
    // last sound. In game 1 the record number equals the cell number, which is why the cell can be
    // passed to RightVariantOf().
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    // The 20 x 20 size belongs only to the picture written into the current folder, so it tells
    // which of the two cross.bmp files was taken.
    QCOMPARE(game.CellPicture(1).size(), QSize(20, 20));
    QCOMPARE(game.mp.played.last(), game.InExecutableDir("tada.wav"));
    QVERIFY(game.errors.texts.isEmpty());

    // Found in neither place: the error names the file in the current folder.
    QVERIFY(QFile::remove(game.InExecutableDir("zero.bmp")));
    // A wrong answer by the crosses puts a nought in the cell, so this is the first step that
    // needs zero.bmp. Removing the file after start-up therefore still leads to the error.
    game.Answer(true, 4, WrongVariantOf(4));
    QCOMPARE(game.errors.texts,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(game.InWork("zero.bmp"))});
}

void ControllerGamesTest::installedGameFindsItsFilesFromAnyFolder() {
    ControllerFixture game;
    // Installed: the program in <root>/bin, its files in <root>/share/trimarka,
    // and none of them in the current folder.
    QTemporaryDir root;
    const QString bin = root.filePath("bin");
    const QString data = root.filePath("share/trimarka");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(data));
    for (const QString name : {"default.qz", "empty.bmp", "cross.bmp", "zero.bmp"})
        QVERIFY(QFile::rename(game.InWork(name), data + '/' + name));
    // With this copy gone, click.wav can be found only in the data folder.
    QVERIFY(QFile::remove(game.InWork("click.wav")));
    for (const QString name : {"click.wav", "good.wav", "bad.wav", "tada.wav"})
        QVERIFY(QFile(data + '/' + name).open(QIODevice::WriteOnly));
    // The program's folder is now bin, which holds no game files. They can be reached only through
    // ../share/trimarka, seen from there.
    game.CreateIn(bin);

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.mp.opened, QStringList{data + "/click.wav"});
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
    game.ClickGame(1);
    QCOMPARE(game.CellPicture(1).size(), kEmptySize);
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    QCOMPARE(game.CellPicture(3).size(), kCrossSize);
    QVERIFY(game.errors.texts.isEmpty());
    QVERIFY(game.mp.played.contains(data + "/good.wav"));
    QCOMPARE(game.mp.played.last(), data + "/tada.wav");
    // Checking the whole list catches a cue that was looked up in another way than good.wav and
    // tada.wav.
    for (const QString& path : game.mp.played)
        QVERIFY2(path.startsWith(data + '/'), qPrintable(path));
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    // The dialog starts in the program's folder even when the quiz was loaded from the data
    // folder.
    QCOMPARE(game.paths.openDirectories, QStringList{bin});

    // A quiz the teacher put in the current folder still wins.
    ControllerFixture::WriteQuiz(game.InWork("default.qz"), "teacher");
    // The current folder is searched before the installed data, so the second start takes the new
    // file although the data folder still has its own default.qz.
    game.CreateIn(bin);
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("teacher"));
}

void ControllerGamesTest::commandLineFileTakesDefaultsPlace() {
    ControllerFixture game;
    QTemporaryDir elsewhere;
    // The name has a space and Cyrillic letters, so the path must get through from the option to
    // the file system unchanged.
    const QString path = elsewhere.filePath("7 класс.qz");
    ControllerFixture::WriteQuiz(path, "chosen");
    // Read before the game starts and compared again at the end, to show that loading and playing
    // do not write to the teacher's file.
    const QByteArray bytes = ReadAll(path);
    game.options.questionFile = path;
    game.Create();

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("chosen"));
    QCOMPARE(game.controller->Quiz().Title(), QStringLiteral("Тримарка"));
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    game.ClickGame(2);
    game.ClickCell(1);
    // Record numbers run through the whole bank: game 2, cell 1 is record 9 * (2 - 1) + 1 = 10.
    // The text shows that the game's questions come from the chosen file too.
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("chosen 10"));
    QCOMPARE(ReadAll(path), bytes);

    // A name without a folder is the current folder's file.
    ControllerFixture::WriteQuiz(game.InWork("here.qz"), "here");
    game.options.questionFile = "here.qz";
    game.Create();
    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("here"));
}

namespace {

// Puts at path a question file that cannot be loaded, of the given kind.
void MakeUnloadable(const QString& path, const QString& kind) {
    // Clearing the path first lets the other kinds be created there. The kind "missing" matches
    // none of the branches, so for it this removal is the whole job.
    QFile::remove(path);
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "short") {
        ControllerFixture::WriteQuiz(path, "short");
        // 62 * 288 + 100 = 17956 bytes, which ends inside record 63.
        QVERIFY(QFile(path).resize(62 * 288 + 100));
    } else if (kind == "device") {
        QVERIFY(trimarka::test::LinkToDevice(path));
    } else if (kind == "fifo") {
        QVERIFY(trimarka::test::MakeNamedPipe(path));
    }
}

// What the controller holds after a failed start-up load.
struct StartState {
    // Copies the values out of the fixture, so the state of two games can be compared as a whole.
    explicit StartState(const ControllerFixture& game)
        : errors(game.errors.texts), bank(QuestionBankOf(*game.controller)),
          title(game.controller->Quiz().Title()) {
        for (int cell = 1; cell <= 9; ++cell)
            freeCells << game.controller->MatchEngine().CurrentBoard().CellIsFree(cell);
    }
    // The defaulted comparison goes through the members in order. A member added later is compared
    // too, provided that its type has operator==.
    bool operator==(const StartState&) const = default;

    QStringList errors;
    trimarka::QuestionRecords bank;
    QString title;
    // One entry for each cell from 1 to 9, so cell 1 is at index 0.
    QList<bool> freeCells;
};

} // namespace

void ControllerGamesTest::failingCommandLineFileFailsAsDefaultQz_data() {
    QTest::addColumn<QString>("kind");  // of the file given, and of default.qz alike
    // "<empty>" and "<beside>" are markers that the test turns into an empty name and into a bare
    // name whose file lies only in the program's folder.
    QTest::addColumn<QString>("given"); // "" for a file in another folder
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << "missing"
                             << ""
                             << "File not found.";
    QTest::newRow("a folder") << "folder"
                              << ""
                              << "File access denied.";
    QTest::newRow("too short") << "short"
                               << ""
                               << "Read beyond end of file.";
    QTest::newRow("a device") << "device"
                              << ""
                              << "File access denied.";
    QTest::newRow("a pipe") << "fifo"
                            << ""
                            << "File access denied.";
    QTest::newRow("an empty name") << "missing"
                                   << "<empty>"
                                   << "File not found.";
    // default.qz may be found beside the program, but a name from the command line may not: a bare
    // one means the current folder only. Its equal on the other side is a missing default.qz.
    QTest::newRow("a bare name only beside the program") << "missing"
                                                         << "<beside>"
                                                         << "File not found.";
}

// Runs two games, one with a bad file on the command line and one with a default.qz that is bad in
// the same way, and requires the same outcome from both.
void ControllerGamesTest::failingCommandLineFileFailsAsDefaultQz() {
    QFETCH(QString, kind);
    QFETCH(QString, given);
    QFETCH(QString, error);
    if ((kind == "device" || kind == "fifo") && !trimarka::test::HasSpecialFiles())
        QSKIP("no named pipes or device files on this system");

    // The file named on the command line; default.qz is there and sound.
    ControllerFixture named;
    QTemporaryDir elsewhere;
    QString path = elsewhere.filePath("given.qz");
    if (given == "<empty>") {
        path = "";
    } else if (given == "<beside>") {
        // The file beside the program is sound, so if the lookup went there the load would succeed
        // and the expected error would not appear.
        ControllerFixture::WriteQuiz(named.InExecutableDir("given.qz"), "beside");
        path = "given.qz";
    } else {
        MakeUnloadable(path, kind);
    }
    // default.qz in this game can be loaded. It is compared at the end to show that the failure of
    // the other file did not alter it.
    const QByteArray defaultBytes = ReadAll(named.InWork("default.qz"));
    // A pipe would hold the read.
    const QByteArray givenBytes = kind == "short" ? ReadAll(path) : QByteArray();
    named.options.questionFile = path;
    named.Create();

    // default.qz failing the same way, without a command line.
    ControllerFixture plain;
    MakeUnloadable(plain.InWork("default.qz"), kind);
    plain.Create();

    QCOMPARE(named.errors.texts, QStringList{error});
    // This also rules out a silent fallback: had the game loaded its sound default.qz instead, its
    // bank, title and free cells would differ from those of the game without one.
    QVERIFY(StartState(named) == StartState(plain));
    QCOMPARE(ReadAll(named.InWork("default.qz")), defaultBytes);
    if (kind == "short")
        QCOMPARE(ReadAll(path), givenBytes);

    // The game goes on as after a failed default.qz.
    named.ClickGame(1);
    QVERIFY(named.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    QCOMPARE(named.Text("lbl"), QStringLiteral(": первый гейм"));
}

void ControllerGamesTest::gameButtons_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("header");
    // The buttons are numbered one ahead of the games: Button2 starts game 1 and Button8 game 7.
    // The row names use the button, the column uses the game.
    QTest::newRow("Button2") << 1 << "Тримарка: первый гейм";
    QTest::newRow("Button3") << 2 << "Тримарка: второй гейм";
    QTest::newRow("Button4") << 3 << "Тримарка: третий гейм";
    QTest::newRow("Button5") << 4 << "Тримарка: четвертый гейм";
    QTest::newRow("Button6") << 5 << "Тримарка: пятый гейм";
    QTest::newRow("Button7") << 6 << "Тримарка: шестой гейм";
    QTest::newRow("Button8") << 7 << "Тримарка: седьмой гейм";
}

void ControllerGamesTest::gameButtons() {
    QFETCH(int, number);
    QFETCH(QString, header);

    ControllerFixture game;
    game.Create();
    // A game in progress, on another game's button, with a mark and a question.
    const int previous = number == 1 ? 7 : 1;
    game.ClickGame(previous);
    // RightVariantOf() takes a record number of the whole bank, not a cell. For game 7, cell 5
    // that is 9 * 6 + 5 = 59.
    game.Answer(true, 5, RightVariantOf(trimarka::RecordOfCell(previous, 5)));
    // This question is left unanswered, so the button is pressed with an answer open.
    game.ClickCell(2);
    game.mp.played.clear();

    game.ClickGame(number);
    QVERIFY(!game.GameEnabled(number));
    // The button of a game that was started stays off after another game begins, so two buttons
    // are off now.
    QVERIFY(!game.GameEnabled(previous));
    for (int other = 1; other <= 7; ++other)
        if (other != number && other != previous)
            QVERIFY(game.GameEnabled(other));
    // The answer opened in the previous game is still open, although its texts are cleared from
    // the labels below.
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.Text("lbl"), header);
    QCOMPARE(game.Text("lblHod"), QString());
    // During play the cue goes by its path in the game's folder, whereas start-up opened it by its
    // bare name.
    QCOMPARE(game.mp.played, QStringList{game.InExecutableDir("click.wav")});
    const QString letters = QStringLiteral("АБВГДЕЖЗИ");
    for (int cell = 1; cell <= 9; ++cell) {
        QCOMPARE(game.CellCaption(cell), QString(letters[cell - 1]));
        QCOMPARE(game.CellPicture(cell).size(), kEmptySize);
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
        // Both lists count from 0. Game 3, cell 1 is index 9 * 2 + 0 = 18 of the bank, which is
        // record 19.
        QCOMPARE(GameQuestionsOf(*game.controller)[cell - 1],
                 TaggedQuiz("default")[9 * (number - 1) + cell - 1]);
    }
    for (const char* name :
         {"lblQuestion", "lblcrossA", "lblcrossB", "lblcrossC", "lblZeroA", "lblZeroB", "lblZeroC"})
        QCOMPARE(game.Text(name), QString());

    game.ClickNoughts();
    game.ClickCell(9);
    // Cell 9 is the game's last record, 9 * number: 9 for game 1 and 63, the end of the bank, for
    // game 7.
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(9 * number));
    QVERIFY(game.errors.texts.isEmpty());

    // Pressed again: nothing, the button stays off.
    game.mp.played.clear();
    game.ClickGame(number);
    QVERIFY(game.mp.played.isEmpty());
}

void ControllerGamesTest::gameButtonKeepsTheOpenAnswer() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(1);
    game.ClickVariant(true, 2);

    game.ClickGame(2);
    // Side, cell and variant all outlive the change of game, and the chosen variant stays bold.
    // Variant 2 is the label ending in B.
    QVERIFY(game.controller->MatchEngine().CrossesToMove());
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 1);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 2);
    QVERIFY(game.Bold("lblcrossB"));
}

void ControllerGamesTest::openAnotherFileMidGame() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(3);
    // Game 3 begins at record 9 * 2 + 1 = 19, so its first cell needs the right variant of that
    // record.
    game.Answer(false, 1, RightVariantOf(19));
    const QString header = game.Text("lbl");

    ControllerFixture::WriteQuiz(game.InWork("other.qz"), "other");
    // The answer the file dialog will give. It must be set before the command runs, since with
    // none the dialog counts as cancelled.
    game.paths.answers = {game.InWork("other.qz")};
    game.mp.played.clear();
    game.Run(trimarka::KeyAction::OpenQuestionFile);

    QCOMPARE(game.paths.openDirectories.size(), 1);
    QCOMPARE(game.paths.openDirectories.constFirst(), game.executableDir.path());
    QCOMPARE(game.mp.played, QStringList{game.InExecutableDir("click.wav")});
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("other"));
    // Opening a file replaces the bank but not the nine questions already dealt to the running
    // game. Index 18 is record 19, the first of game 3.
    QCOMPARE(GameQuestionsOf(*game.controller)[0], TaggedQuiz("default")[18]);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), trimarka::Mark::Nought);
    QCOMPARE(game.Text("lbl"), header);
    QVERIFY(!game.GameEnabled(3));

    game.ClickCell(2);
    // Cell 2 of game 3 is record 20 and still comes from the old file. The new file is first used
    // by the next game button: game 4, cell 1 is record 28.
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 20"));
    game.ClickGame(4);
    game.ClickCell(1);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("other 28"));
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerGamesTest::cancelledOpenOnlyClicks() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.mp.played.clear();
    // No answer was queued for the dialog, so it is cancelled. The click is heard all the same,
    // and the bank is not touched.
    game.Run(trimarka::KeyAction::OpenQuestionFile);

    QCOMPARE(game.paths.openDirectories.size(), 1);
    QCOMPARE(game.mp.PlayedNames(), QStringList{"click.wav"});
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerGamesTest::failedOpenKeepsTheQuiz() {
    ControllerFixture game;
    game.Create();
    ControllerFixture::WriteQuiz(game.InWork("short.qz"), "short");
    // Exactly 62 whole records: the file ends on a record boundary and is still refused.
    QVERIFY(QFile(game.InWork("short.qz")).resize(62 * 288));

    game.paths.answers = {game.InWork("short.qz")};
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    game.paths.answers = {game.InWork("missing.qz")};
    game.Run(trimarka::KeyAction::OpenQuestionFile);

    // The errors arrive in the order of the two attempts. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(game.errors.texts, (QStringList{"Read beyond end of file.", "File not found."}));
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
}

// Supplies main(). The .moc file has to be included after the class, because a Q_OBJECT class
// defined in a .cpp file has no header from which its meta-object code could be built.
QTEST_MAIN(ControllerGamesTest)
#include "tst_controllergames.moc"
