// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audienceoverlays.h"

#include "answertimer.h"

#include <QEvent>

namespace trimarka {

namespace {

const QColor kExpired(0xFF, 0x00, 0x00);
// The digits' height and the gap left at the band's right edge (where the
// sound-off mark goes), as parts of the band's height.
constexpr double kDigitsHeight = 0.8;
constexpr double kRightGap = 1.0;

} // namespace

// The band becomes the parent and is also watched for resizes. The closing call to Follow shows a
// timer that was started before this label existed.
TimerDigits::TimerDigits(QWidget& titleBand, const AnswerTimer& timer)
    : QLabel(&titleBand), m_band(titleBand), m_timer(timer) {
    setObjectName(QStringLiteral("TimerDigits"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_band.installEventFilter(this);
    connect(&m_timer, &AnswerTimer::Changed, this, &TimerDigits::Follow);
    Follow();
}

void TimerDigits::Follow() {
    const Countdown& state = m_timer.State();
    if (!state.Started()) {
        hide();
        return;
    }
    setText(TimerText(state.ShownSeconds()));
    // Starts from the band's palette each time, so the red of an expired countdown does not linger
    // when the timer is started again.
    QPalette colours = m_band.palette();
    if (state.Expired())
        colours.setColor(QPalette::WindowText, kExpired);
    setPalette(colours);
    Place();
    show();
}

void TimerDigits::Place() {
    const int height = m_band.height();
    QFont digits = font();
    digits.setBold(true);
    // Never below 1, since a font's pixel size must be positive even while the band has no height.
    digits.setPixelSize(std::max(1, static_cast<int>(height * kDigitsHeight)));
    setFont(digits);
    // A fixed sample is measured, after the font is set, so that the label keeps its place as the
    // digits change. In a band 50 high the font is 40 pixels and the gap on the right 50.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00:00"));
    const int gap = static_cast<int>(height * kRightGap);
    setGeometry(m_band.width() - gap - width, 0, width, height);
}

bool TimerDigits::eventFilter(QObject* watched, QEvent* event) {
    // Resizes may be ignored while hidden, because Follow places the label before showing it.
    if (watched == &m_band && event->type() == QEvent::Resize && isVisible())
        Place();
    return QLabel::eventFilter(watched, event);
}

Curtain::Curtain(QWidget& window) : QWidget(&window) {
    setObjectName(QStringLiteral("Curtain"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    window.installEventFilter(this);
    // Hidden explicitly, or a child made before its window is shown would appear along with it.
    hide();
}

void Curtain::SetDown(bool down) {
    if (down) {
        setGeometry(parentWidget()->rect());
        // Raised at each lowering, to cover siblings that were created or raised in the meantime.
        raise();
    }
    setVisible(down);
}

bool Curtain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace trimarka
