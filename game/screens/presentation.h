// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gameoptions.h"
#include "screenlayout.h"

#include <QObject>

#include <memory>

namespace trimarka {

class AwakeHold;
class ConsoleWindow;
class Curtain;
class GameController;
class MessageBoxSavedMatchAsker;
class SwapMemory;
class TfrmMAin;
class TimerDigits;

// The two views of the game's controller on the desktop: the audience window
// with the timer's digits in its title band and the blank curtain over it,
// and the presenter's console on a screen of its own.
//
// Everything the game does once the audience window's first paint has reached
// the screen starts here, in this order: the screensaver hold (when asked
// for), the console (when a screen is free for it or --console asks for it;
// else later, when a screen comes), the click cue's opening, the decoding
// ahead and the reader's preparing (queued, so that they run while a question
// waits), and the saved match's question, if one waits, asked over the window
// the presenter looks at: the console where there is one, else the audience
// window.
class Presentation : public QObject {
    Q_OBJECT

public:
    // Each must outlive the presentation; savedMatches, when given, asks over
    // the presenter's window.
    struct Parts {
        TfrmMAin& audience;
        GameController& controller;
        SwapMemory& swaps;
        MessageBoxSavedMatchAsker* savedMatches = nullptr;
        // Keeps the desktop's screensaver away from the first paint on
        // (HoldAwake).
        bool holdScreenSaver = false;
    };
    Presentation(const Parts& parts, const GameOptions& options, QObject* parent = nullptr);
    ~Presentation() override;

    // Places the audience window (and the console, once built).
    void Show();

    ScreenLayout& Layout() { return m_layout; }
    // Null until built.
    ConsoleWindow* Console() const { return m_console.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterFirstPaint();
    void BuildConsoleWhenWanted();

    TfrmMAin& m_audience;
    GameController& m_controller;
    MessageBoxSavedMatchAsker* m_savedMatches;
    const bool m_holdScreenSaver;
    std::unique_ptr<AwakeHold> m_screenSaverHold;
    // Owned by the audience window's widgets.
    TimerDigits* m_digits = nullptr;
    Curtain* m_curtain = nullptr;
    ScreenLayout m_layout;
    bool m_painted = false;
    std::unique_ptr<ConsoleWindow> m_console;
};

} // namespace trimarka
