// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefixture.h"
#include "pixels.h"
#include "scaledlayout.h"
#include "screenlayout.h"
#include "swapmemory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using trimarka::FitInto;
using trimarka::LayoutFit;

// QTest::addColumn and QFETCH carry table values through Qt's meta-type system, so the type is
// declared to it before a column can hold a LayoutFit.
Q_DECLARE_METATYPE(LayoutFit)

namespace {

// The geometry of every control, by name, as its parent holds it.
QMap<QString, QRect> GeometryOf(const QWidget& window) {
    // The search goes through nested children too, and each rectangle is relative to the control's
    // own parent, not to the window. A name met twice keeps the rectangle found last, and controls
    // without a name share the empty key.
    QMap<QString, QRect> geometry;
    for (const QWidget* control : window.findChildren<QWidget*>())
        geometry[control->objectName()] = control->geometry();
    return geometry;
}

void ShowAt(const GameFixture& game, QSize size) {
    // Resized before it is shown, so the window is first exposed at the size under test.
    game.window->resize(size);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
}

} // namespace

// The window fitted to its size: unchanged where the screen is close to the
// layout's size, scaled and centred elsewhere, with clicks where the controls
// are drawn.
class GameFitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except those ending in _data: they fill the table
    // for the slot of the same name, which then runs once per row.
    void fitInto_data();
    void fitInto();
    void scaledRectsKeepSharedEdges();
    void closeToTheDesignSizeNothingChanges_data();
    void closeToTheDesignSizeNothingChanges();
    void scaledUpOnAWideScreen();
    void scaledDownEveryControlStaysInTheWindow_data();
    void scaledDownEveryControlStaysInTheWindow();
    void followsTheWindowBackAndForth();
    void placement();
};

void GameFitTest::fitInto_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<LayoutFit>("fit");
    QTest::newRow("the layout's size") << QSize(1010, 740) << LayoutFit{};
    QTest::newRow("1024x768, s 1.01") << QSize(1024, 768) << LayoutFit{};
    QTest::newRow("1280x800, s 1.08") << QSize(1280, 800) << LayoutFit{};
    QTest::newRow("portrait 1080x1920, s 1.07") << QSize(1080, 1920) << LayoutFit{};
    // 1110 / 1010 is 1.099 and 813 / 740 is 1.0986, both still under the limit. The next row has
    // 1.101 on both sides, so the two rows hold the limit from either side.
    QTest::newRow("just under 1.1") << QSize(1110, 813) << LayoutFit{};
    QTest::newRow("1.1 scales") << QSize(1112, 815) << LayoutFit{1112 / 1010.0, {0, 0}};
    // Height decides: 1080 / 740 is 1.459, the content becomes 1010 * 1.459 = 1474 pixels wide,
    // and half of the remaining 446 puts the origin at x 223.
    QTest::newRow("1920x1080, s 1.46")
        << QSize(1920, 1080) << LayoutFit{1080 / 740.0, {(1920 - 1474) / 2, 0}};
    QTest::newRow("3840x2160, s 2.92")
        << QSize(3840, 2160) << LayoutFit{2160 / 740.0, {(3840 - 2948) / 2, 0}};
    // Width gives 1.584 and height 1.622, so the spare room is vertical: 740 * 1.584 is 1172,
    // which leaves 14 pixels above the content.
    QTest::newRow("1600x1200, width decides")
        << QSize(1600, 1200) << LayoutFit{1600 / 1010.0, {0, (1200 - 1172) / 2}};
    // There is no tolerance below 1 as there is above it: one missing pixel already scales the
    // layout, or its right edge would be cut off.
    QTest::newRow("a pixel short of the layout")
        << QSize(1009, 740) << LayoutFit{1009 / 1010.0, {0, 0}};
    // 740 * 0.792 is 586, and half of the 14 pixels left over is the 7 expected here.
    QTest::newRow("800x600, s 0.79") << QSize(800, 600) << LayoutFit{800 / 1010.0, {0, 7}};
}

void GameFitTest::fitInto() {
    QFETCH(QSize, window);
    QFETCH(LayoutFit, fit);
    const LayoutFit found = FitInto(window);
    // The scale is a quotient of doubles, so it is compared with a relative tolerance; the origin
    // is whole pixels and must match exactly.
    QVERIFY2(qFuzzyCompare(found.scale, fit.scale), qPrintable(QString::number(found.scale)));
    QCOMPARE(found.origin, fit.origin);
}

void GameFitTest::scaledRectsKeepSharedEdges() {
    // The fit of a 1920x1080 window, written out so that this test does not depend on FitInto.
    const LayoutFit fit{1080 / 740.0, {223, 0}};
    // Cells А and Б of the board, and the board's panel below the question.
    const QRect a = trimarka::ScaledRect(QRect(8, 8, 113, 113), fit);
    const QRect b = trimarka::ScaledRect(QRect(121, 8, 113, 113), fit);
    // QRect::right() is the last pixel inside, hence the + 1. The shared edge at x 121 becomes 223
    // + 177 = 400 for both rectangles, so neither a gap nor an overlap opens between them.
    QCOMPARE(a.right() + 1, b.left());
    QCOMPARE(a.top(), b.top());
    QCOMPARE(a.height(), b.height());
    // The edges are rounded, not the sizes: left 328 becomes 479 and right 697 becomes 1017, which
    // gives a width of 538. Rounding 369 * 1.459 by itself would give 539.
    QCOMPARE(trimarka::ScaledRect(QRect(328, 224, 369, 369), fit), QRect(223 + 479, 327, 538, 538));
    QCOMPARE(trimarka::ScaledRect(QRect(5, 6, 7, 8), LayoutFit{}), QRect(5, 6, 7, 8));
}

void GameFitTest::closeToTheDesignSizeNothingChanges_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1010x740") << QSize(1010, 740);
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1280x800") << QSize(1280, 800);
}

void GameFitTest::closeToTheDesignSizeNothingChanges() {
    QFETCH(QSize, size);
    // Two windows play the same moves at the same size, one fitted and one left as created. Inside
    // the tolerance they must agree in geometry and in each pixel.
    GameFixture fitted;
    fitted.Create();
    fitted.window->SetFitToWindow(true);
    ShowAt(fitted, size);
    GameFixture asDesigned;
    asDesigned.Create();
    ShowAt(asDesigned, size);
    for (const GameFixture* game : {&fitted, &asDesigned}) {
        game->ClickGame(1);
        // Leaves a confirmed cross on the board and then a question open, so the comparison covers
        // pictures and text as well as the bare controls.
        game->Answer(true, 5, RightVariantOf(5));
        game->ClickCell(3);
    }

    QCOMPARE(GeometryOf(*fitted.window), GeometryOf(*asDesigned.window));
    QCOMPARE(fitted.Label("lblQuestion")->font().pixelSize(), 32);
    const QImage drawn = fitted.window->grab().toImage();
    // A grab is measured in device pixels, so this holds at a device pixel ratio of 1.
    QCOMPARE(drawn.size(), size);
    QVERIFY(drawn == asDesigned.window->grab().toImage());
}

void GameFitTest::scaledUpOnAWideScreen() {
    GameFixture game;
    game.Create();
    game.window->SetFitToWindow(true);
    ShowAt(game, QSize(1920, 1080));
    const qreal s = 1080 / 740.0;
    const int left = (1920 - 1474) / 2;

    // The content fills the height; the bands span the width.
    QCOMPARE(game.Find<QWidget>("Panel1")->geometry(),
             trimarka::ScaledRect(QRect(328, 224, 369, 369), FitInto(QSize(1920, 1080))));
    // Button9 spans 8 to 1009 in the layout. Both edges are scaled and then moved right by the 223
    // pixels that centre the content.
    QCOMPARE(game.Find<QWidget>("Button9")->geometry().left(), left + qRound(8 * s));
    QCOMPARE(game.Find<QWidget>("Button9")->geometry().right() + 1, left + qRound(1009 * s));
    const int bottom = game.Find<QWidget>("SpeedButton12")->geometry().bottom() + 1;
    QVERIFY2(bottom >= 1080 * 0.99 && bottom <= 1080, qPrintable(QString::number(bottom)));
    QCOMPARE(game.Find<QWidget>("SpeedButton13")->geometry().bottom(), 1079);
    // The band starts at 0 and not at the content's left edge; just its height is scaled, 49 to
    // 72.
    QCOMPARE(game.Label("lbl")->geometry(), QRect(0, 0, 1920, qRound(49 * s)));
    // The image is dropped: the grab is there so that lblHod is measured after the window has been
    // painted.
    game.window->grab();
    QCOMPARE(game.Label("lblHod")->geometry().left(), 0);
    QCOMPARE(game.Label("lblHod")->width(), 1920);

    // Text laid out at the scaled size, not stretched.
    QCOMPARE(game.Label("lblQuestion")->font().pixelSize(), qRound(32 * s));
    QCOMPARE(game.Cell(1)->font().pixelSize(), qRound(40 * s));
    QCOMPARE(game.Find<QWidget>("Button9")->font().pixelSize(), qRound(29 * s));
    QCOMPARE(game.Label("Label6")->geometry().topLeft(),
             QPoint(left + qRound(984 * s), qRound(376 * s)));
    // This label takes its size from its text at the scaled font, so its corner is checked against
    // the layout and its size against the hint.
    QCOMPARE(game.Label("Label6")->size(), game.Label("Label6")->sizeHint());

    // A click at the scaled centre of cell Д lands on it.
    game.ClickGame(1);
    game.ClickCrosses();
    const QRect panel = game.Find<QWidget>("Panel1")->geometry();
    // The panel's corner already includes the centring, so the cell is scaled with a zero origin;
    // using the window's fit would add the 223 twice. Here the panel starts at 702,327 and the
    // cell's centre is 269,269 within it, so the click goes to 971,596.
    const QPoint centre =
        panel.topLeft() +
        trimarka::ScaledRect(QRect(128, 128, 113, 113), LayoutFit{s, {}}).center();
    QWidget* under = game.window->childAt(centre);
    QCOMPARE(under, static_cast<QWidget*>(game.Cell(5)));
    // mouseClick takes a position in the clicked widget's own coordinates, hence the mapping back
    // from the window.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(game.window.get(), centre));
    QCOMPARE(game.controller->MatchEngine().CurrentCell(), 5);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 5"));

    // The cross picture drawn scaled: 100 pixels a side become 146.
    game.ClickVariant(true, RightVariantOf(5));
    game.ClickConfirm();
    const QImage drawn = game.window->grab().toImage();
    // Cell geometry is relative to the panel, while the picture is of the whole window, so the
    // rectangle is moved by the panel's corner.
    const int blue =
        CountNearColour(drawn, game.Cell(5)->geometry().translated(panel.topLeft()), Qt::blue);
    const double side = 100 * s;
    // A square of 146 a side has about 21300 pixels. The tolerance of four sides, some 584, allows
    // one pixel of blur or rounding along the outline.
    QVERIFY2(std::abs(blue - side * side) < side * 4, qPrintable(QString::number(blue)));
}

void GameFitTest::scaledDownEveryControlStaysInTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    // Wide enough at 1.01 but too low at 0.946: being close in one direction is not enough to keep
    // the designed size.
    QTest::newRow("1024x700, height decides") << QSize(1024, 700);
    QTest::newRow("640x480") << QSize(640, 480);
}

void GameFitTest::scaledDownEveryControlStaysInTheWindow() {
    QFETCH(QSize, size);
    GameFixture game;
    game.Create();
    game.window->SetFitToWindow(true);
    ShowAt(game, size);
    const QRect window(QPoint(0, 0), size);
    for (QWidget* control : game.window->findChildren<QWidget*>()) {
        // Controls inside the panel hold positions relative to it, so each is mapped to the window
        // before the check.
        const QRect place(control->mapTo(game.window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(window.contains(place), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                        .arg(control->objectName())
                                                        .arg(place.x())
                                                        .arg(place.y())
                                                        .arg(place.width())
                                                        .arg(place.height())));
    }
    QVERIFY(game.Label("lblQuestion")->font().pixelSize() < 32);
}

void GameFitTest::followsTheWindowBackAndForth() {
    GameFixture game;
    game.Create();
    // Taken before any fitting, as the reference the window has to return to.
    const QMap<QString, QRect> designed = GeometryOf(*game.window);
    game.window->SetFitToWindow(true);
    ShowAt(game, QSize(1920, 1080));
    QVERIFY(GeometryOf(*game.window) != designed);
    // Width would allow 1.127, but 713 / 740 is 0.964, so the question's font goes from 32 to 31.
    game.window->resize(1138, 713);
    QVERIFY(game.Label("lblQuestion")->font().pixelSize() < 32);
    game.window->resize(1280, 800);
    // Back inside the tolerance after being scaled both up and down: sizes must come from the
    // design again and not from the last scaled state, or rounding errors would add up.
    QMap<QString, QRect> back = GeometryOf(*game.window);
    // The two bands follow the window's width even unscaled, so they are checked here and taken
    // out of both maps before the rest is compared with the design.
    QCOMPARE(back.take(QStringLiteral("lbl")), QRect(0, 0, 1280, 49));
    QCOMPARE(back.take(QStringLiteral("lblHod")), QRect(0, 48, 1280, 41));
    QMap<QString, QRect> expected = designed;
    expected.remove(QStringLiteral("lbl"));
    expected.remove(QStringLiteral("lblHod"));
    QCOMPARE(back, expected);
    QCOMPARE(game.Label("lblQuestion")->font().pixelSize(), 32);

    game.window->resize(1920, 1080);
    // Turning the fit off must restore the design at once, without waiting for another resize.
    game.window->SetFitToWindow(false);
    QCOMPARE(game.Find<QWidget>("Panel1")->geometry(), QRect(328, 224, 369, 369));
    QCOMPARE(game.Cell(1)->font().pixelSize(), 40);
}

// The window as the game places it on one screen, from its options.
void Place(const GameFixture& game) {
    // Settings go to a temporary folder, so a run leaves the user's own untouched. The layout, the
    // swaps and the folder are gone when this returns; the tests check what Start() has left on
    // the window.
    QTemporaryDir folder;
    trimarka::SwapMemory swaps(folder.filePath(QStringLiteral("qz.conf")));
    trimarka::ScreenLayout layout(*game.window, game.options, swaps);
    layout.Start();
}

void GameFitTest::placement() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With one screen, each of these numbers, -1 included, has to end on the primary screen and
    // fill its available area.
    for (int number : {0, 1, 2, -1}) {
        GameFixture fitted;
        // Options are set before Create() and Place(), which work from them. The test never calls
        // SetFitToWindow itself.
        fitted.options.screen = number;
        fitted.Create();
        Place(fitted);
        QVERIFY(QTest::qWaitForWindowExposed(fitted.window.get()));
        QCOMPARE(fitted.window->screen(), QGuiApplication::primaryScreen());
        QCOMPARE(fitted.window->geometry(), screen);
        QCOMPARE(fitted.Find<QWidget>("Panel1")->geometry(),
                 trimarka::ScaledRect(QRect(328, 224, 369, 369), FitInto(screen.size())));
    }
    GameFixture actual;
    actual.options.actualSize = true;
    actual.Create();
    Place(actual);
    QVERIFY(QTest::qWaitForWindowExposed(actual.window.get()));
    // At actual size the panel keeps its designed place whatever the screen, while the title band
    // still spans the full width.
    QCOMPARE(actual.Find<QWidget>("Panel1")->geometry(), QRect(328, 224, 369, 369));
    QCOMPARE(actual.Label("lbl")->width(), screen.width());
}

// The test class is declared in this .cpp, so the moc output has to be included here, after the
// class, for its slots to be found.
QTEST_MAIN(GameFitTest)
#include "tst_gamefit.moc"
