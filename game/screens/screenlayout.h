// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screenplacement.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QScreen;

namespace trimarka {

class SwapMemory;
class TfrmMAin;

// Puts the audience window and the presenter's console on the desktop's
// screens (PlaceWindows) and again whenever a screen comes or goes or the
// primary changes; F8's swap is remembered for the pair of screens.
class ScreenLayout : public QObject {
    Q_OBJECT

public:
    // The options' screen (--screen, read here alone), console wish and
    // size; the screens come from the desktop.
    ScreenLayout(TfrmMAin& audience, const GameOptions& options, SwapMemory& swaps,
                 QObject* parent = nullptr);

    // Places the audience window; at first on one screen it opens as the game
    // always did (ShowMaximizedOnWorkArea).
    void Start();
    // The console to place from now on; it is placed at once.
    void SetConsole(QWidget* console);
    // Exchanges the two windows' screens and remembers it for this pair;
    // nothing on one screen.
    void Swap();
    const Placement& Current() const { return m_placement; }

signals:
    void Placed();

private:
    void Apply();
    // The layout for the screens as they are now, and the swap key of its
    // two-screen pair (empty on one screen).
    Placement Compute(QString* swapKey) const;

    TfrmMAin& m_audience;
    QPointer<QWidget> m_console;
    SwapMemory& m_swaps;
    bool m_actualSize = false;
    PlacementRequest m_request;
    Placement m_placement;
    bool m_started = false;
    bool m_everTwoScreens = false;
    // Screens often change in bursts (an output off, the other resized).
    QTimer m_settle;
};

} // namespace trimarka
