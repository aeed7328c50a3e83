// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefixture.h"
#include "keymap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>

using trimarka::Mark;

namespace {

// Everything a presenter can see or hear of the game, and what the window
// keeps, as one text; sounds and files without their folders.
QString StateOf(const GameFixture& game) {
    // One text rather than many checks: two games compare with a single QCOMPARE, and each line is
    // labelled so that a difference names what differs.
    const trimarka::GameController& window = *game.controller;
    QStringList lines;
    QString board;
    for (int cell = 1; cell <= 9; ++cell) {
        const Mark mark = window.MatchEngine().CurrentBoard().MarkAt(cell);
        // Nine characters in cell order: a lone cross in the middle cell reads "....X....".
        board += mark == Mark::Free    ? QLatin1Char('.')
                 : mark == Mark::Cross ? QLatin1Char('X')
                                       : QLatin1Char('O');
        lines << QStringLiteral("cell %1: \"%2\" picture %3x%4")
                     .arg(cell)
                     .arg(game.Cell(cell)->text())
                     .arg(game.Cell(cell)->Glyph().width())
                     .arg(game.Cell(cell)->Glyph().height());
    }
    lines << QStringLiteral("board %1, can undo %2")
                 .arg(board)
                 .arg(window.MatchEngine().CurrentBoard().CanUndo());
    lines << QStringLiteral("answer open %1, cell %2, variant %3, crosses %4")
                 .arg(window.MatchEngine().AnswerOpen())
                 .arg(window.MatchEngine().CurrentCell())
                 .arg(window.MatchEngine().ChosenVariant())
                 .arg(window.MatchEngine().CrossesToMove());
    // The texts go in through one arg() call, which fills the places together, so a percent sign
    // in a label cannot be taken for a place still to fill.
    for (const char* name : {"lbl", "lblHod", "lblQuestion", "lblcrossA", "lblcrossB", "lblcrossC",
                             "lblZeroA", "lblZeroB", "lblZeroC"})
        lines << QStringLiteral("%1: \"%2\"%3")
                     .arg(QLatin1String(name), game.Text(QLatin1String(name)),
                          game.Bold(QLatin1String(name)) ? QStringLiteral(" bold") : QString());
    // A plus for a button that can be clicked, a minus for a disabled one; with game 1 started the
    // first place is a minus.
    QString enabled;
    for (int gameNumber = 1; gameNumber <= 7; ++gameNumber)
        enabled += game.GameButton(gameNumber)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    lines << QStringLiteral("game buttons %1").arg(enabled);
    // Names in the order played, so a sound too many, one missing or two swapped make the texts
    // differ.
    lines << QStringLiteral("sounds %1").arg(game.mp.PlayedNames().join(QLatin1Char(' ')));
    // Opened dialogs are counted by the folders they were opened in, and the fade timer tells
    // whether the game is closing.
    lines << QStringLiteral("fading %1, dialogs %2, muted %3")
                 .arg(FadeTimerOf(window).isActive())
                 .arg(game.paths.openDirectories.size())
                 .arg(window.Screen().muted);
    lines << QStringLiteral("errors %1").arg(game.errors.texts.join(QLatin1Char('|')));
    return lines.join(QLatin1Char('\n'));
}

void Undo(const GameFixture& game) {
    // Ctrl with a letter gives a control character as the event's text: Z is the 26th letter,
    // hence 0x1a.
    Press(game, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52);
}

// The states the key table starts from.
void SetUp(const GameFixture& game, const QString& state) {
    // The states are stages of one game. The steps below run in order and stop at the name asked
    // for, so each state includes those before it: "crosses chose B" has game 1 started, the
    // crosses to move, cell 1 open and variant 2 chosen. A new state has to go in at its place in
    // play.
    if (state == QStringLiteral("start"))
        return;
    game.ClickGame(1);
    if (state == QStringLiteral("game 1"))
        return;
    game.ClickCrosses();
    game.ClickCell(1);
    if (state == QStringLiteral("crosses at А"))
        return;
    game.ClickVariant(true, 2);
    if (state == QStringLiteral("crosses chose B"))
        return;
    game.ClickConfirm();
    if (state == QStringLiteral("А confirmed"))
        return;
    // A name misspelt in the table stops the program here; otherwise the row would quietly run
    // from the last state.
    qFatal("no state %s", qPrintable(state));
}

} // namespace

// The game played from the presenter's key map: each key does what a click on
// its control does, in every state; undo and mute reach the controller.
class GameKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keyActsAsItsClick_data();
    void keyActsAsItsClick();
    void keysWorkWhereverTheFocusIs();
    void heldKeyActsOnce();
    void gamePlayedToALineByKeysAlone();
    void undoAndMuteKeysReachTheirSteps();
    void noToolTipsOverTheBoard();
};

void GameKeysTest::keyActsAsItsClick_data() {
    // Each row gives a state, one key press as the window would receive it, and the control whose
    // click must have the same effect. The expected result is not written down: it is whatever the
    // click does, refusals included.
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<QString>("click"); // the control clicked instead; empty: none

    // A default-constructed flag set is empty, so none means no modifier.
    const Qt::KeyboardModifiers none, ctrl(Qt::ControlModifier), keypad(Qt::KeypadModifier);
    // Game n has the button numbered n + 1, and cell n the SpeedButton numbered n + 2: game 7 is
    // Button8, cell 9 is SpeedButton11.
    QTest::newRow("start: Ctrl+1 starts game 1")
        << "start" << int(Qt::Key_1) << ctrl << QString() << 10u << "Button2";
    QTest::newRow("start: Ctrl+7 starts game 7")
        << "start" << int(Qt::Key_7) << ctrl << QString() << 16u << "Button8";
    // Before the crosses are to move, digits go to the noughts' labels, so even this refused click
    // is made on lblZeroA.
    QTest::newRow("start: 1 is refused as a variant click")
        << "start" << int(Qt::Key_1) << none << "1" << 10u << "lblZeroA";
    QTest::newRow("start: a cell does nothing before a game")
        << "start" << int(Qt::Key_F) << none << "f" << 41u << "SpeedButton3";
    // A disabled button ignores a click, so the shortcut must not start the game a second time.
    QTest::newRow("game 1: Ctrl+1 again, its button disabled")
        << "game 1" << int(Qt::Key_1) << ctrl << QString() << 10u << "Button2";
    QTest::newRow("game 1: left arrow, the crosses")
        << "game 1" << int(Qt::Key_Left) << none << QString() << 113u << "SpeedButton1";
    QTest::newRow("game 1: right arrow, the noughts")
        << "game 1" << int(Qt::Key_Right) << none << QString() << 114u << "SpeedButton2";
    // For a Cyrillic letter Qt's key code is the code point of its capital, so the character
    // literal serves as the key.
    QTest::newRow("game 1: Russian Д opens cell 5")
        << "game 1" << int(u'Д') << none << QStringLiteral("д") << 46u << "SpeedButton7";
    // The same scan code as the row above with a Latin letter: the cell follows the key's place,
    // so the presenter need not switch the keyboard layout.
    QTest::newRow("game 1: L at Д's place opens cell 5")
        << "game 1" << int(Qt::Key_L) << none << "l" << 46u << "SpeedButton7";
    // The keypad is read as a picture of the board, 7 at the top left for cell 1 and 3 at the
    // bottom right for cell 9. The keypad modifier tells this 3 from the digit that chooses a
    // variant.
    QTest::newRow("game 1: keypad 3 opens cell 9")
        << "game 1" << int(Qt::Key_3) << keypad << "3" << 89u << "SpeedButton11";
    // Home is what the keypad's 7 sends with Num Lock off, so the cells work in both modes.
    QTest::newRow("game 1: keypad Home opens cell 1")
        << "game 1" << int(Qt::Key_Home) << keypad << QString() << 79u << "SpeedButton3";
    QTest::newRow("game 1: 2 chooses the answering side's B, the noughts'")
        << "game 1" << int(Qt::Key_2) << none << "2" << 11u << "lblZeroB";
    QTest::newRow("crosses at А: 2 chooses the crosses' B")
        << "crosses at А" << int(Qt::Key_2) << none << "2" << 11u << "lblcrossB";
    // The open answer has not been confirmed yet, so choosing another cell is still allowed.
    QTest::newRow("crosses at А: another cell replaces the question")
        << "crosses at А" << int(u'И') << none << QStringLiteral("и") << 56u << "SpeedButton11";
    QTest::newRow("crosses chose B: Return confirms")
        << "crosses chose B" << int(Qt::Key_Return) << none << "\r" << 36u << "Button9";
    QTest::newRow("crosses chose B: keypad Enter confirms")
        << "crosses chose B" << int(Qt::Key_Enter) << keypad << "\r" << 104u << "Button9";
    // F and А share scan code 41; here the cell already has its mark, and the key must be treated
    // as the click on it is.
    QTest::newRow("А confirmed: А again, a taken cell")
        << "А confirmed" << int(u'А') << none << QStringLiteral("а") << 41u << "SpeedButton3";
    // The crosses are still the side to move, so the refused digit is matched with their label and
    // not the noughts'.
    QTest::newRow("А confirmed: 3 is refused, the answer is closed")
        << "А confirmed" << int(Qt::Key_3) << none << "3" << 12u << "lblcrossC";
    QTest::newRow("А confirmed: Return confirms again")
        << "А confirmed" << int(Qt::Key_Return) << none << "\r" << 36u << "Button9";
    QTest::newRow("game 1: Ctrl+O, the open dialog")
        << "game 1" << int(Qt::Key_O) << ctrl << "\x0f" << 32u << "SpeedButton13";
    // There are seven games, so 8 with Ctrl has nothing to start. The empty control name means the
    // state must stay as it was.
    QTest::newRow("game 1: Ctrl+8 does nothing")
        << "game 1" << int(Qt::Key_8) << ctrl << QString() << 17u << "";
    QTest::newRow("crosses at А: Q does nothing")
        << "crosses at А" << int(Qt::Key_Q) << none << "q" << 24u << "";
    // Without Alt this same key and scan code opens cell 1, so the row shows that a modifier takes
    // the key out of the map.
    QTest::newRow("crosses at А: Alt+F does nothing")
        << "crosses at А" << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << "f" << 41u
        << "";
}

void GameKeysTest::keyActsAsItsClick() {
    QFETCH(QString, state);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(quint32, scanCode);
    QFETCH(QString, click);

    // Two separate games are brought to the same state; one then gets the key and the other the
    // click.
    GameFixture byKey;
    byKey.Create();
    SetUp(byKey, state);
    GameFixture byMouse;
    byMouse.Create();
    SetUp(byMouse, state);
    // Taken from the mouse game, so for keys that do nothing the other game is held to a state it
    // did not report itself.
    const QString before = StateOf(byMouse);

    Press(byKey, key, modifiers, text, scanCode);
    // The variants are labels and not buttons, so they get a real mouse click at their centre.
    if (click.startsWith(QLatin1String("lbl")))
        QTest::mouseClick(byMouse.Label(click), Qt::LeftButton);
    else if (!click.isEmpty())
        byMouse.Click(click);

    // Sounds, errors and dialogs are part of the text, so a key that reaches the right board with
    // an extra sound still fails.
    QCOMPARE(StateOf(byKey), StateOf(byMouse));
    if (click.isEmpty())
        QCOMPARE(StateOf(byKey), before);
}

void GameKeysTest::keysWorkWhereverTheFocusIs() {
    GameFixture game;
    game.Create();
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    // Focus is given to widgets of the active window, so the window is shown and activated before
    // the focus is moved about.
    game.window->activateWindow();

    // The focus sits on game 5's button while the shortcut asks for game 1; the shortcut must win.
    game.GameButton(5)->setFocus();
    Press(game, Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!game.GameButton(1)->isEnabled());
    // An arrow would normally move the focus on from a button; here it has to choose the crosses
    // instead.
    game.Find<QWidget>("Button9")->setFocus();
    Press(game, Qt::Key_Left);
    QVERIFY(game.controller->MatchEngine().CrossesToMove());
    game.window->setFocus();
    Press(game, Qt::Key_F, {}, QStringLiteral("f"));
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 1);
    // Keys outside the map keep their usual work: space clicks the focused button.
    game.GameButton(4)->setFocus();
    // Sent straight to the button, as the point is the button's own handling of space. Its being
    // disabled afterwards shows that game 4 started.
    QTest::keyClick(game.GameButton(4), Qt::Key_Space);
    QVERIFY(!game.GameButton(4)->isEnabled());
}

void GameKeysTest::heldKeyActsOnce() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(1);
    // Drops the sounds of the setup, so the count below belongs to the two Return events alone.
    game.mp.played.clear();
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\r"));
    QApplication::sendEvent(game.window.get(), &first);
    // The last argument marks the event as an auto-repeat, which is what a held key sends. The row
    // "Return confirms again" above covers a second real press; this one must be ignored.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, {}, QStringLiteral("\r"), true);
    QApplication::sendEvent(game.window.get(), &repeated);
    // sendEvent delivers before it returns, so both events have been handled by now, and one sound
    // means one confirmation.
    QCOMPARE(game.mp.played.size(), 1);
}

void GameKeysTest::gamePlayedToALineByKeysAlone() {
    GameFixture game;
    game.Create();
    // Game n starts at record (n - 1) * 9 + 1, so game 3 starts at 19 and its cell 5 is record 18
    // + 5 = 23.
    Press(game, Qt::Key_3, Qt::ControlModifier);
    // Game 3 holds records 19..27: cells 1, 5 and 9 are records 19, 23, 27.
    const struct {
        int key;
        QString text;
        int record;
    } moves[] = {{u'А', QStringLiteral("а"), 19},
                 {u'Д', QStringLiteral("д"), 23},
                 {u'И', QStringLiteral("и"), 27}};
    for (const auto& move : moves) {
        // The noughts are chosen anew before each move, so one side answers three times and fills
        // the diagonal.
        Press(game, Qt::Key_Right);
        Press(game, move.key, {}, move.text);
        // Qt's digit keys are numbered in a row from Key_0, so adding the variant gives its key:
        // variant 2 gives Key_2.
        Press(game, Qt::Key_0 + RightVariantOf(move.record), {},
              QString::number(RightVariantOf(move.record)));
        Press(game, Qt::Key_Return, {}, QStringLiteral("\r"));
    }
    for (int cell : {1, 5, 9}) {
        // Checked twice, in the engine and as the picture drawn in the cell, since either could be
        // right without the other.
        QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(cell), Mark::Nought);
        QCOMPARE(game.Cell(cell)->Glyph().size(), kNoughtSize);
    }
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: третий гейм"));
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход ноликов"));
    // The last sound belongs to the completed line, so nothing may be played after it.
    QCOMPARE(game.mp.PlayedNames().last(), QStringLiteral("tada.wav"));
    QVERIFY(game.errors.texts.isEmpty());
}

// Ctrl+Z and M have no control to click: what they do is the controller's
// (tst_controllerundo); here, that the keys reach it and the window draws it.
void GameKeysTest::undoAndMuteKeysReachTheirSteps() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 5, RightVariantOf(5));
    QCOMPARE(game.Cell(5)->Glyph().size(), kCrossSize);

    Undo(game);
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(5));
    QCOMPARE(game.Cell(5)->text(), QStringLiteral("Д"));
    QCOMPARE(game.Cell(5)->Glyph().size(), kEmptySize);
    // Undo goes back to the moment before the confirmation: the mark is gone and the letter is
    // back, but the question stays open to be answered again.
    QVERIFY(game.controller->MatchEngine().AnswerOpen());

    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    // Each press toggles. The second one uses the other layout's letter with the same scan code,
    // so it must switch the sound back on.
    QVERIFY(game.controller->Screen().muted);
    // The Russian layout's letter at M's place.
    Press(game, u'Ь', {}, QStringLiteral("ь"), 58);
    QVERIFY(!game.controller->Screen().muted);
    QVERIFY(game.errors.texts.isEmpty());
}

// The keys are named on the presenter's console; the class sees no tooltip
// pop up over the board.
void GameKeysTest::noToolTipsOverTheBoard() {
    GameFixture game;
    game.Create();
    QVERIFY(game.window->toolTip().isEmpty());
    // Covers nested controls too; the failure message names the control that has a tooltip.
    for (const QWidget* control : game.window->findChildren<QWidget*>())
        QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
}

QTEST_MAIN(GameKeysTest)
#include "tst_gamekeys.moc"
