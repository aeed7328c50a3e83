/*
 * Runs the whole game window through GameFixture and checks what a question file and the game
 * buttons leave on screen, in the sound log and in the error list. Each test builds its own
 * fixture, changes files in its folders where needed, and then calls Create(), which loads
 * default.qz. Two stores of questions matter throughout: the bank read from the file, and the nine
 * questions a game button copies out of it for the game in play. TaggedQuiz puts a tag and a
 * record number into the question texts, so a text such as "other 28" tells which file and which
 * record it came from.
 */
#include "gamefixture.h"

#include <QFile>
#include <QTest>

// Start-up, the seven game buttons and opening another question file.
class GamesTest : public QObject {
    Q_OBJECT

private slots:
    void startUpLoadsTheDefaultQuiz();
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the table for the
    // slot of the same name without the ending.
    void startUpLoad_data();
    void startUpLoad();
    void bareNamesAreLookedUpInTheCurrentFolderThenTheGamesFolder();
    void gameButtons_data();
    void gameButtons();
    void gameButtonKeepsTeamFontsAndCaption();
    void openAnotherFileMidGame();
    void cancelledOpenOnlyClicks();
    void failedOpenKeepsTheQuiz();
};

// The state before any press: the bank is loaded and the cells are free, but no game has been
// chosen yet.
void GamesTest::startUpLoadsTheDefaultQuiz() {
    GameFixture game;
    game.Create();

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.window->QuestionBank(), TaggedQuiz("default"));
    QCOMPARE(game.window->GameTitle(), QStringLiteral("Тримарка"));
    QCOMPARE(game.window->windowTitle(), QStringLiteral("Тримарка"));
    QCOMPARE(game.window->QuestionFileDialog().InitialDir, game.executableDir.path());
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(game.window->GameBoard().CellIsFree(cell));
    // The click cue is opened while the program starts, but stays unplayed until something is
    // pressed.
    QCOMPARE(game.mp.opened, QStringList{"click.wav"});
    QVERIFY(game.mp.played.isEmpty());
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка"));
    // The bank is full by now, yet the nine questions in play stay blank until a game button
    // copies its share.
    QCOMPARE(game.window->GameQuestions(), trimarka::GameQuestionRecords{});
    for (int number = 1; number <= 7; ++number)
        QVERIFY(game.GameButton(number)->isEnabled());
}

// A record takes 288 bytes and a quiz has 7 × 9 = 63 of them, so 18144 bytes is the shortest file
// that loads. A size of -1 stands for no file at all, and an empty error marks the rows that load.
void GamesTest::startUpLoad_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << qint64(-1) << "File not found.";
    QTest::newRow("empty") << qint64(0) << "Read beyond end of file.";
    QTest::newRow("62 records") << qint64(62 * 288) << "Read beyond end of file.";
    // 62 records end at byte 17856, so 18000 bytes stop 144 bytes into record 63, which counts as
    // a failure just like a record that is absent altogether.
    QTest::newRow("part of record 63") << qint64(18000) << "Read beyond end of file.";
    QTest::newRow("63 records") << qint64(18144) << QString();
    // Bytes after record 63 are ignored rather than reported.
    QTest::newRow("longer") << qint64(18144 + 1000) << QString();
}

void GamesTest::startUpLoad() {
    QFETCH(qint64, size);
    QFETCH(QString, error);

    GameFixture game;
    // The file has to be changed before Create(), because that call is what reads it.
    QFile file(game.InWork("default.qz"));
    if (size < 0) {
        QVERIFY(file.remove());
    } else {
        QVERIFY(file.resize(size));
    }
    game.Create();

    if (error.isEmpty()) {
        QVERIFY(game.errors.texts.isEmpty());
        QCOMPARE(game.window->QuestionBank(), TaggedQuiz("default"));
        QVERIFY(game.window->GameBoard().CellIsFree(1));
        QCOMPARE(game.window->GameTitle(), QStringLiteral("Тримарка"));
        return;
    }
    // A failed load leaves nothing half read, no cell free and no title.
    QCOMPARE(game.errors.texts, QStringList{error});
    QCOMPARE(game.window->QuestionBank(), trimarka::QuestionRecords{});
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(!game.window->GameBoard().CellIsFree(cell));
    QCOMPARE(game.window->GameTitle(), QString());
    QCOMPARE(game.window->windowTitle(), QStringLiteral("Тримарка"));
    QCOMPARE(game.window->QuestionFileDialog().InitialDir, game.executableDir.path());

    // No cell is free after a failed load, so the click opens no question.
    game.ClickCell(1);
    QVERIFY(!game.window->AnswerOpen());
    // A game button frees the cells even when nothing was loaded. The header is the game title, a
    // colon and the game's name, so with an empty title it starts with the colon.
    game.ClickGame(4);
    QCOMPARE(game.Text("lbl"), QStringLiteral(": четвертый гейм"));
    QVERIFY(game.window->GameBoard().CellIsFree(1));
}

// Moves the files between the two folders and tells from full paths and picture sizes which copy
// was taken.
void GamesTest::bareNamesAreLookedUpInTheCurrentFolderThenTheGamesFolder() {
    GameFixture game;
    // default.qz and the pictures only in the game's folder, click.wav there too.
    for (const char* name : {"default.qz", "empty.bmp", "cross.bmp", "zero.bmp"})
        QVERIFY(QFile::rename(game.InWork(name), game.InExecutableDir(name)));
    // Empty files will do for the sounds: only the path handed to the player is checked.
    QFile(game.InExecutableDir("click.wav")).open(QIODevice::WriteOnly);
    QFile(game.InExecutableDir("tada.wav")).open(QIODevice::WriteOnly);
    // A cross picture in the current folder wins over the game folder's one.
    WriteBmp(game.InWork("cross.bmp"), QSize(20, 20), Qt::green);
    game.Create();

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.mp.opened, QStringList{game.InExecutableDir("click.wav")});
    QCOMPARE(game.window->QuestionBank(), TaggedQuiz("default"));

    game.ClickGame(1);
    QCOMPARE(game.Cell(1)->Glyph().size(), kEmptySize);
    // Crosses take cells 1 to 3, the top row, which brings on the tada cue. RightVariantOf takes a
    // record number, and in game 1 that equals the cell number.
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    // 20 × 20 is the size of the green picture written to the current folder, so the size alone
    // shows which cross.bmp was used.
    QCOMPARE(game.Cell(1)->Glyph().size(), QSize(20, 20));
    QCOMPARE(game.mp.played.last(), game.InExecutableDir("tada.wav"));
    QVERIFY(game.errors.texts.isEmpty());

    // Found in neither place: the error names the file in the current folder.
    QVERIFY(QFile::remove(game.InExecutableDir("zero.bmp")));
    // A wrong answer by the crosses calls for the nought picture. The file was removed after
    // start-up and its absence is still noticed, so the picture is looked up when it is needed.
    game.Answer(true, 4, WrongVariantOf(4));
    QCOMPARE(game.errors.texts,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(game.InWork("zero.bmp"))});
}

// Button names run one ahead of game numbers: game 1 is on Button2, game 7 on Button8.
void GamesTest::gameButtons_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("header");
    QTest::newRow("Button2") << 1 << "Тримарка: первый гейм";
    QTest::newRow("Button3") << 2 << "Тримарка: второй гейм";
    QTest::newRow("Button4") << 3 << "Тримарка: третий гейм";
    QTest::newRow("Button5") << 4 << "Тримарка: четвертый гейм";
    QTest::newRow("Button6") << 5 << "Тримарка: пятый гейм";
    QTest::newRow("Button7") << 6 << "Тримарка: шестой гейм";
    QTest::newRow("Button8") << 7 << "Тримарка: седьмой гейм";
}

// Switches from a game in progress and checks what the press resets, what it leaves alone, and
// that the right nine records are taken.
void GamesTest::gameButtons() {
    QFETCH(int, number);
    QFETCH(QString, header);

    GameFixture game;
    game.Create();
    // A game in progress, on another game's button, with a mark and a question.
    const int previous = number == 1 ? 7 : 1;
    game.ClickGame(previous);
    // The variant is looked up by record, not by cell, since the same cell holds a different
    // question in each game.
    game.Answer(true, 5, RightVariantOf(trimarka::RecordOfCell(previous, 5)));
    game.ClickCell(2);
    game.mp.played.clear();

    game.ClickGame(number);
    QVERIFY(!game.GameButton(number)->isEnabled());
    QVERIFY(!game.GameButton(previous)->isEnabled());
    for (int other = 1; other <= 7; ++other)
        if (other != number && other != previous)
            QVERIFY(game.GameButton(other)->isEnabled());
    // The question opened in the previous game still counts as open after the switch, although its
    // texts are blanked.
    QVERIFY(game.window->AnswerOpen());
    QCOMPARE(game.Text("lbl"), header);
    QCOMPARE(game.Text("lblHod"), QString());
    QCOMPARE(game.mp.played, QStringList{game.InExecutableDir("click.wav")});
    const QString letters = QStringLiteral("АБВГДЕЖЗИ");
    for (int cell = 1; cell <= 9; ++cell) {
        QCOMPARE(game.Cell(cell)->text(), QString(letters[cell - 1]));
        QCOMPARE(game.Cell(cell)->Glyph().size(), kEmptySize);
        QVERIFY(game.window->GameBoard().CellIsFree(cell));
        // The bank is indexed from 0 and game n starts at 9 × (n - 1): cell 1 of game 2 is index
        // 9, the tenth record.
        QCOMPARE(game.window->GameQuestions()[cell - 1],
                 TaggedQuiz("default")[9 * (number - 1) + cell - 1]);
    }
    for (const char* name :
         {"lblQuestion", "lblcrossA", "lblcrossB", "lblcrossC", "lblZeroA", "lblZeroB", "lblZeroC"})
        QCOMPARE(game.Text(name), QString());

    game.ClickNoughts();
    game.ClickCell(9);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(9 * number));
    QVERIFY(game.errors.texts.isEmpty());

    // Pressed again: nothing, the button stays off.
    game.mp.played.clear();
    game.ClickGame(number);
    QVERIFY(game.mp.played.isEmpty());
}

// A game button resets the board and the texts, but the team to move, the current cell, the chosen
// variant and its bold type carry over into the next game.
void GamesTest::gameButtonKeepsTeamFontsAndCaption() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(1);
    game.ClickVariant(true, 2);

    game.ClickGame(2);
    QVERIFY(game.window->CrossesToMove());
    QCOMPARE(game.window->CurrentCell(), 1);
    QCOMPARE(game.window->ChosenVariant(), 2);
    QVERIFY(game.Bold("lblcrossB"));
    QCOMPARE(game.window->windowTitle(), QStringLiteral("Тримарка"));
}

void GamesTest::openAnotherFileMidGame() {
    GameFixture game;
    game.Create();
    game.ClickGame(3);
    // Cell 1 of game 3 is record 9 × 2 + 1 = 19.
    game.Answer(false, 1, RightVariantOf(19));
    const QString header = game.Text("lbl");

    GameFixture::WriteQuiz(game.InWork("other.qz"), "other");
    // The next file dialog is answered with this path instead of being shown.
    game.paths.answers = {game.InWork("other.qz")};
    game.mp.played.clear();
    game.Click("SpeedButton13");

    QCOMPARE(game.paths.openDirectories.size(), 1);
    QCOMPARE(game.paths.openDirectories.constFirst(), game.executableDir.path());
    QCOMPARE(game.mp.played, QStringList{game.InExecutableDir("click.wav")});
    QCOMPARE(game.window->QuestionBank(), TaggedQuiz("other"));
    // The new file replaces the bank, while the game in play keeps the copy it took from the old
    // one: index 18 is the first record of game 3.
    QCOMPARE(game.window->GameQuestions()[0], TaggedQuiz("default")[18]);
    QCOMPARE(game.window->GameBoard().MarkAt(1), trimarka::Mark::Nought);
    QCOMPARE(game.Text("lbl"), header);
    QVERIFY(!game.GameButton(3)->isEnabled());

    game.ClickCell(2);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 20"));
    // Only the next game button draws on the new bank: cell 1 of game 4 is record 9 × 3 + 1 = 28,
    // now from the other file.
    game.ClickGame(4);
    game.ClickCell(1);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("other 28"));
    QVERIFY(game.errors.texts.isEmpty());
}

// With no answer prepared, the dialog counts as cancelled: it was asked for once, the click was
// heard, and nothing else changed.
void GamesTest::cancelledOpenOnlyClicks() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.mp.played.clear();
    game.Click("SpeedButton13");

    QCOMPARE(game.paths.openDirectories.size(), 1);
    QCOMPARE(game.mp.PlayedNames(), QStringList{"click.wav"});
    QCOMPARE(game.window->QuestionBank(), TaggedQuiz("default"));
    QVERIFY(game.errors.texts.isEmpty());
}

// Unlike a failed load at start-up, which leaves the bank blank, a failed load here must leave the
// loaded quiz in place. The short file holds 62 whole records, and none of them may reach the
// bank.
void GamesTest::failedOpenKeepsTheQuiz() {
    GameFixture game;
    game.Create();
    GameFixture::WriteQuiz(game.InWork("short.qz"), "short");
    QVERIFY(QFile(game.InWork("short.qz")).resize(62 * 288));

    game.paths.answers = {game.InWork("short.qz")};
    game.Click("SpeedButton13");
    game.paths.answers = {game.InWork("missing.qz")};
    game.Click("SpeedButton13");

    QCOMPARE(game.errors.texts, (QStringList{"Read beyond end of file.", "File not found."}));
    QCOMPARE(game.window->QuestionBank(), TaggedQuiz("default"));
}

// The test class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its meta-object to be defined.
QTEST_MAIN(GamesTest)
#include "tst_games.moc"
