// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which screen each window takes, and the swap remembered per pair of screens.
#include "screenplacement.h"
#include "swapmemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using trimarka::ConsoleWish;
using trimarka::Placement;
using trimarka::PlacementRequest;

// Lets a ConsoleWish travel in a QVariant, which is how addColumn and QFETCH carry the values of a
// row.
Q_DECLARE_METATYPE(ConsoleWish)

class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void swapKeyNamesThePairInOrder();
    void swapIsRememberedPerPair();
    void swapMemoryLivesInTheConfigurationFolder();
    void unwritableMemoryLosesOnlyTheChoice();
};

// The columns count differently: primary, audience and console are indexes from 0, while asked is
// the number given to --screen, counted from 1, with 0 for none. A console of -1 means that no
// console is shown.
void ScreenPlacementTest::place_data() {
    QTest::addColumn<int>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("asked");
    QTest::addColumn<ConsoleWish>("wish");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("audience");
    QTest::addColumn<int>("console");
    QTest::addColumn<bool>("twoScreens");
    const auto as = ConsoleWish::AsScreensAllow, always = ConsoleWish::Always,
               never = ConsoleWish::Never;
    // clang-format off
    QTest::newRow("one screen: the game alone") << 1 << 0 << 0 << as << false << 0 << -1 << false;
    // Audience and console both get screen 0, yet twoScreens stays false: it tells whether the
    // windows are on different screens, not whether there is a console.
    QTest::newRow("one screen, --console: a window beside it") << 1 << 0 << 0 << always << false << 0 << 0 << false;
    QTest::newRow("one screen, a swap changes nothing") << 1 << 0 << 0 << as << true << 0 << -1 << false;
    // Without a request the audience takes the first screen that is not the primary, here 1, and
    // the console stays on the primary, 0.
    QTest::newRow("laptop primary first, projector second") << 2 << 0 << 0 << as << false << 1 << 0 << true;
    QTest::newRow("projector listed first, laptop primary") << 2 << 1 << 0 << as << false << 0 << 1 << true;
    QTest::newRow("--console on two screens is as usual") << 2 << 0 << 0 << always << false << 1 << 0 << true;
    QTest::newRow("swapped") << 2 << 0 << 0 << as << true << 0 << 1 << true;
    QTest::newRow("--screen 2 names the projector") << 2 << 0 << 2 << as << false << 1 << 0 << true;
    // Number 1 is index 0, the primary itself, so the console has to move to the other screen.
    QTest::newRow("--screen on the primary: console on the other") << 2 << 0 << 1 << as << false << 0 << 1 << true;
    // The swap is applied after the request: --screen 1 gives audience 0 and console 1, and
    // swapping turns that into 1 and 0.
    QTest::newRow("--screen on the primary, swapped") << 2 << 0 << 1 << as << true << 1 << 0 << true;
    QTest::newRow("--no-console: the primary alone") << 2 << 0 << 0 << never << false << 0 << -1 << false;
    QTest::newRow("--no-console --screen 2") << 2 << 0 << 2 << never << false << 1 << -1 << false;
    // With no console there is nothing to trade places with, so the audience stays on the primary.
    QTest::newRow("--no-console ignores a swap") << 2 << 0 << 0 << never << true << 0 << -1 << false;
    QTest::newRow("three screens: the first other than the primary") << 3 << 1 << 0 << as << false << 0 << 1 << true;
    // Number 3 is index 2 for the audience; the console goes to the primary, 1, not to the first
    // free screen.
    QTest::newRow("three screens, --screen 3") << 3 << 1 << 3 << as << false << 2 << 1 << true;
    // Index 5 does not exist among two screens, so 0 is taken as the primary and the audience gets
    // 1.
    QTest::newRow("a primary out of the list counts as the first") << 2 << 5 << 0 << as << false << 1 << 0 << true;
    QTest::newRow("an asked screen that is gone counts as none") << 1 << 0 << 2 << as << false << 0 << -1 << false;
    // A count of 0 gives the same answer as one screen, so the audience index is 0 even then.
    QTest::newRow("no screen listed: one") << 0 << 0 << 0 << as << false << 0 << -1 << false;
    // clang-format on
}

void ScreenPlacementTest::place() {
    QFETCH(int, screens);
    QFETCH(int, primary);
    QFETCH(int, asked);
    QFETCH(ConsoleWish, wish);
    QFETCH(bool, swapped);
    QFETCH(int, audience);
    QFETCH(int, console);
    QFETCH(bool, twoScreens);

    // The request is filled by position; primary and asked are both int, so swapping them would
    // still compile.
    const Placement placement =
        trimarka::PlaceWindows(PlacementRequest{screens, primary, asked, wish, swapped});
    QCOMPARE(placement.audience, audience);
    QCOMPARE(placement.console, console);
    QCOMPARE(placement.twoScreens, twoScreens);
}

void ScreenPlacementTest::swapKeyNamesThePairInOrder() {
    // The laptop has an empty second part, and the key must then show "eDP-1" alone, with no stray
    // space before the plus.
    const trimarka::ScreenIdentity laptop{QStringLiteral("eDP-1"), QString()},
        projector{QStringLiteral("HDMI-1"), QStringLiteral("PJ 4411")};
    QCOMPARE(trimarka::SwapKey(laptop, projector), QStringLiteral("eDP-1 + HDMI-1 PJ 4411"));
    // The order counts: the same two screens with their roles exchanged are remembered separately.
    QVERIFY(trimarka::SwapKey(projector, laptop) != trimarka::SwapKey(laptop, projector));
    // Another projector on the same output is another pair.
    QVERIFY(trimarka::SwapKey(laptop, {QStringLiteral("HDMI-1"), QStringLiteral("TV 9")}) !=
            trimarka::SwapKey(laptop, projector));
}

void ScreenPlacementTest::swapIsRememberedPerPair() {
    QTemporaryDir folder;
    // The trimarka folder does not exist yet, so remembering a swap has to create it.
    const QString path = folder.filePath(QStringLiteral("trimarka/qz.conf"));
    // The second key holds a slash, a backslash and spaces, characters a settings file may treat
    // specially in a key.
    const QString pair = QStringLiteral("DUMMY0 + DUMMY1"),
                  other = QStringLiteral("eDP-1 + HDMI/2 \\ x");
    {
        // This object is gone at the end of the block, so what the next one knows can only have
        // come from the file.
        trimarka::SwapMemory memory(path);
        QVERIFY(!memory.Swapped(pair));
        memory.Remember(pair, true);
        memory.Remember(other, true);
        memory.Remember(other, false);
    }
    // A new run reads the file.
    const trimarka::SwapMemory memory(path);
    QVERIFY(memory.Swapped(pair));
    QVERIFY(!memory.Swapped(other));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[swappedScreens]"), text.constData());
    // Setting a swap back to false removes its entry, so pairs in their usual order leave nothing
    // in the file.
    QVERIFY2(!text.contains("eDP-1"), text.constData());
}

void ScreenPlacementTest::swapMemoryLivesInTheConfigurationFolder() {
    QTemporaryDir home;
    // Points the configuration folder at a temporary one before the path is asked for, which keeps
    // the user's own settings out of the test.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCOMPARE(trimarka::SwapMemory::DefaultPath(),
             home.filePath(QStringLiteral("trimarka/qz.conf")));
    qunsetenv("XDG_CONFIG_HOME");
}

void ScreenPlacementTest::unwritableMemoryLosesOnlyTheChoice() {
    QTemporaryDir folder;
    // A file where the folder should be.
    QFile blocker(folder.filePath(QStringLiteral("trimarka")));
    // A plain file now bears the folder's name, so neither the folder nor the file within it can
    // be created.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    trimarka::SwapMemory memory(folder.filePath(QStringLiteral("trimarka/qz.conf")));
    memory.Remember(QStringLiteral("a + b"), true);
    // The choice is lost even for the object that was told it, and Remember comes back without
    // throwing.
    QVERIFY(!memory.Swapped(QStringLiteral("a + b")));
}

// Placement works on plain numbers, so a core application without windows or a display is enough.
QTEST_GUILESS_MAIN(ScreenPlacementTest)
#include "tst_screenplacement.moc"
