// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QWidget>

namespace trimarka {

class AnswerTimer;

// The answer timer's digits in the right part of the audience window's title
// band, shown while the timer is started and red at zero; the rest of the
// band stays as it is. Follows the band's size.
class TimerDigits : public QLabel {
    Q_OBJECT

public:
    TimerDigits(QWidget& titleBand, const AnswerTimer& timer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    void Place();

    QWidget& m_band;
    const AnswerTimer& m_timer;
};

// A black curtain over the whole audience window, taking its clicks while it
// is down.
class Curtain : public QWidget {
    Q_OBJECT

public:
    explicit Curtain(QWidget& window);

    bool Down() const { return isVisible(); }
    void SetDown(bool down);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace trimarka
