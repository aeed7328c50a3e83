// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation.h"

#include "audienceoverlays.h"
#include "awakehold.h"
#include "consolewindow.h"
#include "gamecontroller.h"
#include "savedmatchbox.h"
#include "tfrmmain.h"

#include <QEvent>

namespace trimarka {

Presentation::Presentation(const Parts& parts, const GameOptions& options, QObject* parent)
    : QObject(parent), m_audience(parts.audience), m_controller(parts.controller),
      m_savedMatches(parts.savedMatches), m_holdScreenSaver(parts.holdScreenSaver),
      m_layout(parts.audience, options, parts.swaps) {
    m_digits = new TimerDigits(m_audience.TitleBand(), m_controller.Timer());
    m_curtain = new Curtain(m_audience);
    // Changed reports more than the curtain's state, so the comparison keeps a curtain that is
    // already down from being resized and raised again. With the curtain as context the connection
    // ends when it is deleted.
    connect(&m_controller, &GameController::Changed, m_curtain, [this] {
        if (m_curtain->Down() != m_controller.Screen().blank)
            m_curtain->SetDown(m_controller.Screen().blank);
    });
    connect(&m_controller, &GameController::SwapScreensRequested, &m_layout, &ScreenLayout::Swap);
    connect(&m_layout, &ScreenLayout::Placed, this, &Presentation::BuildConsoleWhenWanted);
    // Questions go over the audience window until a console is built and takes over as parent.
    if (m_savedMatches)
        m_savedMatches->SetParent(&m_audience);
    m_audience.installEventFilter(this);
}

// The audience window outlives this object, so its two overlays are deleted here rather than left
// to it: the digits refer to the controller's timer, and the Changed handler for the curtain uses
// this object. The console goes while the layout still exists; the layout's guarded pointer to it
// then becomes null.
Presentation::~Presentation() {
    m_console.reset();
    m_screenSaverHold.reset();
    delete m_digits;
    delete m_curtain;
}

void Presentation::Show() {
    m_layout.Start();
}

bool Presentation::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the window paints, hence the queued call. The flag is set
    // at once so that further paints do not queue a second one.
    if (watched == &m_audience && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // After this paint has reached the screen.
        QMetaObject::invokeMethod(this, &Presentation::AfterFirstPaint, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Presentation::AfterFirstPaint() {
    // Held from the first paint on, so that the bus does not delay it.
    if (m_holdScreenSaver)
        m_screenSaverHold = HoldAwake();
    // Comes before the saved match's question, so that the question already has the console as its
    // parent if there is one.
    BuildConsoleWhenWanted();
    // Queued: the click cue appears without the paint waiting for the sound
    // libraries, and both run while the saved match's question waits.
    QMetaObject::invokeMethod(&m_controller, &GameController::OpenClickCueOnce,
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(&m_controller, &GameController::DecodePicturesAhead,
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(&m_controller, &GameController::PrepareReading, Qt::QueuedConnection);
    m_controller.AskSavedMatch();
}

void Presentation::BuildConsoleWhenWanted() {
    // Reached both after the first paint and from each Placed, in either order; whichever comes
    // when all conditions hold builds the console, once.
    if (m_console || !m_painted || m_layout.Current().console < 0)
        return;
    // Stored before SetConsole, which applies the layout and may emit Placed: the nested call then
    // finds the console and returns.
    m_console = std::make_unique<ConsoleWindow>(m_controller);
    m_layout.SetConsole(m_console.get());
    if (m_savedMatches)
        m_savedMatches->SetParent(m_console.get());
}

} // namespace trimarka
