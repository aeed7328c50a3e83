// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"

#include <QFile>
#include <QTest>

using trimarka::Mark;

// A sound or picture that fails ends its handler at that step: what came
// before stays done, nothing after it happens, and the error is shown.
class ControllerFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void clickCueFailingAtCreationStillStartsTheGame();
    // Qt Test runs the slot with the "_data" ending first and then the test once for each row it
    // added, so the two names must stay in step.
    void clickCueAfterTheFirstPaintGivesWay_data();
    void clickCueAfterTheFirstPaintGivesWay();
    void teamButton();
    void cellButton_data();
    void cellButton();
    void confirmWithFailingSound();
    void confirmWithMissingPicture();
    void cellPicturesAreReadOncePerQuiz();
    void failingFanfare();
    void gameButtonWithFailingClick_data();
    void gameButtonWithFailingClick();
    void gameButtonWithMissingEmptyPicture();
    void openFileWithFailingClick();
};

namespace {

// The fake device throws this text without the full stop; the tests expect the shown text to end
// with one.
const QString kClickError = QStringLiteral("Cannot open click.wav.");

// Game 1 with crosses on cell 1 and the question of cell 4 open, variant 2 bold.
void PlayUntilQuestionOpen(ControllerFixture& game) {
    // Record 4 has the right variant 1 + 4 mod 3 = 2, so the bold variant is the right answer and
    // confirming it should win the cell.
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    game.ClickCell(4);
    game.ClickVariant(true, 2);
    // Drops the sounds of the moves above, so that a test sees only what is played after its own
    // step.
    game.mp.played.clear();
}

// Game 5 with crosses on cell 1 and the question of cell 4 open; the
// questions of the games as they stand.
GameQuestionRecords OpenCell4OfGame5(ControllerFixture& game) {
    // Game 5 starts at record 4 * 9 + 1 = 37, which is why cell 1 is answered with
    // RightVariantOf(37) and cell 4 shows "default 40".
    game.Create();
    game.ClickGame(5);
    game.Answer(true, 1, RightVariantOf(37));
    game.ClickCell(4);
    return GameQuestionsOf(*game.controller);
}

} // namespace

void ControllerFailuresTest::clickCueFailingAtCreationStillStartsTheGame() {
    ControllerFixture game;
    // Set before Create, because Create itself opens the click cue.
    game.mp.failingName = "click.wav";
    game.Create();

    QCOMPARE(game.errors.texts, QStringList{kClickError});
    // The device marks itself closed before it throws, so a failed opening leaves nothing to play.
    QVERIFY(!game.mp.isOpen);
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
    QCOMPARE(game.controller->Quiz().Title(), QStringLiteral("Тримарка"));
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(1));

    // With the sound back, game 1 starts as usual: the count of errors stays at one and the cells
    // get their captions.
    game.mp.failingName.clear();
    game.ClickGame(1);
    QCOMPARE(game.errors.texts.size(), 1);
    QCOMPARE(game.CellCaption(1), QStringLiteral("А"));
}

void ControllerFailuresTest::clickCueAfterTheFirstPaintGivesWay_data() {
    QTest::addColumn<bool>("mute");
    QTest::addColumn<QStringList>("opened");
    // The game's own click opens the file; the later request must not add a second entry.
    QTest::newRow("to a game started first") << false << QStringList{"click.wav"};
    QTest::newRow("to the sounds turned off first") << true << QStringList();
}

// What comes before the opening asked by the first paint wins: a cue already
// playing is not cut off by opening click.wav again, and with the sounds off
// nothing is opened.
void ControllerFailuresTest::clickCueAfterTheFirstPaintGivesWay() {
    QFETCH(bool, mute);
    QFETCH(QStringList, opened);
    ControllerFixture game;
    // Create would already open the cue, so the test takes the bare controller and asks for the
    // cue itself, after the mute or the game start.
    game.CreateUnpainted(game.executableDir.path());
    if (mute)
        game.controller->Run({trimarka::KeyAction::Mute});
    else
        game.ClickGame(1);

    game.controller->OpenClickCueOnce();
    QCOMPARE(game.mp.PlayedNames().size(), mute ? 0 : 1);
    // The device notes file names as it was given them, so folders are cut off before comparing.
    QStringList names;
    for (const QString& path : game.mp.opened)
        names << trimarka::PathFileName(path);
    QCOMPARE(names, opened);
}

// The turn passes to the noughts before the sound, while the status line and the question's texts
// would change only after it. The engine and the screen therefore disagree once the sound fails.
void ControllerFailuresTest::teamButton() {
    ControllerFixture game;
    PlayUntilQuestionOpen(game);
    game.mp.failingName = "click.wav";

    game.ClickNoughts();
    QCOMPARE(game.errors.texts, QStringList{kClickError});
    QVERIFY(!game.controller->MatchEngine().CrossesToMove());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход крестиков"));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 4"));
    QCOMPARE(game.Text("lblcrossB"), QStringLiteral("default 4.2"));
}

void ControllerFailuresTest::cellButton_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("currentAfter");
    // For this cell the current cell moves only after the sound, so it stays at 4; the two rows
    // below already have the new one.
    QTest::newRow("cell 2: current after the sound") << 2 << 4;
    QTest::newRow("cell 5: current before the sound") << 5 << 5;
    QTest::newRow("cell 9: current before the sound") << 9 << 9;
}

void ControllerFailuresTest::cellButton() {
    QFETCH(int, cell);
    QFETCH(int, currentAfter);
    ControllerFixture game;
    PlayUntilQuestionOpen(game);
    // Closes the question of cell 4, so that an open answer further down can come only from the
    // new press. The texts of question 4 stay on the screen.
    game.ClickConfirm();
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    game.mp.failingName = "click.wav";

    game.ClickCell(cell);
    QCOMPARE(game.errors.texts, QStringList{kClickError});
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), currentAfter);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 4"));
    QCOMPARE(game.Text("lblcrossA"), QStringLiteral("default 4.1"));
    QVERIFY(game.Bold("lblcrossB"));
}

void ControllerFailuresTest::confirmWithFailingSound() {
    ControllerFixture game;
    PlayUntilQuestionOpen(game);
    // WrongVariantOf(4) is 1 + 5 mod 3 = 3, not 2, so the sound made to fail is "good.wav", the
    // one for a right answer.
    game.mp.failingName = WrongVariantOf(4) == 2 ? "bad.wav" : "good.wav";

    game.ClickConfirm();
    QCOMPARE(game.errors.texts.size(), 1);
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    // The answer was right, yet the cell is still free: the question closes before the sound, and
    // the mark is set after it.
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(4));
    QCOMPARE(game.CellCaption(4), QStringLiteral("Г"));
    QCOMPARE(game.CellPicture(4).size(), kEmptySize);
    QVERIFY(game.mp.played.isEmpty());
}

void ControllerFailuresTest::confirmWithMissingPicture() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    game.Answer(true, 2, RightVariantOf(2));
    QVERIFY(QFile::remove(game.InWork("cross.bmp")));
    // The cross was already read for cells 1 and 2; without opening the quiz again the removed
    // file would not be missed.
    game.OpenTheQuizAgain();
    game.mp.played.clear();

    game.Answer(true, 3, RightVariantOf(3));
    QCOMPARE(game.errors.texts,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(game.InWork("cross.bmp"))});
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(3), Mark::Cross);
    QCOMPARE(game.CellCaption(3), QString());
    QCOMPARE(game.CellPicture(3).size(), kEmptySize);
    QVERIFY(!game.mp.PlayedNames().contains("tada.wav"));
}

// A cell picture changed or gone while a quiz plays is drawn as it was first
// read; opening a question file reads them anew.
void ControllerFailuresTest::cellPicturesAreReadOncePerQuiz() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    QVERIFY(QFile::remove(game.InWork("cross.bmp")));
    WriteBmp(game.InWork("empty.bmp"), QSize(20, 20), Qt::green);

    // The second cross is drawn without an error although its file is gone, and game 2 clears the
    // board with the old 48 by 48 picture.
    game.Answer(true, 2, RightVariantOf(2));
    game.ClickGame(2);
    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.CellPicture(1).size(), kEmptySize);

    game.OpenTheQuizAgain();
    game.ClickGame(3);
    QCOMPARE(game.CellPicture(1).size(), QSize(20, 20));
    // Cell 1 of game 3 is record 2 * 9 + 1 = 19. The cross is now read anew, so its missing file
    // shows at last.
    game.Answer(true, 1, RightVariantOf(19));
    QCOMPARE(game.errors.texts,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(game.InWork("cross.bmp"))});
}

// The noughts win on the diagonal 1, 5, 9. The fanfare is the last step of the move, so both the
// mark and the picture of cell 9 are there when it fails.
void ControllerFailuresTest::failingFanfare() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.mp.failingName = "tada.wav";
    for (int cell : {1, 5, 9})
        game.Answer(false, cell, RightVariantOf(cell));

    QCOMPARE(game.errors.texts, QStringList{"Cannot open tada.wav."});
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(9), Mark::Nought);
    QCOMPARE(game.CellPicture(9).size(), kNoughtSize);
}

void ControllerFailuresTest::gameButtonWithFailingClick_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("status");
    // Games 2 and 3 set the header and empty the status line after the sound.
    QTest::newRow("Button2") << 1 << "Тримарка: первый гейм"
                             << "";
    QTest::newRow("Button3") << 2 << "Тримарка: пятый гейм"
                             << "Ход крестиков";
    QTest::newRow("Button4") << 3 << "Тримарка: пятый гейм"
                             << "Ход крестиков";
    QTest::newRow("Button8") << 7 << "Тримарка: седьмой гейм"
                             << "";
}

void ControllerFailuresTest::gameButtonWithFailingClick() {
    QFETCH(int, number);
    QFETCH(QString, header);
    QFETCH(QString, status);
    ControllerFixture game;
    // Kept to show below that the failed start did not swap in the questions of the new game.
    const GameQuestionRecords questions = OpenCell4OfGame5(game);
    game.mp.failingName = "click.wav";

    game.ClickGame(number);
    QCOMPARE(game.errors.texts, QStringList{kClickError});
    // The button is used up before the sound, so a failed start still spends the game.
    QVERIFY(!game.GameEnabled(number));
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.Text("lbl"), header);
    QCOMPARE(game.Text("lblHod"), status);
    QCOMPARE(game.CellCaption(1), QString());
    QCOMPARE(game.CellPicture(1).size(), kCrossSize);
    QCOMPARE(game.CellPicture(2).size(), kEmptySize);
    QCOMPARE(GameQuestionsOf(*game.controller), questions);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Cross);
    // Every game empties the question only after its sound.
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 40"));
    QCOMPARE(game.Text("lblcrossA"), QStringLiteral("default 40.1"));

    // The game cannot be started again.
    game.mp.failingName.clear();
    // The sound works again here, so a failing click cannot be what keeps the old board.
    game.ClickGame(number);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Cross);
}

void ControllerFailuresTest::gameButtonWithMissingEmptyPicture() {
    ControllerFixture game;
    const GameQuestionRecords questions = OpenCell4OfGame5(game);
    QVERIFY(QFile::remove(game.InWork("empty.bmp")));
    // Makes the controller need "empty.bmp" again; the match of game 5 goes on with its question
    // texts and its cross.
    game.OpenTheQuizAgain();

    game.ClickGame(6);
    QCOMPARE(game.errors.texts,
             QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                             .arg(game.InWork("empty.bmp"))});
    QVERIFY(!game.GameEnabled(6));
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: шестой гейм"));
    // The captions are filled in before the pictures, unlike after a failing click, where cell 1
    // has none. The board and the questions change only after the pictures, so they are still
    // those of game 5.
    QCOMPARE(game.CellCaption(1), QStringLiteral("А"));
    QCOMPARE(game.CellPicture(1).size(), kCrossSize);
    QCOMPARE(GameQuestionsOf(*game.controller), questions);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Cross);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 40"));

    // Game 1 empties the labels before its pictures.
    game.ClickGame(1);
    // The empty picture is still missing, so game 1 stops there too and the questions remain those
    // of game 5.
    QCOMPARE(game.Text("lblQuestion"), QString());
    QCOMPARE(GameQuestionsOf(*game.controller), questions);
}

void ControllerFailuresTest::openFileWithFailingClick() {
    ControllerFixture game;
    game.Create();
    ControllerFixture::WriteQuiz(game.InWork("other.qz"), "other");
    // An answer is ready for the dialog, so the bank would become "other" if the handler went past
    // its click.
    game.paths.answers = {game.InWork("other.qz")};
    // Set only after Create, so that the one error expected comes from the open button and not
    // from the first opening of the cue.
    game.mp.failingName = "click.wav";

    game.Run(trimarka::KeyAction::OpenQuestionFile);
    QCOMPARE(game.errors.texts, QStringList{kClickError});
    QCOMPARE(game.paths.openDirectories.size(), 0);
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));
}

// The class with Q_OBJECT is defined in this source file, so its generated code has to be included
// below.
QTEST_MAIN(ControllerFailuresTest)
#include "tst_controllerfailures.moc"
