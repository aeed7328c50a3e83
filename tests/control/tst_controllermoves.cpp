// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"

#include <QTest>

using trimarka::Mark;

// Turns, questions and answers, as the audience window shows them. Game 1 is started in each
// test, so cell k holds record k of the default quiz.
class ControllerMovesTest : public QObject {
    Q_OBJECT

private slots:
    void moveFromTeamButtonToFanfare();
    // Qt Test pairs this with awardRule by the _data suffix: it fills the table, then awardRule
    // runs once for each row.
    void awardRule_data();
    void awardRule();
    void takenCellDoesNothing();
    void secondFreeCellReplacesTheOpenQuestion();
    void confirmTwiceWithTeamChangeInBetween();
    void variantClicksNeedAnOpenAnswer();
    void variantOfTheOtherSideIsAccepted();
    void teamButtonClearsTheQuestionButKeepsTheMove();
    void confirmWithoutAnyCellOpened();
    void bothLinesAtOnceGiveOneFanfare();
    void fanfareRepeatsWhileALineStands();
};

void ControllerMovesTest::moveFromTeamButtonToFanfare() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    // Drops whatever was played up to here, so the list of cues compared further down begins with
    // the crosses' button.
    game.mp.played.clear();

    game.ClickCrosses();
    QVERIFY(game.controller->MatchEngine().CrossesToMove());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход крестиков"));

    game.ClickCell(1);
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 1);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 1"));
    QCOMPARE(game.Text("lblcrossA"), QStringLiteral("default 1.1"));
    QCOMPARE(game.Text("lblcrossB"), QStringLiteral("default 1.2"));
    QCOMPARE(game.Text("lblcrossC"), QStringLiteral("default 1.3"));
    // The crosses are to move, so the variants went to their three labels and the noughts' label
    // stayed empty.
    QCOMPARE(game.Text("lblZeroA"), QString());

    game.ClickVariant(true, RightVariantOf(1));
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), RightVariantOf(1));
    // The variant's number becomes the last letter of the label's name: variant 2 gives 'A' + 2 -
    // 1, which is lblcrossB.
    QVERIFY(game.Bold(QStringLiteral("lblcross%1").arg(QChar(u'A' + RightVariantOf(1) - 1))));

    // Confirming closes the answer and swaps the cell's caption for a picture, but the question's
    // text stays on the screen.
    game.ClickConfirm();
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Cross);
    QCOMPARE(game.CellCaption(1), QString());
    QCOMPARE(game.CellPicture(1).size(), kCrossSize);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 1"));

    // Cells 1, 5 and 9 make a diagonal, so the third right answer is also the one that completes a
    // line.
    game.Answer(true, 5, RightVariantOf(5));
    game.Answer(true, 9, RightVariantOf(9));
    // Each of the three moves leaves two clicks and then its verdict, and the fanfare comes after
    // the last verdict: 3 * 3 + 1 = 10 names.
    QCOMPARE(game.mp.PlayedNames(),
             (QStringList{"click.wav", "click.wav", "good.wav", "click.wav", "click.wav",
                          "good.wav", "click.wav", "click.wav", "good.wav", "tada.wav"}));
    // The click and the verdict are asked for by their full path in the executable's folder, the
    // fanfare by its bare name. PlayedNames does not show this difference, so the raw list is
    // compared too.
    QCOMPARE(game.mp.played.first(), game.InExecutableDir("click.wav"));
    QCOMPARE(game.mp.played[2], game.InExecutableDir("good.wav"));
    QCOMPARE(game.mp.played.last(), QStringLiteral("tada.wav"));
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerMovesTest::awardRule_data() {
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<bool>("right");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QSize>("picture");
    // A right answer gives the cell to the side that answered, a wrong one to its opponent. The
    // sound follows the answer, the picture follows the mark: crosses answering wrong give bad.wav
    // and a nought.
    QTest::newRow("crosses right") << true << true << Mark::Cross << "good.wav" << kCrossSize;
    QTest::newRow("noughts right") << false << true << Mark::Nought << "good.wav" << kNoughtSize;
    QTest::newRow("crosses wrong") << true << false << Mark::Nought << "bad.wav" << kNoughtSize;
    QTest::newRow("noughts wrong") << false << false << Mark::Cross << "bad.wav" << kCrossSize;
}

void ControllerMovesTest::awardRule() {
    QFETCH(bool, crosses);
    QFETCH(bool, right);
    QFETCH(Mark, mark);
    QFETCH(QString, sound);
    QFETCH(QSize, picture);

    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    // The table says only right or wrong; the variant's number is looked up for cell 4, as the
    // right one depends on the record.
    game.Answer(crosses, 4, right ? RightVariantOf(4) : WrongVariantOf(4));

    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(4), mark);
    QCOMPARE(game.mp.PlayedNames().last(), sound);
    QCOMPARE(game.CellPicture(4).size(), picture);
    // The pixel in the bottom left corner has to be transparent, so the picture keeps its alpha
    // channel on the way to the cell.
    QVERIFY(game.CellPicture(4).pixelColor(0, picture.height() - 1).alpha() == 0);
    // Confirming does not pass the turn: the side that answered is still to move until a team
    // button is pressed.
    QCOMPARE(game.controller->MatchEngine().CrossesToMove(), crosses);
}

void ControllerMovesTest::takenCellDoesNothing() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 2, RightVariantOf(2));
    // Cell 7 is left open with a variant chosen, so that a click on the taken cell has something
    // it could disturb.
    game.ClickCell(7);
    game.ClickVariant(true, 1);
    const int played = game.mp.played.size();

    // The click on the taken cell 2 plays no cue and leaves the open cell, its question and the
    // bold variant as they were.
    game.ClickCell(2);
    QCOMPARE(game.mp.played.size(), played);
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 7);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 7"));
    QVERIFY(game.Bold("lblcrossA"));
}

void ControllerMovesTest::secondFreeCellReplacesTheOpenQuestion() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickNoughts();
    game.ClickCell(3);
    game.ClickVariant(false, 2);

    // Cell 3 was opened but not confirmed, so it stays free and keeps its caption when cell 6
    // takes its place.
    game.ClickCell(6);
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 6);
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(3));
    QCOMPARE(game.CellCaption(3), QStringLiteral("В"));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 6"));
    QCOMPARE(game.Text("lblZeroB"), QStringLiteral("default 6.2"));
    for (const char* name :
         {"lblcrossA", "lblcrossB", "lblcrossC", "lblZeroA", "lblZeroB", "lblZeroC"})
        QVERIFY2(!game.Bold(name), name);
    // Only the bold type is reset by the new question. The engine still holds variant 2, chosen
    // for cell 3, until another one is clicked.
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 2);
}

void ControllerMovesTest::confirmTwiceWithTeamChangeInBetween() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 8, RightVariantOf(8));
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(8), Mark::Cross);

    game.mp.played.clear();
    // The answer is already closed, yet a second confirm judges the same cell and variant again:
    // the verdict sounds once more and the mark comes out the same.
    game.ClickConfirm();
    QCOMPARE(game.mp.PlayedNames(), QStringList{"good.wav"});
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(8), Mark::Cross);

    // The cell and the variant are still those of the crosses' move. The variant is right, so with
    // the noughts to move the same confirm now turns the cross in cell 8 into a nought.
    game.ClickNoughts();
    game.ClickConfirm();
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 8);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(8), Mark::Nought);
    QCOMPARE(game.CellPicture(8).size(), kNoughtSize);
}

void ControllerMovesTest::variantClicksNeedAnOpenAnswer() {
    ControllerFixture game;
    game.Create();

    // Before a game is started no answer is open, so the click is ignored and the choice stays 0.
    game.ClickVariant(true, 2);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 0);
    QVERIFY(!game.Bold("lblcrossB"));

    game.ClickGame(1);
    // Starting the game opens the answer even though no cell has been clicked, so the same click
    // now counts.
    game.ClickVariant(true, 2);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 2);
    QVERIFY(game.Bold("lblcrossB"));
    QVERIFY(game.mp.PlayedNames() == QStringList{"click.wav"});

    game.ClickCell(1);
    game.ClickVariant(false, 3);
    game.ClickConfirm();
    // The confirm closed the answer, so this click changes neither the choice nor the bold label:
    // both stay at variant 3.
    game.ClickVariant(false, 1);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 3);
    QVERIFY(game.Bold("lblZeroC"));
    QVERIFY(!game.Bold("lblZeroA"));
}

void ControllerMovesTest::variantOfTheOtherSideIsAccepted() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(5);
    // The engine holds one choice for both sides, so the later click wins and 1 becomes 3. Bold
    // type is kept apart for each side: a click moves it only among that side's own three labels.
    game.ClickVariant(true, 1);
    game.ClickVariant(false, 3);

    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 3);
    QVERIFY(game.Bold("lblZeroC"));
    QVERIFY(game.Bold("lblcrossA"));
    game.ClickVariant(true, 2);
    QVERIFY(game.Bold("lblcrossB"));
    QVERIFY(!game.Bold("lblcrossA"));
    QVERIFY(game.Bold("lblZeroC"));
}

void ControllerMovesTest::teamButtonClearsTheQuestionButKeepsTheMove() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(9);
    game.ClickVariant(true, WrongVariantOf(9));

    // The labels are emptied, but the engine keeps cell 9, the chosen variant and the open answer.
    game.ClickNoughts();
    QCOMPARE(game.Text("lblQuestion"), QString());
    QCOMPARE(game.Text("lblcrossA"), QString());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход ноликов"));
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 9);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), WrongVariantOf(9));

    // The answer is judged for the side now to move: the noughts confirm a wrong variant, so the
    // cell goes to the crosses.
    game.ClickConfirm();
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(9), Mark::Cross);
}

void ControllerMovesTest::confirmWithoutAnyCellOpened() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.mp.played.clear();
    QVERIFY(game.controller->MatchEngine().AnswerOpen());

    // With no cell opened there is nothing to award: the confirm only closes the answer, with no
    // cue, no mark and no error.
    game.ClickConfirm();
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    QVERIFY(game.mp.played.isEmpty());
    for (int cell = 1; cell <= 9; ++cell) {
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
        QCOMPARE(game.CellPicture(cell).size(), kEmptySize);
    }
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerMovesTest::bothLinesAtOnceGiveOneFanfare() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    for (int cell : {1, 2})
        game.Answer(true, cell, RightVariantOf(cell));
    // The noughts fill the bottom row while the crosses hold 1 and 2. Only the mark in cell 9
    // completes a line, hence one fanfare so far.
    for (int cell : {7, 8, 9})
        game.Answer(false, cell, RightVariantOf(cell));
    QCOMPARE(game.mp.PlayedNames().count("tada.wav"), 1);

    game.mp.played.clear();
    // A wrong answer by the noughts puts a cross in cell 3. That completes 1, 2, 3 while 7, 8, 9
    // still stands, and the two lines together give a single fanfare.
    game.Answer(false, 3, WrongVariantOf(3));
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(3), Mark::Cross);
    QCOMPARE(game.mp.PlayedNames(), (QStringList{"click.wav", "click.wav", "bad.wav", "tada.wav"}));
}

void ControllerMovesTest::fanfareRepeatsWhileALineStands() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    for (int cell : {3, 5, 7})
        game.Answer(false, cell, RightVariantOf(cell));
    QCOMPARE(game.mp.PlayedNames().last(), QStringLiteral("tada.wav"));

    game.mp.played.clear();
    // The cross in cell 1 completes nothing. The fanfare sounds because the noughts' diagonal 3,
    // 5, 7 is still on the board at this confirm.
    game.Answer(true, 1, RightVariantOf(1));
    QCOMPARE(game.mp.PlayedNames().last(), QStringLiteral("tada.wav"));
}

QTEST_MAIN(ControllerMovesTest)
#include "tst_controllermoves.moc"
