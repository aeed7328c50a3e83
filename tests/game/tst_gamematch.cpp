// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefixture.h"
#include "matchsave.h"
#include "pixels.h"
#include "scorepanel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using trimarka::GameResult;
using trimarka::Mark;

// The game window with the match: the score panel, the double Esc and the
// sound-off mark as the window draws them, and the title band.
class GameMatchTest : public QObject {
    Q_OBJECT

private slots:
    void scoreShownByC();
    void escTwiceIsTheStopButton();
    void escOnceAsksAndTheAskFades();
    void muteShowsACrossedSpeaker();
    void titleBandStaysAtTheTop_data();
    void titleBandStaysAtTheTop();
};

void GameMatchTest::scoreShownByC() {
    GameFixture game;
    game.Create();
    game.window->resize(1138, 713);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    PlayLineAndAHalf(game);
    QWidget* board = game.Find<QWidget>("Panel1");
    const QRect area(board->mapTo(game.window.get(), QPoint(0, 0)), board->size());
    const QColor paper(0xFF, 0xFF, 0xF0);
    // Grabs the window afresh at each call, so the same lambda measures before, during and after
    // the panel is shown.
    auto paperPixels = [&] { return CountNearColour(game.window->grab().toImage(), area, paper); };
    // The board may hold some pixels of this colour by itself, so the count without the panel is
    // the base for the last check.
    const int without = paperPixels();
    QVERIFY(!game.controller->Screen().scoreShown);

    // The Cyrillic С here and the Latin C below look alike but are different key codes; they share
    // the scan code, and each must toggle the panel.
    Press(game, u'С', {}, QStringLiteral("с"), 54);
    QVERIFY(game.controller->Screen().scoreShown);
    // More than half of the board's area must have the paper colour; the rest is left for text and
    // lines.
    QVERIFY(paperPixels() > area.width() * area.height() / 2);
    // After the line and a half played, game 1 is won by the crosses and game 2 has no winner yet,
    // shown as a dash.
    QCOMPARE(trimarka::ResultText(game.controller->MatchEngine().ResultOf(1)), QStringLiteral("✕"));
    QCOMPARE(trimarka::ResultText(game.controller->MatchEngine().ResultOf(2)), QStringLiteral("—"));
    QCOMPARE(trimarka::TeamName(game.controller->MatchEngine(), false), QStringLiteral("Нолики"));
    // The noughts' name is the second value; until one is given, the side's own word stands in for
    // it.
    game.controller->Run(trimarka::TeamNamesCommand{"", "7 «Б»"});
    QCOMPARE(trimarka::TeamName(game.controller->MatchEngine(), false), QStringLiteral("7 «Б»"));

    Press(game, Qt::Key_C, {}, QStringLiteral("c"), 54);
    QVERIFY(!game.controller->Screen().scoreShown);
    // An exact match: hiding the panel must leave no trace of it on the board.
    QCOMPARE(paperPixels(), without);
}

void GameMatchTest::escTwiceIsTheStopButton() {
    GameFixture byKey;
    byKey.Create();
    byKey.ClickGame(1);
    byKey.ClickCrosses();
    GameFixture byMouse;
    byMouse.Create();
    byMouse.ClickGame(1);
    byMouse.ClickCrosses();

    // The first press only asks: no fade starts and no sound is added, which the comparison with
    // the untouched mouse game shows.
    Press(byKey, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    QVERIFY(!FadeTimerOf(*byKey.controller).isActive());
    QCOMPARE(byKey.Text("lblHod"), QStringLiteral("Нажмите Esc ещё раз, чтобы выйти"));
    QCOMPARE(byKey.mp.PlayedNames(), byMouse.mp.PlayedNames());
    Press(byKey, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    byMouse.Click("SpeedButton12");

    // From here both games have been stopped, one by the second Esc and one by its button. The
    // question is gone and the line names the side to move again.
    QVERIFY(FadeTimerOf(*byKey.controller).isActive());
    QCOMPARE(byKey.mp.PlayedNames(), byMouse.mp.PlayedNames());
    QCOMPARE(byKey.Text("lblHod"), QStringLiteral("Ход крестиков"));
}

void GameMatchTest::escOnceAsksAndTheAskFades() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickNoughts();
    Press(game, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    // Polls with events running until the prompt gives way to the line before it, for at most four
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(game.Text("lblHod"), QStringLiteral("Ход ноликов"), 4000);
    // Once the prompt has faded, Esc counts as a first press again: it must ask anew and not stop
    // the game.
    Press(game, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    QVERIFY(!FadeTimerOf(*game.controller).isActive());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Нажмите Esc ещё раз, чтобы выйти"));
}

void GameMatchTest::muteShowsACrossedSpeaker() {
    GameFixture game;
    game.Create();
    game.window->resize(1138, 713);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    QLabel* band = game.Label("lbl");
    // The right end of the band, two band heights wide: for a band 49 pixels high, its last 98
    // pixels.
    const QRect corner(band->width() - band->height() * 2, 0, band->height() * 2, band->height());
    auto red = [&] { return CountNearColour(band->grab().toImage(), corner, Qt::red); };
    QCOMPARE(red(), 0);

    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QVERIFY(game.controller->Screen().muted);
    QVERIFY(red() > 20);
    // The title itself is drawn as before.
    const QRect middle(band->width() / 3, 0, band->width() / 3, band->height());
    const QColor title(0xA6, 0xCA, 0xF0);
    QVERIFY(CountNearColour(band->grab().toImage(), middle, title) > 50);

    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QCOMPARE(red(), 0);
}

void GameMatchTest::titleBandStaysAtTheTop_data() {
    QTest::addColumn<QSize>("size");
    // These sizes give scales of 0.79, 1.27 and 1.46, outside the range where the layout is kept
    // as designed, so the plain minimum used in the test is the right scale for each.
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x1024") << QSize(1280, 1024);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void GameMatchTest::titleBandStaysAtTheTop() {
    QFETCH(QSize, size);
    GameFixture game;
    game.Create();
    game.window->SetFitToWindow(true);
    game.window->resize(size);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    const qreal s = std::min(size.width() / 1010.0, size.height() / 740.0);
    // At 1280x1024 the band is 62 pixels high and starts at 0, although the content below is
    // centred and starts lower.
    QCOMPARE(game.Label("lbl")->geometry(), QRect(0, 0, size.width(), qRound(49 * s)));
    QCOMPARE(game.Label("lblHod")->y(), qRound(48 * s));
    // What lies below is centred.
    const int panelTop = game.Find<QWidget>("Panel1")->y();
    const int contentHeight = qRound(740 * s);
    // At 1280x1024 the content is 938 high, leaving 43 above it; the panel's 224 becomes 284, so
    // its top is at 327.
    QCOMPARE(panelTop, (size.height() - contentHeight) / 2 + qRound(224 * s));
    const QImage drawn = game.window->grab().toImage();
    // The top row of pixels has the band's black, so no strip of background shows above it.
    QCOMPARE(drawn.pixelColor(size.width() / 2, 0), QColor(Qt::black));
}

QTEST_MAIN(GameMatchTest)
#include "tst_gamematch.moc"
