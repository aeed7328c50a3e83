// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "answertimer.h"
#include "errorguard.h"
#include "gameoptions.h"
#include "keymap.h"
#include "match.h"
#include "screenlayout.h"

#include <QObject>

#include <memory>

namespace trimarka {

class ConsoleWindow;
class Curtain;
class SwapMemory;
class TfrmMAin;
class TimerDigits;

// The audience window with what the presenter adds around it: the screens'
// layout with the console on a screen of its own, the answer timer with its
// digits in the title band, and the blank curtain. The console is built once
// the audience window has first been painted, and only when a screen is free
// for it (or --console asks for it).
class Presentation : public QObject, private MatchObserver {
    Q_OBJECT

public:
    // What the console works with; each must outlive the presentation. The
    // console draws the match, when there is one, and shows its errors on
    // errors.
    struct Parts {
        TfrmMAin& audience;
        Match* match = nullptr;
        ErrorDisplay& errors;
        SwapMemory& swaps;
    };
    Presentation(const Parts& parts, const GameOptions& options, QObject* parent = nullptr);
    ~Presentation() override;

    // Places the audience window (and the console, once built).
    void Show();
    // A key command from either window, or a console button: the audience
    // window's own steps run there, the timer, blank and swap here.
    void Run(const KeyCommand& command);

    AnswerTimer& Timer() { return m_timer; }
    bool Blank() const;
    ScreenLayout& Layout() { return m_layout; }
    // Null until built.
    ConsoleWindow* Console() const { return m_console.get(); }
    Match* GameMatch() const { return m_match; }
    ErrorDisplay& Errors() const { return m_errors; }

signals:
    // The audience window's first paint has reached the screen.
    void FirstPainted();
    // The blank curtain went down or up.
    void BlankChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildConsoleWhenWanted();
    void MatchChanged(unsigned changes) override;

    TfrmMAin& m_audience;
    Match* m_match;
    ErrorDisplay& m_errors;
    int m_shownQuestion = 0;
    AnswerTimer m_timer;
    // Owned by the audience window's widgets.
    TimerDigits* m_digits = nullptr;
    Curtain* m_curtain = nullptr;
    ScreenLayout m_layout;
    bool m_painted = false;
    std::unique_ptr<ConsoleWindow> m_console;
};

} // namespace trimarka
