// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenlayout.h"

#include "swapmemory.h"
#include "tfrmmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace trimarka {

namespace {

constexpr int kSettleMs = 150;

ScreenIdentity IdentityOf(const QScreen* screen) {
    return {screen->name(), screen->serialNumber()};
}

// A visible window keeps its screen on X11 unless it is first made normal and
// moved there.
void MoveToScreen(QWidget& window, QScreen* screen, const QRect& geometry) {
    if (window.isVisible() && window.windowState() != Qt::WindowNoState)
        window.showNormal();
    // A widget has no window handle until its native window is created; before that the screen is
    // set on the widget itself.
    if (window.windowHandle())
        window.windowHandle()->setScreen(screen);
    else
        window.setScreen(screen);
    window.setGeometry(geometry);
}

} // namespace

ScreenLayout::ScreenLayout(TfrmMAin& audience, const GameOptions& options, SwapMemory& swaps,
                           QObject* parent)
    : QObject(parent), m_audience(audience), m_swaps(swaps), m_actualSize(options.actualSize) {
    // These two parts of the request stay fixed; Compute fills in the screens and the swap on a
    // copy.
    m_request.askedScreen = options.screen;
    m_request.console = options.console;
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ScreenLayout::Apply);
    auto* application = qGuiApp;
    // Each signal restarts the single-shot timer, so a burst leads to one Apply, 150 ms after its
    // last change.
    connect(application, &QGuiApplication::screenAdded, &m_settle, qOverload<>(&QTimer::start));
    connect(application, &QGuiApplication::screenRemoved, &m_settle, qOverload<>(&QTimer::start));
    connect(application, &QGuiApplication::primaryScreenChanged, &m_settle,
            qOverload<>(&QTimer::start));
}

// Places the windows twice. The first, unswapped placement gives the key, which must not depend on
// the swap: otherwise it would turn round with each swap and the remembered value would not be
// found. The second applies what is remembered under that key.
Placement ScreenLayout::Compute(QString* swapKey) const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    PlacementRequest request = m_request;
    request.screenCount = static_cast<int>(screens.size());
    // A primary screen missing from the list gives -1, which becomes the first screen.
    request.primary = std::max(0, static_cast<int>(screens.indexOf(qGuiApp->primaryScreen())));
    request.swapped = false;
    const Placement unswapped = PlaceWindows(request);
    if (!unswapped.twoScreens) {
        swapKey->clear();
        return unswapped;
    }
    *swapKey =
        SwapKey(IdentityOf(screens[unswapped.console]), IdentityOf(screens[unswapped.audience]));
    request.swapped = m_swaps.Swapped(*swapKey);
    return PlaceWindows(request);
}

void ScreenLayout::Start() {
    m_started = true;
    Apply();
}

void ScreenLayout::SetConsole(QWidget* console) {
    m_console = console;
    if (m_started)
        Apply();
}

void ScreenLayout::Swap() {
    QString key;
    const Placement placement = Compute(&key);
    if (!placement.twoScreens)
        return;
    // Only the memory is changed here; Apply reads it back through Compute and moves the windows.
    m_swaps.Remember(key, !m_swaps.Swapped(key));
    Apply();
}

void ScreenLayout::Apply() {
    if (!m_started)
        return;
    QString key;
    const Placement placement = Compute(&key);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With no screens Compute still answers index 0, so this must come before any indexing. The
    // previous placement is kept.
    if (screens.isEmpty())
        return;
    QScreen* audienceScreen = screens[placement.audience];

    // Once two screens have been used, the audience window stays full screen even when one
    // remains. Only a game that has had a single screen throughout takes the maximized branch, and
    // just while the window is not visible.
    if (placement.twoScreens || m_everTwoScreens) {
        m_everTwoScreens = true;
        // A window already filling the right screen is left alone, so repeated calls do not take
        // it out of full screen and back.
        if (!(m_audience.isVisible() && m_audience.isFullScreen() &&
              m_audience.screen() == audienceScreen &&
              m_audience.geometry() == audienceScreen->geometry())) {
            MoveToScreen(m_audience, audienceScreen, audienceScreen->geometry());
            m_audience.SetFitToWindow(!m_actualSize);
            m_audience.showFullScreen();
        }
    } else if (!m_audience.isVisible())
        m_audience.ShowMaximizedOnWorkArea(*audienceScreen, !m_actualSize);

    if (m_console) {
        // Hidden but not destroyed, so the same console is shown again when a screen comes back.
        if (placement.console < 0)
            m_console->hide();
        else {
            QScreen* consoleScreen = screens[placement.console];
            const QRect area = consoleScreen->availableGeometry();
            if (placement.twoScreens) {
                MoveToScreen(*m_console, consoleScreen, area);
                m_console->showMaximized();
            } else if (!m_console->isVisible()) {
                // On a shared screen the console is placed only when it is not visible, so one the
                // presenter has moved stays put. A hint of 900 x 1200 in an area of 1920 x 1040 is
                // cut to 900 x 1040 and centred.
                QRect normal(QPoint(), m_console->sizeHint().boundedTo(area.size()));
                normal.moveCenter(area.center());
                MoveToScreen(*m_console, consoleScreen, normal);
                m_console->show();
            }
        }
    }
    const bool changed = !(placement == m_placement);
    // Stored before the signal, as its receivers read Current() and may call SetConsole, which
    // runs Apply again inside this one.
    m_placement = placement;
    if (changed)
        emit Placed();
}

} // namespace trimarka
