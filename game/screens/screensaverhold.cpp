// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screensaverhold.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace trimarka {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int kReleaseWaitMs = 500;

} // namespace

std::unique_ptr<AwakeHold> HoldAwake() {
    return std::make_unique<ScreenSaverHold>();
}

ScreenSaverHold::ScreenSaverHold(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    inhibit << QCoreApplication::applicationName() << QStringLiteral("Идёт игра");
    // Without a service that could start on request the bus answers at once.
    inhibit.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(inhibit), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isValid() && !m_released)
                    m_cookie = reply.value();
                call->deleteLater();
                emit Answered();
            });
}

ScreenSaverHold::~ScreenSaverHold() {
    m_released = true;
    if (!m_cookie)
        return;
    QDBusMessage unInhibit =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    unInhibit << *m_cookie;
    // Waited for briefly: a message only queued may be lost as the program
    // ends, and the service answered already.
    m_bus.call(unInhibit, QDBus::Block, kReleaseWaitMs);
}

} // namespace trimarka
