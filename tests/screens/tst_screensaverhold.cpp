// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screensaver hold against a private D-Bus daemon: with the service, with
// none, and with no bus at all.
#include "screensaverhold.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// A screensaver service as the desktops offer it, recording its calls.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Calls in the order they arrived, each as one line of text, so a test can compare both their
    // arguments and their sequence.
    QStringList calls;

public slots:
    // The returned number is the cookie that the hold must give back to UnInhibit; a fixed value
    // lets the test follow it there and back.
    uint Inhibit(const QString& application, const QString& reason) {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        return 4711;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

// The tests share one daemon, started before the first and stopped after the last. Each opens its
// own named connections to it and closes them again, so a later test starts without the earlier
// one's service.
class ScreenSaverHoldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void heldAndReleased();
    void missingServiceChangesNothing();
    void noBusChangesNothing();

private:
    // Qt keeps connections by name, so the service and the game need different names to be two
    // clients that talk across the bus.
    QDBusConnection Connect(const QString& name) const {
        return QDBusConnection::connectToBus(m_address, name);
    }

    QProcess m_daemon;
    QString m_address;
};

void ScreenSaverHoldTest::initTestCase() {
    // A skip in initTestCase skips the whole class, so a machine without the daemon reports no
    // failures.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed");
    // With --nofork the daemon stays the very process that QProcess started, so terminate()
    // reaches it; --print-address makes it write its address to the output read below.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    QVERIFY(m_daemon.waitForStarted());
    QTRY_VERIFY(m_daemon.canReadLine());
    // The line ends with a line break, which must not become part of the address.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void ScreenSaverHoldTest::cleanupTestCase() {
    // Nothing runs here when the tests were skipped.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

void ScreenSaverHoldTest::heldAndReleased() {
    // The hold passes the application's name on to Inhibit, so it is set before the hold is made.
    QCoreApplication::setApplicationName(QStringLiteral("qz"));
    QDBusConnection service = Connect(QStringLiteral("service"));
    FakeScreenSaver saver;
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                   QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is registered, so a caller that finds the service also
    // finds its object.
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    {
        auto hold = std::make_unique<trimarka::ScreenSaverHold>(Connect(QStringLiteral("game")));
        QSignalSpy answered(hold.get(), &trimarka::ScreenSaverHold::Answered);
        // Runs the event loop, which the fake service needs as well: it lives in this thread and
        // could not answer a blocking call.
        QVERIFY(answered.wait());
        QCOMPARE(hold->Cookie(), std::optional<uint>(4711));
        QCOMPARE(saver.calls, QStringList{QStringLiteral("Inhibit qz: Идёт игра")});
    }
    // The hold's end sends UnInhibit, but the call reaches the fake only once the event loop runs
    // again, hence the repeated check.
    QTRY_COMPARE(saver.calls.size(), 2);
    QCOMPARE(saver.calls.last(), QStringLiteral("UnInhibit 4711"));
    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    service.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("game"));
}

void ScreenSaverHoldTest::missingServiceChangesNothing() {
    trimarka::ScreenSaverHold hold(Connect(QStringLiteral("alone")));
    QSignalSpy answered(&hold, &trimarka::ScreenSaverHold::Answered);
    // The bus reports that nobody owns the name; that counts as an answer too, only without a
    // cookie.
    QVERIFY(answered.wait());
    QVERIFY(!hold.Cookie());
    QDBusConnection::disconnectFromBus(QStringLiteral("alone"));
}

void ScreenSaverHoldTest::noBusChangesNothing() {
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/trimarka-bus"), QStringLiteral("nowhere"));
    QVERIFY(!nowhere.isConnected());
    trimarka::ScreenSaverHold hold(nowhere);
    QSignalSpy answered(&hold, &trimarka::ScreenSaverHold::Answered);
    // Without a connection no answer is told at all, so here the wait is meant to run out after
    // 200 ms.
    QVERIFY(!answered.wait(200));
    QVERIFY(!hold.Cookie());
}

QTEST_GUILESS_MAIN(ScreenSaverHoldTest)
#include "tst_screensaverhold.moc"
