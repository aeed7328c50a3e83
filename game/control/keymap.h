// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <functional>

class QEvent;
class QKeyEvent;

namespace trimarka {

// What the presenter can do from the keyboard or a window: each is a click on
// a control of the game window, or one of the console's steps that have no
// control there. The game's controller runs them (GameController::Run).
enum class KeyAction {
    None,
    StartGame,     // number: game 1..7
    CrossesAnswer, // the crosses' team button
    NoughtsAnswer, // the noughts' team button
    OpenCell,      // number: cell 1..9
    ChooseVariant, // number: variant 1..3 on the answering team's side
    Confirm,
    Undo, // takes back the last confirmed answer of the game
    OpenQuestionFile,
    Stop,  // asks for a second press, which presses the STOP button
    Mute,  // all sounds off, or on again
    Score, // the match's score shown over the board, or hidden again
    // The open question's picture in the board's square, or the board again.
    Picture,
    // The open question's sound from its start, or stopped while it plays.
    ReplaySound,
    // The steps of the presenter's console, which the game window has no
    // control for.
    Timer, // the answer timer started, or paused
    Blank, // the audience window black, or back
    SwapScreens,
    ReadAloud, // the open question and its variants read aloud
    // A click on a variant of one side, whichever team answers; no key gives
    // these. number: variant 1..3.
    CrossesVariant,
    NoughtsVariant,
    // A click on the STOP button: the fade-out at once; no key gives it.
    StopButton,
    // The answer timer's settings on the console; no key gives these.
    TimerReset,
    TimerLength,     // number: seconds
    TimerOnCellOpen, // number: 1 to start the timer on each cell opened, 0 not
    // The console's switch «Читать вслух»; no key gives it. number: 1 to read
    // each question as it opens, 0 not.
    ReadAloudOnOpen,
};

struct KeyCommand {
    KeyAction action = KeyAction::None;
    int number = 0;

    bool operator==(const KeyCommand&) const = default;
};

// One key press as the key map reads it.
struct KeyStroke {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    // The key's place on the keyboard as X11 and Wayland report it (the evdev
    // code + 8); 0 where the platform gives none.
    quint32 nativeScanCode = 0;

    static KeyStroke Of(const QKeyEvent& event);
};

// The presenter's key map. Keys ignore Shift; keys with Alt or Meta do nothing.
// A letter key is matched by its Russian letter on the Russian layout and by
// its place on the keyboard on any other, so one key does the same whatever
// layout is active; without a scan code the US Latin layout stands for that
// place. The numeric keypad opens the cells by their places on the board,
// with Num Lock on or off.
KeyCommand CommandOfKey(const KeyStroke& stroke);

// Runs the command of a key press through run, once per press (a held key's
// repeats give nothing); true when the event is a press of a key of the key
// map, which the caller then keeps from its widget.
bool RunKeyPress(const QEvent& event, const std::function<void(const KeyCommand&)>& run);

// How the key map names the keys of a command, for tooltips and help:
// "Ctrl+1", "А (F), цифровая клавиатура 7" and the like.
QString KeysOf(const KeyCommand& command);

// Every command of the key map, in the order help lists them.
QList<KeyCommand> AllKeyCommands();

// Every key press that gives the command: each of its keys on the US Latin and
// on the Russian layout, with and without a scan code, the keypad's with Num
// Lock on and off. A press that CommandOfKey reads as another command is a key
// with two meanings.
QList<KeyStroke> StrokesOf(const KeyCommand& command);

} // namespace trimarka
