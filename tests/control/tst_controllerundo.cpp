// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using trimarka::Mark;

namespace {

// Everything a presenter can see or hear of the game, and what the controller
// keeps, as one text; sounds and files without their folders.
QString StateOf(const ControllerFixture& game) {
    // Two snapshots are compared as whole strings, so a step that should change nothing is caught
    // whichever part it touches.
    const trimarka::GameController& controller = *game.controller;
    QStringList lines;
    QString board;
    for (int cell = 1; cell <= 9; ++cell) {
        const Mark mark = controller.MatchEngine().CurrentBoard().MarkAt(cell);
        // One character a cell, in cell order: crosses in 1 and noughts in 5 give "X...O....".
        board += mark == Mark::Free    ? QLatin1Char('.')
                 : mark == Mark::Cross ? QLatin1Char('X')
                                       : QLatin1Char('O');
        lines << QStringLiteral("cell %1: \"%2\" picture %3x%4")
                     .arg(cell)
                     .arg(game.CellCaption(cell))
                     .arg(game.CellPicture(cell).width())
                     .arg(game.CellPicture(cell).height());
    }
    lines << QStringLiteral("board %1, can undo %2")
                 .arg(board)
                 .arg(controller.MatchEngine().CurrentBoard().CanUndo());
    lines << QStringLiteral("answer open %1, cell %2, variant %3, crosses %4")
                 .arg(controller.MatchEngine().AnswerOpen())
                 .arg(controller.MatchEngine().CurrentCell())
                 .arg(controller.MatchEngine().ChosenVariant())
                 .arg(controller.MatchEngine().CrossesToMove());
    for (const char* name : {"lbl", "lblHod", "lblQuestion", "lblcrossA", "lblcrossB", "lblcrossC",
                             "lblZeroA", "lblZeroB", "lblZeroC"}) {
        // Bold marks the chosen variant, so it is recorded for the six variant labels only.
        const bool variant = QLatin1String(name).startsWith(QLatin1String("lblcross")) ||
                             QLatin1String(name).startsWith(QLatin1String("lblZero"));
        lines << QStringLiteral("%1: \"%2\"%3")
                     .arg(QLatin1String(name), game.Text(QLatin1String(name)),
                          variant && game.Bold(QLatin1String(name)) ? QStringLiteral(" bold")
                                                                    : QString());
    }
    QString enabled;
    for (int gameNumber = 1; gameNumber <= 7; ++gameNumber)
        enabled += game.GameEnabled(gameNumber) ? QLatin1Char('+') : QLatin1Char('-');
    lines << QStringLiteral("game buttons %1").arg(enabled);
    // The list holds the cues played since it was last cleared, so a step that only made a sound
    // still changes the text. The tests of a silent undo rest on this.
    lines << QStringLiteral("sounds %1").arg(game.mp.PlayedNames().join(QLatin1Char(' ')));
    // muteSilencesEveryCue cuts the "sounds" line and ", muted" with its digit out of this text by
    // pattern; a change of wording here must be made there too.
    lines << QStringLiteral("fading %1, dialogs %2, muted %3")
                 .arg(FadeTimerOf(controller).isActive())
                 .arg(game.paths.openDirectories.size())
                 .arg(controller.Screen().muted);
    lines << QStringLiteral("errors %1").arg(game.errors.texts.join(QLatin1Char('|')));
    return lines.join(QLatin1Char('\n'));
}

void Undo(const ControllerFixture& game) {
    game.Run(trimarka::KeyAction::Undo);
}

} // namespace

// Undo and mute, the two steps without a control of their own in the audience
// window, through the game's controller.
class ControllerUndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoAfterAMisclick();
    void undoTakesBackTheFanfare();
    void undoWalksBackToTheStartOfTheGameOnly();
    void undoWithNothingToTakeBackIsSilent();
    void failingUndoCueTakesNothingBack();
    void muteSilencesEveryCue();
    void muteCutsOffThePlayingSound();
};

// A wrong answer by the crosses gives the cell to the noughts. One undo must then take back both
// that mark and the call of the noughts that followed it.
void ControllerUndoTest::undoAfterAMisclick() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(5);
    game.ClickVariant(true, WrongVariantOf(5));
    game.ClickConfirm();
    game.ClickNoughts();
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(5), Mark::Nought);
    QCOMPARE(game.CellPicture(5).size(), kNoughtSize);

    // Cleared so that the list compared next holds the undo's own cue and nothing earlier.
    game.mp.played.clear();
    Undo(game);
    QCOMPARE(game.mp.PlayedNames(), QStringList{"click.wav"});
    QCOMPARE(game.mp.played.first(), game.InExecutableDir("click.wav"));
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(5));
    QCOMPARE(game.CellCaption(5), QStringLiteral("Д"));
    QCOMPARE(game.CellPicture(5).size(), kEmptySize);
    // Back to the moment before the confirmation.
    QVERIFY(game.controller->MatchEngine().CrossesToMove());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход крестиков"));
    QVERIFY(game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 5);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), WrongVariantOf(5));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 5"));
    // Variants count from 1 and labels from A: variant 2 gives 'A' + 2 - 1, that is "lblcrossB".
    const QString wrongLabel =
        QStringLiteral("lblcross%1").arg(QChar(u'A' + WrongVariantOf(5) - 1));
    QCOMPARE(game.Text(wrongLabel), QStringLiteral("default 5.%1").arg(WrongVariantOf(5)));
    QVERIFY(game.Bold(wrongLabel));
    // The question is open for the crosses again, so the variants must not remain on the noughts'
    // side.
    QCOMPARE(game.Text("lblZeroA"), QString());

    // The right variant now, and the cell goes to the crosses.
    game.ClickVariant(true, RightVariantOf(5));
    game.ClickConfirm();
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(5), Mark::Cross);
    QCOMPARE(game.CellPicture(5).size(), kCrossSize);
    QVERIFY(game.errors.texts.isEmpty());
}

// Crosses in 1, 2 and 3 fill a row, and the third answer ends with the fanfare. Undo must remove
// the line itself, not only the picture in cell 3.
void ControllerUndoTest::undoTakesBackTheFanfare() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    QCOMPARE(game.mp.PlayedNames().last(), QStringLiteral("tada.wav"));

    Undo(game);
    QVERIFY(!game.controller->MatchEngine().CurrentBoard().HasLine());
    QCOMPARE(game.CellPicture(3).size(), kEmptySize);
    game.mp.played.clear();
    // The game goes on after the undo: a click for the team, a click for the cell and the cue of a
    // right answer, with no second fanfare.
    game.Answer(false, 9, RightVariantOf(9));
    QCOMPARE(game.mp.PlayedNames(), (QStringList{"click.wav", "click.wav", "good.wav"}));
}

void ControllerUndoTest::undoWalksBackToTheStartOfTheGameOnly() {
    ControllerFixture game;
    // The file's bytes are kept from before the game to show at the end that neither play nor undo
    // wrote to it.
    const QByteArray quiz = [&] {
        QFile file(game.InWork("default.qz"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    game.Create();
    game.ClickGame(1);
    // This mark in game 1 is there to be left alone: undo in game 2 must not reach back to it.
    game.Answer(true, 1, RightVariantOf(1));
    game.ClickGame(2);
    // Nine questions a game put cell 4 of game 2 at question 9 + 4 = 13.
    game.Answer(true, 4, RightVariantOf(13));
    // Confirmed again for the other team: the cell changes hands.
    game.ClickNoughts();
    game.ClickConfirm();
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(4), Mark::Nought);

    // Cell 4 was confirmed twice, so it takes two undos: the first returns it to the crosses, the
    // second frees it.
    Undo(game);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(4), Mark::Cross);
    QCOMPARE(game.CellPicture(4).size(), kCrossSize);
    QCOMPARE(game.CellCaption(4), QString());
    Undo(game);
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(4));
    QCOMPARE(game.CellPicture(4).size(), kEmptySize);
    // Taken once game 2 has nothing left to undo. The third undo must match it in full, the list
    // of cues included.
    const QString atStart = StateOf(game);
    Undo(game);
    QCOMPARE(StateOf(game), atStart);
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: второй гейм"));
    QFile file(game.InWork("default.qz"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), quiz);
}

// Checked before any game and again in a game without an answer. The snapshots include cues and
// errors, so an undo that clicked or complained would fail here.
void ControllerUndoTest::undoWithNothingToTakeBackIsSilent() {
    ControllerFixture game;
    game.Create();
    const QString fresh = StateOf(game);
    Undo(game);
    QCOMPARE(StateOf(game), fresh);
    game.ClickGame(1);
    const QString started = StateOf(game);
    Undo(game);
    QCOMPARE(StateOf(game), started);
}

// The cue comes before the change, so when it fails the mark stays and the step ends with one
// error.
void ControllerUndoTest::failingUndoCueTakesNothingBack() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 7, RightVariantOf(7));
    game.mp.failingName = QStringLiteral("click.wav");
    Undo(game);
    QCOMPARE(game.errors.texts, QStringList{"Cannot open click.wav."});
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(7), Mark::Cross);
    QCOMPARE(game.CellPicture(7).size(), kCrossSize);

    // The failed attempt must not use up the step: with the cue working again, the same undo frees
    // the cell.
    game.mp.failingName.clear();
    Undo(game);
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(7));
}

// The same steps are played in two games, one of them muted. Apart from the sounds and the mute
// flag both must end in the same state, so muting cannot alter play.
void ControllerUndoTest::muteSilencesEveryCue() {
    ControllerFixture silent;
    silent.Create();
    ControllerFixture heard;
    heard.Create();
    // The steps cover right and wrong answers of both teams, an undo and the file dialog. The
    // crosses in 1, 2 and 3 complete a line, which brings in the fanfare checked below.
    auto play = [](const ControllerFixture& game) {
        game.ClickGame(1);
        game.Answer(true, 1, RightVariantOf(1));
        game.Answer(true, 5, WrongVariantOf(5));
        game.Answer(false, 5, RightVariantOf(5));
        game.Answer(false, 9, RightVariantOf(9));
        Undo(game);
        game.Answer(false, 9, WrongVariantOf(9));
        game.Answer(true, 2, RightVariantOf(2));
        game.Answer(true, 3, RightVariantOf(3));
        game.Run(trimarka::KeyAction::OpenQuestionFile);
    };
    // A sound file that cannot be played stops nothing while the sounds are off.
    silent.mp.failingName = QStringLiteral("good.wav");
    // Mute comes before the first step, so even the click for starting the game must stay silent.
    silent.Run(trimarka::KeyAction::Mute);
    QVERIFY(silent.controller->Screen().muted);
    play(silent);
    play(heard);

    QVERIFY(silent.mp.opened.size() == 1); // only the click cue opened at creation
    QVERIFY(silent.mp.played.isEmpty());
    QVERIFY(silent.errors.texts.isEmpty());
    // The fanfare is not the last sound: opening the question file clicks after it.
    QCOMPARE(heard.mp.PlayedNames().last(), QStringLiteral("click.wav"));
    QVERIFY(heard.mp.PlayedNames().contains(QStringLiteral("tada.wav")));
    QString silentState = StateOf(silent), heardState = StateOf(heard);
    // Removes the two parts that are meant to differ, the whole line of sounds and the mute flag.
    // What remains, errors and dialogs included, must be equal.
    silentState.remove(QRegularExpression(QStringLiteral("\nsounds [^\n]*|, muted \\d")));
    heardState.remove(QRegularExpression(QStringLiteral("\nsounds [^\n]*|, muted \\d")));
    QCOMPARE(silentState, heardState);

    silent.Run(trimarka::KeyAction::Mute);
    QVERIFY(!silent.controller->Screen().muted);
    silent.ClickCrosses();
    // Exactly one click: the cues passed over while muted are not played afterwards.
    QCOMPARE(silent.mp.PlayedNames(), QStringList{"click.wav"});
}

void ControllerUndoTest::muteCutsOffThePlayingSound() {
    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    // The click for starting the game is still open on the player, which gives mute something to
    // cut off.
    QVERIFY(game.mp.isOpen);
    game.Run(trimarka::KeyAction::Mute);
    QVERIFY(!game.mp.isOpen);
    game.Run(trimarka::KeyAction::Mute);
    QVERIFY(!game.controller->Screen().muted);
}

// The test class with Q_OBJECT is declared in a .cpp, so moc's output has to be included after it,
// or its meta-object would be missing at link time.
QTEST_MAIN(ControllerUndoTest)
#include "tst_controllerundo.moc"
