// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keymap.h"

#include <QKeyEvent>

#include <array>

namespace trimarka {

namespace {

// Translates key presses into game commands through one table, kBindings, and reads the same table
// backwards to name keys and list commands. A press goes from RunKeyPress through KeyStroke::Of to
// CommandOfKey, which tries the rows in order with Matches and takes the first that fits. KeysOf,
// StrokesOf and AllKeyCommands walk the same rows from the command's side, so a row added to the
// table reaches matching and help together. Row order therefore matters twice: for which row wins
// and for the order in which help shows things.
enum class Place { Anywhere, MainKeys, Keypad };

// One row of the key map. The helpers below fill it by position, so the order of the fields must
// stay in step with them. Fields they leave out keep their defaults, and Matches and KeyName take
// a zero russian to mean that the key is not a letter key.
struct Binding {
    KeyCommand command;
    bool ctrl = false;
    // The Qt key; for a letter key the US Latin layout's key at its place.
    int key = 0;
    Place place = Place::Anywhere;
    // Keypad keys: the key with Num Lock off.
    int keypadKey = 0;
    // Letter keys: the place on the keyboard (X11 key code) and the capital
    // Russian letter there on the Russian layout.
    quint32 scanCode = 0;
    char16_t russian = 0;
    // How help names the Latin key at that place.
    const char* latinName = nullptr;
};

// The digits' Qt codes are consecutive: game 3 gives Key_1 + 3 - 1, which is Key_3. Only Ctrl
// separates these rows from those of Variant.
constexpr Binding Game(int game) {
    return {{KeyAction::StartGame, game}, true, Qt::Key_1 + game - 1, Place::MainKeys};
}
// The nonzero Russian letter makes Matches compare by letter and place, so scanCode and latinKey
// have to describe the same physical key.
constexpr Binding Letter(KeyCommand command, bool ctrl, int latinKey, quint32 scanCode,
                         char16_t russian, const char* latinName) {
    return {command, ctrl, latinKey, Place::Anywhere, 0, scanCode, russian, latinName};
}
constexpr Binding Cell(int cell, int latinKey, quint32 scanCode, char16_t russian,
                       const char* latinName) {
    return Letter({KeyAction::OpenCell, cell}, false, latinKey, scanCode, russian, latinName);
}
// Num Lock changes the code Qt reports for the same physical key, so both codes are kept: cell 1
// answers to 7 and to Home.
constexpr Binding KeypadCell(int cell, int digitKey, int numLockOffKey) {
    return {{KeyAction::OpenCell, cell}, false, digitKey, Place::Keypad, numLockOffKey};
}
constexpr Binding Variant(int variant) {
    return {{KeyAction::ChooseVariant, variant}, false, Qt::Key_1 + variant - 1, Place::MainKeys};
}
constexpr Binding Plain(KeyAction action, int key, Place place = Place::Anywhere) {
    return {{action, 0}, false, key, place};
}

// The whole key map. The cells' keypad places follow the board: 7 8 9 the top
// row, 1 2 3 the bottom one.
constexpr std::array kBindings{
    Game(1),
    Game(2),
    Game(3),
    Game(4),
    Game(5),
    Game(6),
    Game(7),
    // Not the keypad's 4 and 6 with Num Lock off, which are cells.
    Plain(KeyAction::CrossesAnswer, Qt::Key_Left, Place::MainKeys),
    Plain(KeyAction::NoughtsAnswer, Qt::Key_Right, Place::MainKeys),
    Cell(1, Qt::Key_F, 41, u'А', "F"),
    Cell(2, Qt::Key_Comma, 59, u'Б', ","),
    Cell(3, Qt::Key_D, 40, u'В', "D"),
    Cell(4, Qt::Key_U, 30, u'Г', "U"),
    Cell(5, Qt::Key_L, 46, u'Д', "L"),
    Cell(6, Qt::Key_T, 28, u'Е', "T"),
    Cell(7, Qt::Key_Semicolon, 47, u'Ж', ";"),
    Cell(8, Qt::Key_P, 33, u'З', "P"),
    Cell(9, Qt::Key_B, 56, u'И', "B"),
    KeypadCell(1, Qt::Key_7, Qt::Key_Home),
    KeypadCell(2, Qt::Key_8, Qt::Key_Up),
    KeypadCell(3, Qt::Key_9, Qt::Key_PageUp),
    KeypadCell(4, Qt::Key_4, Qt::Key_Left),
    KeypadCell(5, Qt::Key_5, Qt::Key_Clear),
    KeypadCell(6, Qt::Key_6, Qt::Key_Right),
    KeypadCell(7, Qt::Key_1, Qt::Key_End),
    KeypadCell(8, Qt::Key_2, Qt::Key_Down),
    KeypadCell(9, Qt::Key_3, Qt::Key_PageDown),
    Variant(1),
    Variant(2),
    Variant(3),
    Plain(KeyAction::Confirm, Qt::Key_Return),
    Plain(KeyAction::Confirm, Qt::Key_Enter),
    Letter({KeyAction::Undo, 0}, true, Qt::Key_Z, 52, u'Я', "Z"),
    Letter({KeyAction::OpenQuestionFile, 0}, true, Qt::Key_O, 32, u'Щ', "O"),
    Plain(KeyAction::Stop, Qt::Key_Escape),
    Letter({KeyAction::Mute, 0}, false, Qt::Key_M, 58, u'Ь', "M"),
    Letter({KeyAction::Score, 0}, false, Qt::Key_C, 54, u'С', "C"),
    Letter({KeyAction::Picture, 0}, false, Qt::Key_R, 27, u'К', "R"),
    Letter({KeyAction::ReplaySound, 0}, false, Qt::Key_S, 39, u'Ы', "S"),
    // N, as T is cell Е's key; the Russian layout has Т there.
    Letter({KeyAction::Timer, 0}, false, Qt::Key_N, 57, u'Т', "N"),
    // The key a presentation remote's blank button sends; its B stays cell И.
    Letter({KeyAction::Blank, 0}, false, Qt::Key_Period, 60, u'Ю', "."),
    Plain(KeyAction::SwapScreens, Qt::Key_F8),
    Letter({KeyAction::ReadAloud, 0}, false, Qt::Key_X, 53, u'Ч', "X"),
};

bool Matches(const Binding& binding, const KeyStroke& stroke, bool ctrl, bool keypad) {
    // Ctrl has to agree both ways, not just when the row wants it: otherwise a plain 1 would have
    // to be told from Ctrl+1 by row order alone.
    if (binding.ctrl != ctrl)
        return false;
    switch (binding.place) {
    case Place::Keypad:
        // The keypad flag is required as well, so a 7 from the main row does not open cell 1.
        return keypad && (stroke.key == binding.key || stroke.key == binding.keypadKey);
    case Place::MainKeys:
        // Without this, Ctrl+1 on the keypad would start game 1, although no keypad row uses Ctrl.
        if (keypad)
            return false;
        break;
    case Place::Anywhere:
        break;
    }
    if (binding.russian == 0)
        return stroke.key == binding.key;
    const QChar russian(binding.russian);
    // Qt gives a Cyrillic letter key its capital's Unicode value as the key code. The text serves
    // a press whose code says something else; it is raised to a capital first, so "а" fits А. The
    // size check keeps at(0) off an empty text.
    if (stroke.key == russian.unicode() ||
        (stroke.text.size() == 1 && stroke.text.at(0).toUpper() == russian))
        return true;
    // With a scan code the place alone decides and the Latin letter is not looked at: code 41
    // opens cell 1 whatever Latin letter the layout puts there, while an F at another place does
    // not.
    if (stroke.nativeScanCode != 0)
        return stroke.nativeScanCode == binding.scanCode;
    return stroke.key == binding.key;
}

// Gives an empty name for Key_Enter, because Key_Return is already shown as Enter; KeysOf drops
// empty names. Cell 1 reads "А (F)" and undo reads "Ctrl+Z (Ctrl+Я)".
QString KeyName(const Binding& binding) {
    QString name;
    switch (binding.place) {
    case Place::Keypad:
        return QStringLiteral("%1 на цифровой клавиатуре").arg(binding.key - Qt::Key_0);
    case Place::MainKeys:
    case Place::Anywhere:
        break;
    }
    if (binding.russian != 0) {
        // Cells by their letters; the other keys by the Latin letters they
        // are known by.
        const QString russian(QChar(binding.russian)), latin = QLatin1String(binding.latinName);
        const QString prefix = binding.ctrl ? QStringLiteral("Ctrl+") : QString();
        if (binding.command.action == KeyAction::OpenCell)
            name = QStringLiteral("%1 (%2)").arg(russian, latin);
        else
            name = QStringLiteral("%1%2 (%1%3)").arg(prefix, latin, russian);
    } else
        switch (binding.key) {
        case Qt::Key_Left:
            name = QStringLiteral("←");
            break;
        case Qt::Key_Right:
            name = QStringLiteral("→");
            break;
        case Qt::Key_Return:
            name = QStringLiteral("Enter");
            break;
        case Qt::Key_Enter:
            return QString();
        case Qt::Key_Escape:
            name = QStringLiteral("Esc");
            break;
        case Qt::Key_F8:
            name = QStringLiteral("F8");
            break;
        default:
            // The digit rows end here: their Qt codes equal the character codes, so Key_1 becomes
            // "1" and game 1 reads "Ctrl+1". A new row with a special key needs its own case
            // above.
            name = QChar(binding.key);
            if (binding.ctrl)
                name.prepend(QStringLiteral("Ctrl+"));
        }
    return name;
}

} // namespace

KeyStroke KeyStroke::Of(const QKeyEvent& event) {
    return {event.key(), event.modifiers(), event.text(), event.nativeScanCode()};
}

// Shift is ignored because nothing here or in Matches tests it. A press that fits no row gives the
// default command, whose action is None.
KeyCommand CommandOfKey(const KeyStroke& stroke) {
    // Has to come before the loop, as Matches is not told of Alt or Meta: Alt+F would otherwise
    // open cell 1.
    if (stroke.modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const bool ctrl = stroke.modifiers & Qt::ControlModifier;
    const bool keypad = stroke.modifiers & Qt::KeypadModifier;
    for (const Binding& binding : kBindings)
        if (Matches(binding, stroke, ctrl, keypad))
            return binding.command;
    return {};
}

bool RunKeyPress(const QEvent& event, const std::function<void(const KeyCommand&)>& run) {
    if (event.type() != QEvent::KeyPress)
        return false;
    // The cast holds only because the event's type was checked just above.
    const auto& key = static_cast<const QKeyEvent&>(event);
    const KeyCommand command = CommandOfKey(KeyStroke::Of(key));
    if (command.action == KeyAction::None)
        return false;
    // A repeat is not run but still returns true, so the caller keeps it from its widget just like
    // the first press.
    if (!key.isAutoRepeat())
        run(command);
    return true;
}

QString KeysOf(const KeyCommand& command) {
    QStringList names;
    for (const Binding& binding : kBindings)
        if (binding.command == command) {
            const QString name = KeyName(binding);
            if (!name.isEmpty())
                names << name;
        }
    return names.join(QStringLiteral(", "));
}

QList<KeyStroke> StrokesOf(const KeyCommand& command) {
    QList<KeyStroke> strokes;
    for (const Binding& binding : kBindings) {
        if (binding.command != command)
            continue;
        Qt::KeyboardModifiers modifiers;
        if (binding.ctrl)
            modifiers |= Qt::ControlModifier;
        if (binding.place == Place::Keypad) {
            modifiers |= Qt::KeypadModifier;
            // With Num Lock on the press brings the digit as its text; with it off, a navigation
            // key and no text.
            strokes << KeyStroke{binding.key, modifiers, QString(QChar(binding.key)), 0}
                    << KeyStroke{binding.keypadKey, modifiers, QString(), 0};
            continue;
        }
        // Qt codes above 0xff, such as those of the arrows, are not characters, so they get no
        // text; neither do presses with Ctrl.
        const QString latin =
            binding.ctrl || binding.key > 0xff ? QString() : QString(QChar(binding.key)).toLower();
        strokes << KeyStroke{binding.key, modifiers, latin, binding.scanCode};
        // A letter key adds two strokes to the one above. Cell 1 gives F with code 41, F with code
        // 0, and А with code 41, one for each way Matches can recognise it.
        if (binding.russian != 0) {
            const QChar russian(binding.russian);
            strokes << KeyStroke{binding.key, modifiers, latin, 0}
                    << KeyStroke{russian.unicode(), modifiers,
                                 binding.ctrl ? QString() : QString(russian.toLower()),
                                 binding.scanCode};
        }
    }
    return strokes;
}

// A command with several keys, such as a cell with its letter and its keypad digit, is listed
// once, at the place of its first row.
QList<KeyCommand> AllKeyCommands() {
    QList<KeyCommand> commands;
    for (const Binding& binding : kBindings)
        if (!commands.contains(binding.command))
            commands << binding.command;
    return commands;
}

} // namespace trimarka
