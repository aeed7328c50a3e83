// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation.h"

#include "audienceoverlays.h"
#include "consolewindow.h"
#include "tfrmmain.h"

#include <QEvent>

namespace trimarka {

// Joins the audience window, the answer timer, the curtain and the console, and sends each key
// command to the part that carries it out. Timer, blank and swap are handled here, the rest by the
// audience window. The match reports its changes through MatchChanged, which starts the timer for
// a newly opened question. The console waits for both the first paint and a screen of its own,
// whichever comes last.
Presentation::Presentation(const Parts& parts, const GameOptions& options, QObject* parent)
    : QObject(parent), m_audience(parts.audience), m_match(parts.match), m_errors(parts.errors),
      m_layout(parts.audience, options, parts.swaps) {
    m_digits = new TimerDigits(m_audience.TitleBand(), m_timer);
    m_curtain = new Curtain(m_audience);
    if (m_match) {
        m_shownQuestion = m_match->ShownQuestion();
        m_match->AddObserver(this);
    }
    connect(&m_audience, &TfrmMAin::ConsoleKeyPressed, this, &Presentation::Run);
    connect(&m_timer, &AnswerTimer::Expired, &m_audience, &TfrmMAin::PlayTimeCue);
    connect(&m_layout, &ScreenLayout::Placed, this, &Presentation::BuildConsoleWhenWanted);
    m_audience.installEventFilter(this);
}

Presentation::~Presentation() {
    if (m_match)
        m_match->RemoveObserver(this);
    // The console works with this object and the digits with m_timer, so both go while those still
    // exist.
    m_console.reset();
    delete m_digits;
    delete m_curtain;
}

void Presentation::Show() {
    m_layout.Start();
}

bool Presentation::Blank() const {
    return m_curtain->Down();
}

void Presentation::Run(const KeyCommand& command) {
    switch (command.action) {
    case KeyAction::Timer:
        m_timer.StartOrPause();
        break;
    case KeyAction::Blank:
        m_curtain->SetDown(!m_curtain->Down());
        emit BlankChanged();
        break;
    case KeyAction::SwapScreens:
        m_layout.Swap();
        break;
    default:
        m_audience.RunKeyCommand(command);
    }
}

void Presentation::MatchChanged(unsigned /*changes*/) {
    const int shown = m_match->ShownQuestion();
    // Going from 0 to 5 counts as an opening; further changes with 5 still shown do not restart
    // the timer. Closing stores 0, so opening 5 again counts.
    if (shown != 0 && shown != m_shownQuestion)
        m_timer.CellOpened();
    m_shownQuestion = shown;
}

bool Presentation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_audience && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // After this paint has reached the screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit FirstPainted();
                BuildConsoleWhenWanted();
            },
            Qt::QueuedConnection);
    }
    // The paint event is only noticed, not consumed, so the window still draws itself.
    return QObject::eventFilter(watched, event);
}

void Presentation::BuildConsoleWhenWanted() {
    // Called after the first paint and after each placing, so it must be harmless to repeat. A
    // negative console index means no screen for it.
    if (m_console || !m_painted || m_layout.Current().console < 0)
        return;
    m_console = std::make_unique<ConsoleWindow>(m_audience, *this);
    m_layout.SetConsole(m_console.get());
}

} // namespace trimarka
