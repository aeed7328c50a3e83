// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "awakehold.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace trimarka {

// The hold on Linux: keeps the desktop's screensaver and display power-off
// away while it lives (org.freedesktop.ScreenSaver's Inhibit, released with
// UnInhibit). The call does not wait for the reply; a bus or service that is
// missing or refuses changes nothing and shows nothing.
class ScreenSaverHold : public QObject, public AwakeHold {
    Q_OBJECT

public:
    // On the session bus unless given another connection.
    explicit ScreenSaverHold(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);
    ~ScreenSaverHold() override;

    // The service's cookie once it has granted the hold.
    std::optional<uint> Cookie() const { return m_cookie; }

signals:
    // The service answered the request, granting it or not.
    void Answered();

private:
    QDBusConnection m_bus;
    std::optional<uint> m_cookie;
    bool m_released = false;
};

} // namespace trimarka
