// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keymap.h"

#include <QTest>

using trimarka::KeyAction;
using trimarka::KeyCommand;
using trimarka::KeyStroke;

// Checks the key map in both directions. The large table feeds single key presses to
// CommandOfKey() and compares the command found, with an empty KeyCommand standing for a key that
// does nothing. A second table fixes the key names KeysOf() gives for display. The last two tests
// start from AllKeyCommands() instead, so a command added there is tested without a new row: it
// must have names, and each stroke StrokesOf() lists for it must lead back to it.
Q_DECLARE_METATYPE(KeyCommand)

namespace {

// X11 key codes of the keys the key map places.
constexpr quint32 kKeyF = 41, kKeyComma = 59, kKeyB = 56, kKeyZ = 52, kKeyM = 58, kKeyO = 32,
                  kKeyQ = 24, kKeyN = 57, kKeyT = 28, kKeyPeriod = 60, kKeySlash = 61, kKeyF8 = 74,
                  kKeyS = 39, kKeyX = 53;

// Number 0 goes with the actions that need no number; games, cells and variants count from 1.
KeyCommand Command(KeyAction action, int number = 0) {
    return {action, number};
}

} // namespace

// The presenter's key map, read from key presses as the platform reports them
// on the Russian and on Latin layouts.
class KeyMapTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the table by its name, the test's name plus _data, and runs the test once for
    // each row.
    void commandOfKey_data();
    void commandOfKey();
    void keyNames_data();
    void keyNames();
    void everyCommandHasKeys();
    void noKeyHasTwoMeanings_data();
    void noKeyHasTwoMeanings();
};

void KeyMapTest::commandOfKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("scanCode");
    // KeyCommand can be a column type because it is declared as a metatype above.
    QTest::addColumn<KeyCommand>("command");

    const Qt::KeyboardModifiers none, ctrl(Qt::ControlModifier), keypad(Qt::KeypadModifier),
        shift(Qt::ShiftModifier), alt(Qt::AltModifier);

    // The digit row has consecutive key codes, 1 at 10, so game 3 is Qt::Key_3 at code 12.
    for (int game = 1; game <= 7; ++game)
        QTest::addRow("Ctrl+%d starts game %d", game, game)
            << Qt::Key_0 + game << ctrl << QString() << quint32(9 + game)
            << Command(KeyAction::StartGame, game);
    // Qt Test checks that each value has exactly its column's type, so the key enum is cast to
    // int. In the loop above, adding the number already made it an int.
    QTest::newRow("Ctrl+8 is no game")
        << int(Qt::Key_8) << ctrl << QString() << quint32(17) << KeyCommand{};
    // The same key with no modifier chooses variant 1 and with Ctrl starts game 1, so the modifier
    // has to be looked at before the digit.
    QTest::newRow("Alt+1 is left to the system")
        << int(Qt::Key_1) << alt << "1" << quint32(10) << KeyCommand{};

    QTest::newRow("left arrow: the crosses answer")
        << int(Qt::Key_Left) << none << QString() << quint32(113)
        << Command(KeyAction::CrossesAnswer);
    QTest::newRow("right arrow: the noughts answer")
        << int(Qt::Key_Right) << none << QString() << quint32(114)
        << Command(KeyAction::NoughtsAnswer);
    // The arrows count as answers only without Ctrl.
    QTest::newRow("Ctrl+left arrow is nothing")
        << int(Qt::Key_Left) << ctrl << QString() << quint32(113) << KeyCommand{};

    // The Russian layout: the key reports the Cyrillic letter.
    const QString letters = QStringLiteral("абвгдежзи");
    // Entry by entry the places of the letters above: cell 1 is а at code 41, cell 4 is г at 30,
    // cell 9 is и at 56. The two lists must keep the same order.
    const quint32 places[] = {41, 59, 40, 30, 46, 28, 47, 33, 56};
    // The key value is the capital letter's code point while the text is the small letter, as Qt
    // reports a letter typed without Shift: cell 1 has key U+0410 and text а.
    for (int cell = 1; cell <= 9; ++cell)
        QTest::addRow("Russian %s opens cell %d", qPrintable(letters.mid(cell - 1, 1)), cell)
            << int(letters[cell - 1].toUpper().unicode()) << none << letters.mid(cell - 1, 1)
            << places[cell - 1] << Command(KeyAction::OpenCell, cell);
    QTest::newRow("Russian А with Shift")
        << int(u'А') << shift << QStringLiteral("А") << kKeyF << Command(KeyAction::OpenCell, 1);
    // Scan code 0 means the place is unknown, so the letter alone has to lead to the cell.
    QTest::newRow("Russian Б without a scan code") << int(u'Б') << none << QStringLiteral("б")
                                                   << quint32(0) << Command(KeyAction::OpenCell, 2);
    // A Cyrillic letter is not enough: й is none of the nine cell letters and its place belongs to
    // no command.
    QTest::newRow("Russian й is no cell")
        << int(u'Й') << none << QStringLiteral("й") << kKeyQ << KeyCommand{};

    // A Latin layout: the same physical key.
    QTest::newRow("Latin F at А's place")
        << int(Qt::Key_F) << none << "f" << kKeyF << Command(KeyAction::OpenCell, 1);
    // Б sits on a punctuation key in the Latin layout, so the map cannot be limited to letter
    // keys.
    QTest::newRow("Latin comma at Б's place")
        << int(Qt::Key_Comma) << none << "," << kKeyComma << Command(KeyAction::OpenCell, 2);
    QTest::newRow("Latin B at И's place")
        << int(Qt::Key_B) << none << "b" << kKeyB << Command(KeyAction::OpenCell, 9);
    QTest::newRow("Latin B with Shift")
        << int(Qt::Key_B) << shift << "B" << kKeyB << Command(KeyAction::OpenCell, 9);
    // Key and place disagree on purpose: U alone would mean cell 4, as the next row but one shows,
    // yet code 41 makes it cell 1. This keeps other Latin arrangements working by position.
    QTest::newRow("the place decides, not the Latin letter")
        << int(Qt::Key_U) << none << "u" << kKeyF << Command(KeyAction::OpenCell, 1);
    // With no place to go by, the Latin letter is taken as standing where the usual Latin layout
    // has it; U shares its key with Г, the fourth cell.
    QTest::newRow("Latin U without a scan code stands at Г's place")
        << int(Qt::Key_U) << none << "u" << quint32(0) << Command(KeyAction::OpenCell, 4);
    QTest::newRow("Latin Q is no cell") << int(Qt::Key_Q) << none << "q" << kKeyQ << KeyCommand{};
    // With Ctrl held the text is a control character, not a letter, and the place must not open
    // the cell either.
    QTest::newRow("Ctrl+F is no cell") << int(Qt::Key_F) << ctrl << "\x06" << kKeyF << KeyCommand{};

    // The numeric keypad, by the cells' places on the board.
    const int digits[] = {Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_4, Qt::Key_5,
                          Qt::Key_6, Qt::Key_1, Qt::Key_2, Qt::Key_3};
    // Without Num Lock the keypad sends navigation keys, and only the keypad modifier tells them
    // from the ordinary ones: Left with it opens cell 4, Left without it is the crosses' answer.
    const int numLockOff[] = {Qt::Key_Home, Qt::Key_Up,    Qt::Key_PageUp,
                              Qt::Key_Left, Qt::Key_Clear, Qt::Key_Right,
                              Qt::Key_End,  Qt::Key_Down,  Qt::Key_PageDown};
    for (int cell = 1; cell <= 9; ++cell) {
        // The keypad has 7 at the top left, where the board has cell 1, so the digit differs from
        // the cell number in the outer rows: cell 1 is digit 7, cell 9 is digit 3.
        const int digit = digits[cell - 1] - Qt::Key_0;
        QTest::addRow("keypad %d opens cell %d", digit, cell)
            << digits[cell - 1] << keypad << QString::number(digit) << quint32(0)
            << Command(KeyAction::OpenCell, cell);
        QTest::addRow("keypad %d without Num Lock opens cell %d", digit, cell)
            << numLockOff[cell - 1] << keypad << QString() << quint32(0)
            << Command(KeyAction::OpenCell, cell);
    }

    // These digits come without the keypad modifier. With it, the same Qt::Key_1 opens cell 7, so
    // the modifier separates the two meanings.
    for (int variant = 1; variant <= 3; ++variant)
        QTest::addRow("%d chooses variant %d", variant, variant)
            << Qt::Key_0 + variant << none << QString::number(variant) << quint32(9 + variant)
            << Command(KeyAction::ChooseVariant, variant);
    QTest::newRow("4 is no variant")
        << int(Qt::Key_4) << none << "4" << quint32(13) << KeyCommand{};

    // Qt has separate key values for the main Return and the keypad Enter, and the latter also
    // carries the keypad modifier; both must confirm.
    QTest::newRow("Return confirms")
        << int(Qt::Key_Return) << none << "\r" << quint32(36) << Command(KeyAction::Confirm);
    QTest::newRow("keypad Enter confirms")
        << int(Qt::Key_Enter) << keypad << "\r" << quint32(104) << Command(KeyAction::Confirm);

    QTest::newRow("Ctrl+Z undoes")
        << int(Qt::Key_Z) << ctrl << "\x1a" << kKeyZ << Command(KeyAction::Undo);
    // The Russian layout changes the key value to Я, while the text and the place stay those of
    // Ctrl+Z.
    QTest::newRow("Ctrl+Я undoes")
        << int(u'Я') << ctrl << "\x1a" << kKeyZ << Command(KeyAction::Undo);
    // Neither text nor place is given, so the key value and Ctrl have to be enough.
    QTest::newRow("Ctrl+Z without a scan code undoes")
        << int(Qt::Key_Z) << ctrl << QString() << quint32(0) << Command(KeyAction::Undo);
    QTest::newRow("Z alone is nothing") << int(Qt::Key_Z) << none << "z" << kKeyZ << KeyCommand{};

    QTest::newRow("Ctrl+O opens a question file")
        << int(Qt::Key_O) << ctrl << "\x0f" << kKeyO << Command(KeyAction::OpenQuestionFile);
    QTest::newRow("Ctrl+Щ opens a question file")
        << int(u'Щ') << ctrl << "\x0f" << kKeyO << Command(KeyAction::OpenQuestionFile);

    QTest::newRow("Esc stops") << int(Qt::Key_Escape) << none << "\x1b" << quint32(9)
                               << Command(KeyAction::Stop);

    QTest::newRow("M mutes") << int(Qt::Key_M) << none << "m" << kKeyM << Command(KeyAction::Mute);
    QTest::newRow("Russian Ь mutes")
        << int(u'Ь') << none << QStringLiteral("ь") << kKeyM << Command(KeyAction::Mute);
    // The Latin C here and the Cyrillic С in the next row look alike but are different code
    // points, U+0043 and U+0421. Keep the right one when editing either row.
    QTest::newRow("C shows the score")
        << int(Qt::Key_C) << none << "c" << quint32(54) << Command(KeyAction::Score);
    QTest::newRow("Russian С shows the score")
        << int(u'С') << none << QStringLiteral("с") << quint32(54) << Command(KeyAction::Score);
    // Ctrl+M produces the same text as Return, a carriage return, so a map that went by the text
    // would confirm here.
    QTest::newRow("Ctrl+M is nothing") << int(Qt::Key_M) << ctrl << "\r" << kKeyM << KeyCommand{};

    QTest::newRow("S replays the sound")
        << int(Qt::Key_S) << none << "s" << kKeyS << Command(KeyAction::ReplaySound);
    QTest::newRow("Russian Ы replays the sound")
        << int(u'Ы') << none << QStringLiteral("ы") << kKeyS << Command(KeyAction::ReplaySound);
    QTest::newRow("S without a scan code replays the sound")
        << int(Qt::Key_S) << none << "s" << quint32(0) << Command(KeyAction::ReplaySound);
    QTest::newRow("Ctrl+S is nothing") << int(Qt::Key_S) << ctrl << "\x13" << kKeyS << KeyCommand{};

    QTest::newRow("N runs the timer")
        << int(Qt::Key_N) << none << "n" << kKeyN << Command(KeyAction::Timer);
    // The Cyrillic Т lies on the N key and runs the timer, while the Latin T lies on the key of Е
    // and opens cell 6. Reading one letter as the other would swap the two commands.
    QTest::newRow("Russian Т runs the timer")
        << int(u'Т') << none << QStringLiteral("т") << kKeyN << Command(KeyAction::Timer);
    QTest::newRow("N without a scan code runs the timer")
        << int(Qt::Key_N) << none << "n" << quint32(0) << Command(KeyAction::Timer);
    QTest::newRow("T stays cell Е")
        << int(Qt::Key_T) << none << "t" << kKeyT << Command(KeyAction::OpenCell, 6);
    QTest::newRow("Russian Е stays cell Е")
        << int(u'Е') << none << QStringLiteral("е") << kKeyT << Command(KeyAction::OpenCell, 6);
    QTest::newRow("Ctrl+N is nothing") << int(Qt::Key_N) << ctrl << "\x0e" << kKeyN << KeyCommand{};

    QTest::newRow("period blanks")
        << int(Qt::Key_Period) << none << "." << kKeyPeriod << Command(KeyAction::Blank);
    QTest::newRow("Russian Ю blanks")
        << int(u'Ю') << none << QStringLiteral("ю") << kKeyPeriod << Command(KeyAction::Blank);
    // A device that sends no place still blanks with a period; the place is a reason to refuse
    // only when it is known.
    QTest::newRow("a remote's period without a scan code blanks")
        << int(Qt::Key_Period) << none << "." << quint32(0) << Command(KeyAction::Blank);
    // Key and text equal those of the first period row, and only the place differs, 61 instead of
    // 60. So a known place overrules the key value.
    QTest::newRow("the Russian layout's period, at the slash, is nothing")
        << int(Qt::Key_Period) << none << "." << kKeySlash << KeyCommand{};
    // B belongs to the ninth cell, so it cannot also serve for blanking, whatever device sends it.
    QTest::newRow("a remote's b stays cell И")
        << int(Qt::Key_B) << none << "b" << kKeyB << Command(KeyAction::OpenCell, 9);

    QTest::newRow("F8 swaps the screens")
        << int(Qt::Key_F8) << none << QString() << kKeyF8 << Command(KeyAction::SwapScreens);
    // F8 has no text and no letter of either layout, but follows the same rule: with Ctrl it gives
    // no command.
    QTest::newRow("Ctrl+F8 is nothing")
        << int(Qt::Key_F8) << ctrl << QString() << kKeyF8 << KeyCommand{};

    QTest::newRow("X reads aloud")
        << int(Qt::Key_X) << none << "x" << kKeyX << Command(KeyAction::ReadAloud);
    QTest::newRow("Russian Ч reads aloud")
        << int(u'Ч') << none << QStringLiteral("ч") << kKeyX << Command(KeyAction::ReadAloud);
    QTest::newRow("X without a scan code reads aloud")
        << int(Qt::Key_X) << none << "x" << quint32(0) << Command(KeyAction::ReadAloud);
    QTest::newRow("Ctrl+X is nothing") << int(Qt::Key_X) << ctrl << "\x18" << kKeyX << KeyCommand{};

    // If the map claimed this key, a focused button could no longer be pressed with it; Tab below
    // is left alone for keyboard navigation in the same way.
    QTest::newRow("space is left to the focused button")
        << int(Qt::Key_Space) << none << " " << quint32(65) << KeyCommand{};
    QTest::newRow("Tab is left to the focus chain")
        << int(Qt::Key_Tab) << none << "\t" << quint32(23) << KeyCommand{};
}

void KeyMapTest::commandOfKey() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(quint32, scanCode);
    QFETCH(KeyCommand, command);

    // The fields are filled by position: key, modifiers, text, scan code.
    const KeyCommand found = trimarka::CommandOfKey(KeyStroke{key, modifiers, text, scanCode});
    // Compared as ints so that a failed check prints both values. The number is checked as well,
    // since the right action with the wrong cell is still wrong.
    QCOMPARE(int(found.action), int(command.action));
    QCOMPARE(found.number, command.number);
}

void KeyMapTest::keyNames_data() {
    QTest::addColumn<KeyCommand>("command");
    QTest::addColumn<QString>("names");
    QTest::newRow("game 3") << Command(KeyAction::StartGame, 3) << "Ctrl+3";
    QTest::newRow("crosses") << Command(KeyAction::CrossesAnswer) << "←";
    QTest::newRow("noughts") << Command(KeyAction::NoughtsAnswer) << "→";
    // Cells put the Russian letter first, then the Latin key in brackets and the keypad digit.
    // Letter commands such as Ctrl+Z do the reverse, Latin first.
    QTest::newRow("cell А") << Command(KeyAction::OpenCell, 1) << "А (F), 7 на цифровой клавиатуре";
    QTest::newRow("cell Б") << Command(KeyAction::OpenCell, 2) << "Б (,), 8 на цифровой клавиатуре";
    QTest::newRow("cell И") << Command(KeyAction::OpenCell, 9) << "И (B), 3 на цифровой клавиатуре";
    // Variants are named by their digit, so variant C, the third, shows 3.
    QTest::newRow("variant C") << Command(KeyAction::ChooseVariant, 3) << "3";
    QTest::newRow("confirm") << Command(KeyAction::Confirm) << "Enter";
    QTest::newRow("undo") << Command(KeyAction::Undo) << "Ctrl+Z (Ctrl+Я)";
    QTest::newRow("open") << Command(KeyAction::OpenQuestionFile) << "Ctrl+O (Ctrl+Щ)";
    QTest::newRow("stop") << Command(KeyAction::Stop) << "Esc";
    QTest::newRow("mute") << Command(KeyAction::Mute) << "M (Ь)";
    QTest::newRow("score") << Command(KeyAction::Score) << "C (С)";
    QTest::newRow("picture") << Command(KeyAction::Picture) << "R (К)";
    QTest::newRow("sound") << Command(KeyAction::ReplaySound) << "S (Ы)";
    QTest::newRow("timer") << Command(KeyAction::Timer) << "N (Т)";
    QTest::newRow("blank") << Command(KeyAction::Blank) << ". (Ю)";
    QTest::newRow("swap") << Command(KeyAction::SwapScreens) << "F8";
    QTest::newRow("read aloud") << Command(KeyAction::ReadAloud) << "X (Ч)";
}

// The whole string is compared, so spacing, brackets and the order of the names count too.
void KeyMapTest::keyNames() {
    QFETCH(KeyCommand, command);
    QFETCH(QString, names);
    QCOMPARE(trimarka::KeysOf(command), names);
}

void KeyMapTest::everyCommandHasKeys() {
    const QList<KeyCommand> commands = trimarka::AllKeyCommands();
    // 7 games, 2 teams, 9 cells, 3 variants, confirm, undo, open, stop, mute,
    // score, picture, sound, timer, blank, swap, read aloud.
    QCOMPARE(commands.size(), 7 + 2 + 9 + 3 + 12);
    for (const KeyCommand& command : commands)
        QVERIFY(!trimarka::KeysOf(command).isEmpty());
}

// Builds one row per command, so a clash is reported for the command it hits and the other rows
// still run.
void KeyMapTest::noKeyHasTwoMeanings_data() {
    QTest::addColumn<KeyCommand>("command");
    // The name goes in through "%s" so that a percent sign in it could not be read as a format.
    for (const KeyCommand& command : trimarka::AllKeyCommands())
        QTest::addRow("%s", qPrintable(QStringLiteral("%1 %2: %3")
                                           .arg(int(command.action))
                                           .arg(command.number)
                                           .arg(trimarka::KeysOf(command))))
            << command;
}

// Each key of a command, on either layout, gives that command and no other.
void KeyMapTest::noKeyHasTwoMeanings() {
    QFETCH(KeyCommand, command);
    const QList<KeyStroke> strokes = trimarka::StrokesOf(command);
    // With no strokes the loop below would check nothing and the row would pass.
    QVERIFY(!strokes.isEmpty());
    for (const KeyStroke& stroke : strokes) {
        // CommandOfKey() returns a single command, so if two commands listed the same stroke, at
        // least one of their rows would fail here.
        const KeyCommand found = trimarka::CommandOfKey(stroke);
        // The key is printed in hexadecimal, which matches the way Qt and Unicode list such
        // values: Latin F shows as 46, Cyrillic А as 410.
        QVERIFY2(found == command, qPrintable(QStringLiteral("key %1 \"%2\" at %3 gives %4 %5")
                                                  .arg(stroke.key, 0, 16)
                                                  .arg(stroke.text)
                                                  .arg(stroke.nativeScanCode)
                                                  .arg(int(found.action))
                                                  .arg(found.number)));
    }
}

QTEST_GUILESS_MAIN(KeyMapTest)
#include "tst_keymap.moc"
