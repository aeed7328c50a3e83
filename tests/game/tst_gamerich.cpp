// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourpictures.h"
#include "cuefiles.h"
#include "gamefixture.h"
#include "picturedecoder.h"
#include "pixels.h"
#include "richfixture.h"
#include "textfit.h"

#include <QFontMetrics>
#include <QTest>

namespace {

using RichGame = WithQuiz<GameFixture>;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(kPictureColour);

QImage Shot(const GameFixture& game) {
    return game.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect BoardSquare(const GameFixture& game) {
    const QWidget* panel = game.Find<QWidget>(QStringLiteral("Panel1"));
    return QRect(panel->mapTo(game.window.get(), QPoint(0, 0)), panel->size());
}

// The heights of the runs of rows of area that hold navy ink, gaps of up to
// two rows (an accent over its letter) bridged: the lines of the text drawn
// there.
QList<int> InkLines(const QImage& shot, const QRect& area) {
    QList<int> lines;
    int run = 0;
    int gap = 0;
    for (int y = area.top(); y <= area.bottom() + 3; ++y) {
        const bool ink = y <= area.bottom() &&
                         CountNearColour(shot, QRect(area.left(), y, area.width(), 1), kNavy) > 0;
        if (ink) {
            run += gap + 1;
            gap = 0;
        } else if (run > 0 && ++gap > 2) {
            lines << run;
            run = 0;
            gap = 0;
        }
    }
    return lines;
}

// Game 1 started, its cell А with the long texts opened for the crosses: the
// window as it then looks.
QImage OpenLongQuestion(RichGame& game) {
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(1);
    return Shot(game);
}

} // namespace

// What the audience window draws of whole texts and pictures, and that a
// classic quiz draws as before.
class GameRichTest : public QObject {
    Q_OBJECT

private slots:
    void fitText_data();
    void fitText();
    void pictureCoversTheBoardsSquare();
    void pictureInItsColours_data();
    void pictureInItsColours();
    void longQuestionTakesTheButtonsBand();
    void longVariantWrapsInItsColumn();
    void classicQuizDrawsAsWithoutExtension();
    void soundQuestionShowsTheSign_data();
    void soundQuestionShowsTheSign();
};

void GameRichTest::fitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("cut");
    const QString word = QStringLiteral("слово ");
    // 400 × 100 pixels, sizes 32 down to 20.
    QTest::newRow("one line keeps the largest") << QStringLiteral("Короткий") << 1 << 32 << false;
    QTest::newRow("two lines at the largest") << word.repeated(4) << 2 << 32 << false;
    QTest::newRow("smaller as far as needed") << word.repeated(12) << -1 << -1 << false;
    QTest::newRow("past the smallest ends with «…»") << word.repeated(80) << -1 << 20 << true;
    QTest::newRow("a word wider than the line")
        << QStringLiteral("Ш").repeated(60) << -1 << -1 << false;
}

void GameRichTest::fitText() {
    QFETCH(QString, text);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    const trimarka::FittedText fitted = trimarka::FitText(text, font, 400, 100, 32, 20);
    QVERIFY(fitted.pixelSize >= 20 && fitted.pixelSize <= 32);
    QVERIFY(fitted.Height() <= 100);
    QFETCH(int, lines);
    if (lines > 0)
        QCOMPARE(fitted.lines.size(), lines);
    QFETCH(int, size);
    if (size > 0)
        QCOMPARE(fitted.pixelSize, size);
    else if (fitted.pixelSize < 32)
        // One size larger would not have fitted.
        QVERIFY(trimarka::WrapText(text, font, fitted.pixelSize + 1, 400).Height() > 100);
    QFETCH(bool, cut);
    QCOMPARE(fitted.cut, cut);
    QFont sized = font;
    sized.setPixelSize(fitted.pixelSize);
    for (const QString& line : fitted.lines)
        QVERIFY2(QFontMetrics(sized).horizontalAdvance(line) <= 400, qPrintable(line));
    QString shown = fitted.lines.join(QString());
    shown.remove(QLatin1Char(' '));
    QString whole = text;
    whole.remove(QLatin1Char(' '));
    if (cut) {
        QVERIFY(shown.endsWith(QStringLiteral("…")));
        shown.chop(1);
        QVERIFY(!shown.isEmpty());
        QVERIFY(whole.startsWith(shown));
    } else {
        QCOMPARE(shown, whole);
    }
}

void GameRichTest::pictureCoversTheBoardsSquare() {
    RichGame game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(5);
    const QRect square = BoardSquare(game);
    QCOMPARE(square.size(), QSize(369, 369));
    QImage shot = Shot(game);
    // 40 × 30 scaled to the square's width: 369 × 277, the letter's corner
    // over it.
    const int green = CountNearColour(shot, square, kGreen);
    QVERIFY2(green > 369 * 270 - 80 * 80, qPrintable(QString::number(green)));
    QVERIFY(CountNearColour(shot, QRect(square.topLeft(), QSize(73, 73)), Qt::white) > 100);

    // К (R on a Latin layout): the board again, then the picture.
    Press(game, Qt::Key_R, {}, QStringLiteral("r"));
    shot = Shot(game);
    QCOMPARE(CountNearColour(shot, square, kGreen), 0);
    Press(game, u'К', {}, QStringLiteral("к"));
    QVERIFY(CountNearColour(Shot(game), square, kGreen) > 369 * 270 - 80 * 80);

    // Confirming shows the board with the mark.
    game.ClickVariant(true, 1);
    game.ClickConfirm();
    shot = Shot(game);
    QCOMPARE(CountNearColour(shot, square, kGreen), 0);
    QVERIFY(!game.Cell(5)->Glyph().isNull());
}

void GameRichTest::pictureInItsColours_data() {
    trimarka::test::ColourPictureRows();
}

// Whatever its file's form, the picture over the board's square is drawn in
// its colours: the common conversion's (PicturePixmap) of the picture the
// controller decoded (PictureInColour).
void GameRichTest::pictureInItsColours() {
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    trimarka::RichQuiz quiz = RichTaggedQuiz();
    quiz.extras[SlotOf(1, 5)].picture = bytes;
    RichGame game(quiz);
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(5);
    const QImage& shown = game.controller->Screen().picture;
    QCOMPARE(shown, trimarka::PictureInColour(trimarka::DecodePicture(bytes).image));

    const QRect square = BoardSquare(game);
    const QImage expected = trimarka::PicturePixmap(shown, square.size()).toImage();
    const QPoint corner = square.topLeft() + QPoint((square.width() - expected.width()) / 2,
                                                    (square.height() - expected.height()) / 2);
    const QImage drawn = Shot(game).copy(QRect(corner, expected.size()));
    QCOMPARE(drawn.pixel(drawn.rect().center()), expected.pixel(expected.rect().center()));
    QCOMPARE(trimarka::test::CentreMismatch(drawn, colour, tolerance), QString());
}

// The whole question, wrapped over the game buttons' band, its type not below
// 22 pixels: every line of ink at least an x-height of 22-pixel Arial.
void GameRichTest::longQuestionTakesTheButtonsBand() {
    RichGame game;
    const QImage shot = OpenLongQuestion(game);
    QCOMPARE(game.Text("lblQuestion"), kLongQuestion);
    const QList<int> lines = InkLines(shot, QRect(0, 96, 1017, 213 - 96));
    QVERIFY2(lines.size() >= 3, qPrintable(QString::number(lines.size())));
    for (int height : lines)
        QVERIFY2(height >= 11, qPrintable(QString::number(height)));
    QVERIFY(*std::max_element(lines.begin(), lines.end()) >= 16);
    // Over the game buttons, no button face shows through the text's band.
    QVERIFY(CountNearColour(shot, QRect(8, 100, 1000, 60), kNavy) > 500);

    // The next team: the question is gone, the buttons are back.
    game.ClickNoughts();
    QVERIFY(Shot(game) == Shot(game));
    QCOMPARE(CountNearColour(Shot(game), QRect(0, 176, 1017, 37), kNavy), 0);
}

// A variant past its row wraps in its column at no less than 20 pixels; its
// marker goes with it.
void GameRichTest::longVariantWrapsInItsColumn() {
    RichGame game;
    const QImage shot = OpenLongQuestion(game);
    QCOMPARE(game.Text("lblcrossA"), kLongVariant);
    const QList<int> lines = InkLines(shot, QRect(48, 312, 273, 600 - 312));
    // At least two lines of variant A, then B and C.
    QVERIFY2(lines.size() >= 4, qPrintable(QString::number(lines.size())));
    for (int height : lines)
        QVERIFY2(height >= 10, qPrintable(QString::number(height)));
    // Nothing of it under the confirm button or over the board.
    QCOMPARE(CountNearColour(shot, QRect(322, 312, 6, 280), kNavy), 0);
    const QLabel* markerB = game.Label("Label3");
    QVERIFY(markerB->y() >= 384);
    QVERIFY(game.Label("lblcrossB")->y() == markerB->y());
}

// A quiz whose extension does not touch game 2 draws game 2 pixel for pixel
// as the same records without it.
void GameRichTest::classicQuizDrawsAsWithoutExtension() {
    trimarka::RichQuiz quiz;
    quiz.records = TaggedQuiz(QStringLiteral("default"));
    quiz.titles[6] = QStringLiteral("Седьмой");
    quiz.extras[SlotOf(3, 5)].picture = trimarka::test::PngBytes(30, 30, kPictureColour);
    quiz.extras[SlotOf(3, 5)].sound = trimarka::test::WaveBytes(8000, 1, QByteArray(16000, '\0'));
    quiz.extras[SlotOf(3, 5)].soundLengthMs = 1000;
    const auto shots = [](GameFixture& game) {
        game.Create();
        QList<QImage> taken;
        game.ClickGame(2);
        taken << Shot(game);
        game.ClickCrosses();
        game.ClickCell(5);
        taken << Shot(game);
        game.ClickVariant(true, 2);
        game.ClickConfirm();
        taken << Shot(game);
        Press(game, Qt::Key_R, {}, QStringLiteral("r"));
        taken << Shot(game);
        return taken;
    };
    QList<QImage> classic;
    {
        GameFixture game;
        classic = shots(game);
    }
    QList<QImage> rich;
    {
        WithQuiz<GameFixture> game(quiz);
        rich = shots(game);
    }
    QCOMPARE(rich.size(), classic.size());
    for (int step = 0; step < classic.size(); ++step)
        QVERIFY2(rich[step] == classic[step], qPrintable(QString::number(step)));
}

QTEST_MAIN(GameRichTest)
#include "tst_gamerich.moc"

void GameRichTest::soundQuestionShowsTheSign_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// While the open question has a sound and the sounds are on, a loudspeaker
// sending out waves in the title band's left part, most of the band's height;
// the rest of the band as without it.
void GameRichTest::soundQuestionShowsTheSign() {
    QFETCH(QSize, size);
    trimarka::RichQuiz quiz;
    quiz.records = TaggedQuiz(QStringLiteral("default"));
    quiz.extras[SlotOf(1, 5)].sound = trimarka::test::WaveBytes(8000, 1, QByteArray(16000, '\0'));
    quiz.extras[SlotOf(1, 5)].soundLengthMs = 1000;
    RichGame game(quiz);
    game.Create();
    game.window->SetFitToWindow(true);
    game.window->resize(size);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    QLabel* band = game.Label(QStringLiteral("lbl"));
    const QRect left(0, 0, band->height() * 2, band->height());
    const QRect rest(left.right() + 1, 0, band->width() - left.width(), band->height());
    const QColor lime(0x00, 0xFF, 0x00);
    auto grab = [band] { return band->grab().toImage(); };
    // The lime pixels' bounding box in the band's left part.
    auto sign = [&](const QImage& drawn) {
        QRect box;
        for (int y = left.top(); y <= left.bottom(); ++y)
            for (int x = left.left(); x <= left.right(); ++x)
                if (CountNearColour(drawn, QRect(x, y, 1, 1), lime) > 0)
                    box |= QRect(x, y, 1, 1);
        return box;
    };

    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(1);
    const QImage plain = grab();
    QVERIFY(sign(plain).isEmpty());

    game.ClickCrosses();
    game.ClickCell(5);
    const QImage drawn = grab();
    const QRect box = sign(drawn);
    QVERIFY2(box.height() >= band->height() * 3 / 5 && box.top() > 0 &&
                 box.bottom() < band->height() - 1 && box.width() > box.height(),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 in a band %5 high")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(box.x())
                            .arg(box.y())
                            .arg(band->height())));
    QCOMPARE(DrawnDifference(drawn.copy(rest), plain.copy(rest)), QString());

    // Sounds off: the crossed speaker instead; on again: the sign again.
    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QVERIFY(sign(grab()).isEmpty());
    QVERIFY(CountNearColour(grab(), rest, Qt::red) > 20);
    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QCOMPARE(DrawnDifference(grab(), drawn), QString());

    // Confirmed: the question is answered, the sign gone.
    game.ClickVariant(true, 1);
    game.ClickConfirm();
    QCOMPARE(DrawnDifference(grab(), plain), QString());
}
