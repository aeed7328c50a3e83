// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"
#include "cuefiles.h"
#include "filebytes.h"
#include "mediaplayer.h"

#include <QTest>

// Cue files that are damaged or not what their names say, met in the middle of
// a game: the presenter sees the error, and the board is left as the failing
// step finds it; a file that can be shown or played is.
class ControllerHostileCuesTest : public QObject {
    Q_OBJECT

private slots:
    void crossPicture_data();
    void crossPicture();
    void answerSound_data();
    void answerSound();
};

namespace {

using trimarka::test::WaveBytes;

// A sound the player accepts. It fills the cues that are not under test, so an error can come only
// from the damaged one.
QByteArray Tone() {
    return WaveBytes(22050, 1, QByteArray(2000, '\x10'));
}

// The pixels are all alike, because the tests recognise a picture by its size alone.
QByteArray Bmp(QSize size) {
    return trimarka::test::Bmp24(size.width(), size.height(), [](int, int) { return 0xff0000ffu; });
}

using trimarka::test::WriteAll;

} // namespace

void ControllerHostileCuesTest::crossPicture_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // "" where the picture shows
    const QString invalid = "Bitmap image is not valid.";
    QTest::newRow("zero bytes") << QByteArray() << invalid;
    // A row of 40 pixels takes 40 * 3 = 120 bytes, so 60 bytes cannot hold even the first one.
    QTest::newRow("truncated") << Bmp(QSize(40, 40)).left(60) << invalid;
    // The content decides, not the ending: a sound image of another format is refused as well.
    QTest::newRow("a PNG named .bmp") << trimarka::test::PngBytes() << invalid;
    // The header promises 100,000 * 100,000 pixels, about 30 GB at three bytes each, while the
    // file has data for 16. It must be refused with the ordinary error.
    QTest::newRow("claims 100,000 x 100,000")
        << trimarka::test::WithHeaderSize(Bmp(QSize(4, 4)), 100000, 100000) << invalid;
    QTest::newRow("wider than a cell, shown whole") << Bmp(QSize(200, 50)) << QString();
}

void ControllerHostileCuesTest::crossPicture() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    game.Answer(true, 2, RightVariantOf(2));
    // Replaced after two crosses were shown from the good picture. The quiz is then opened again,
    // and the 200 x 50 row shows that the next cross is drawn from the new file.
    QVERIFY(WriteAll(game.InWork("cross.bmp"), bytes));
    game.OpenTheQuizAgain();
    game.mp.played.clear();

    // Completes the row 1-2-3, so a picture that loads is followed by tada.wav.
    game.Answer(true, 3, RightVariantOf(3));
    // The mark is set before the picture is loaded. A bad picture therefore leaves the cross on
    // the board and the caption gone, with the empty picture still in the cell and the winning
    // sound not reached.
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(3), trimarka::Mark::Cross);
    QCOMPARE(game.CellCaption(3), QString());
    if (error.isEmpty()) {
        QVERIFY(game.errors.texts.isEmpty());
        QCOMPARE(game.CellPicture(3).size(), QSize(200, 50));
        QCOMPARE(game.mp.PlayedNames(),
                 (QStringList{"click.wav", "click.wav", "good.wav", "tada.wav"}));
    } else {
        QCOMPARE(game.errors.texts, QStringList{error});
        QCOMPARE(game.CellPicture(3).size(), kEmptySize);
        QVERIFY(!game.mp.PlayedNames().contains("tada.wav"));
    }
}

void ControllerHostileCuesTest::answerSound_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // "" where the sound opens
    QTest::newRow("zero bytes") << QByteArray() << "Format not recognised.";
    QTest::newRow("not a sound") << QByteArray("Тримарка\n") << "Format not recognised.";
    QTest::newRow("a rate of 1 Hz")
        << WaveBytes(1, 1, QByteArray(2000, '\x10')) << "Unknown error code.";
    // The last argument is the sample size claimed in the header: 2000 bytes where only 100
    // follow. Such a sound still opens, and so does the next one, which claims 0xFFFFFFF0 bytes
    // and has 64.
    QTest::newRow("samples cut short")
        << WaveBytes(22050, 1, QByteArray(100, '\x10'), 2000) << QString();
    QTest::newRow("claims 4 GB of samples")
        << WaveBytes(22050, 1, QByteArray(64, '\x10'), 0xFFFFFFF0u) << QString();
}

void ControllerHostileCuesTest::answerSound() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    ControllerFixture game;
    for (const QString name : {"click.wav", "good.wav", "bad.wav", "tada.wav"})
        QVERIFY(WriteAll(game.InExecutableDir(name), Tone()));
    // Overwrites only the cue for a right answer. The click stays sound, so the steps before the
    // answer raise no error.
    QVERIFY(WriteAll(game.InExecutableDir("good.wav"), bytes));
    // The real player on a machine without sound output: files are opened and
    // checked as ever, and nothing is heard.
    trimarka::MediaPlayer player([] { return trimarka::MediaPlayer::Output::None; });
    // Built by hand in place of Create() so that the controller gets the real player. Errors and
    // dialog answers still go through the fixture and can be checked there.
    game.controller = std::make_unique<trimarka::GameController>(trimarka::GameEnvironment{
        player, game.errors, game.executableDir.path(),
        [&game](const QString& folder) { return game.paths.AskOpenPath(folder); },
        game.savedMatches});
    QVERIFY(game.errors.texts.isEmpty());
    game.ClickGame(1);
    game.Answer(false, 5, RightVariantOf(5));

    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    if (error.isEmpty()) {
        QVERIFY2(game.errors.texts.isEmpty(), qPrintable(game.errors.texts.join('\n')));
        QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(5), trimarka::Mark::Nought);
        QCOMPARE(game.CellPicture(5).size(), kNoughtSize);
    } else {
        QCOMPARE(game.errors.texts, QStringList{error});
        // The sound is opened before the mark is set, so here the failure leaves the cell free
        // with its letter. A bad picture comes later and leaves the mark in place.
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(5));
        QCOMPARE(game.CellCaption(5), QStringLiteral("Д"));
        QCOMPARE(game.CellPicture(5).size(), kEmptySize);
    }
    // After a refused file the player must not be left holding anything open.
    QVERIFY(!player.IsOpen() || error.isEmpty());
}

QTEST_MAIN(ControllerHostileCuesTest)
#include "tst_controllerhostilecues.moc"
