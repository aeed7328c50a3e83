/*
 * Plants damaged or mislabelled cue files among a game's own files and plays up to the answer that
 * uses them. One test replaces the cross picture in the work folder, the other replaces the sound
 * of a right answer beside the executable. Each row gives the raw bytes and the expected error
 * text, and an empty text marks a file that must be accepted, so the tests branch on it. The byte
 * builders at the top make files whose headers can disagree with their contents.
 */
#include "gamefixture.h"
#include "mediaplayer.h"

#include <QAudioDevice>
#include <QBuffer>
#include <QTest>

#include <cstdint>

// Cue files that are damaged or not what their names say, met in the middle of
// a game: the presenter sees the error, and the board is left as the failing
// step finds it; a file that can be shown or played is.
class HostileCuesTest : public QObject {
    Q_OBJECT

private slots:
    void crossPicture_data();
    void crossPicture();
    void answerSound_data();
    void answerSound();
};

namespace {

// Appends the lowest byte first, the order in which WAVE and BMP headers store numbers: Le(2000,
// 4) gives D0 07 00 00. Keep bytes at 4 or less, as shifting a 32-bit value by 32 or more is
// undefined.
QByteArray Le(std::uint32_t value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// A 16-bit PCM WAVE file whose header claims dataSize bytes of samples.
QByteArray Wave(std::uint32_t rate, std::uint32_t dataSize, const QByteArray& samples) {
    // The RIFF size counts what follows its own field: 36 bytes of headers and then the samples,
    // so 2036 for dataSize 2000. The sum is unsigned and wraps: 0xFFFFFFF0 gives 20. With one
    // channel of two-byte samples, the byte rate is rate * 2.
    return "RIFF" + Le(36 + dataSize, 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
           Le(rate, 4) + Le(rate * 2, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(dataSize, 4) +
           samples;
}

QByteArray Tone() {
    // Header and contents agree here: 2000 bytes are 1000 samples, about 45 ms of sound.
    return Wave(22050, 2000, QByteArray(2000, '\x10'));
}

QByteArray Bmp(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray Png() {
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Claims a width and a height of 100,000 pixels in the header of a small file.
QByteArray HugeClaim() {
    // In a BMP the width is the four bytes at offset 18 and the height the four at 22. Each
    // replacement is as long as what it replaces, so the pixel data stays where the header says.
    QByteArray bytes = Bmp(QSize(4, 4));
    bytes.replace(18, 4, Le(100000, 4));
    bytes.replace(22, 4, Le(100000, 4));
    return bytes;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed check returns from Write alone; the calling test is marked as failed but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void HostileCuesTest::crossPicture_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // "" where the picture shows
    const QString invalid = "Bitmap image is not valid.";
    QTest::newRow("zero bytes") << QByteArray() << invalid;
    // Sixty bytes keep the 54 bytes of headers and six bytes of pixels, so the size is readable
    // and the picture is not.
    QTest::newRow("truncated") << Bmp(QSize(40, 40)).left(60) << invalid;
    QTest::newRow("a PNG named .bmp") << Png() << invalid;
    QTest::newRow("claims 100,000 x 100,000") << HugeClaim() << invalid;
    QTest::newRow("wider than a cell, shown whole") << Bmp(QSize(200, 50)) << QString();
}

void HostileCuesTest::crossPicture() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    GameFixture game;
    game.Create();
    game.ClickGame(1);
    // Crosses take cells 1 and 2 with the good picture, so the third answer both meets the planted
    // file and completes the top row.
    game.Answer(true, 1, RightVariantOf(1));
    game.Answer(true, 2, RightVariantOf(2));
    Write(game.InWork("cross.bmp"), bytes);
    // Drops the sounds of the set-up, so that the list checked below holds those of the third
    // answer alone.
    game.mp.played.clear();

    game.Answer(true, 3, RightVariantOf(3));
    // Holds in both kinds of row: the mark is stored and the letter gone from the cell even when
    // the picture then fails to load.
    QCOMPARE(game.window->GameBoard().Mark(3), trimarka::kCross);
    QCOMPARE(game.Cell(3)->text(), QString());
    if (error.isEmpty()) {
        QVERIFY(game.errors.texts.isEmpty());
        QCOMPARE(game.Cell(3)->Glyph().size(), QSize(200, 50));
        QCOMPARE(game.mp.PlayedNames(),
                 (QStringList{"click.wav", "click.wav", "good.wav", "tada.wav"}));
    } else {
        // One error and no more. The failure ends the step before the line's tada.wav, though the
        // cross already stands on the board.
        QCOMPARE(game.errors.texts, QStringList{error});
        QCOMPARE(game.Cell(3)->Glyph().size(), kEmptySize);
        QVERIFY(!game.mp.PlayedNames().contains("tada.wav"));
    }
}

void HostileCuesTest::answerSound_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // "" where the sound opens
    QTest::newRow("zero bytes") << QByteArray() << "Format not recognised.";
    QTest::newRow("not a sound") << QByteArray("Тримарка\n") << "Format not recognised.";
    // The header is well formed and the sample count honest; the rate alone makes this file
    // unplayable.
    QTest::newRow("a rate of 1 Hz")
        << Wave(1, 2000, QByteArray(2000, '\x10')) << "Unknown error code.";
    // Fewer samples than the header claims is no error: the file opens and the answer goes
    // through.
    QTest::newRow("samples cut short") << Wave(22050, 2000, QByteArray(100, '\x10')) << QString();
    QTest::newRow("claims 4 GB of samples")
        << Wave(22050, 0xFFFFFFF0u, QByteArray(64, '\x10')) << QString();
}

void HostileCuesTest::answerSound() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    GameFixture game;
    for (const QString name : {"click.wav", "good.wav", "bad.wav", "tada.wav"})
        Write(game.InExecutableDir(name), Tone());
    // Overwrites the good copy written by the loop, so the other three sounds stay playable and an
    // error can come from this file alone.
    Write(game.InExecutableDir("good.wav"), bytes);
    // The real player on a machine without sound output: files are opened and
    // checked as ever, and nothing is heard.
    trimarka::MediaPlayer player([] { return QAudioDevice(); });
    game.window = std::make_unique<trimarka::TfrmMAin>(
        trimarka::GameEnvironment{player, game.errors, game.executableDir.path(),
                                  [](const trimarka::OpenDialog&) { return QString(); }});
    // Creating the window reports nothing even with a bad good.wav, so an error seen later belongs
    // to the answer.
    QVERIFY(game.errors.texts.isEmpty());
    game.ClickGame(1);
    game.Answer(false, 5, RightVariantOf(5));

    QVERIFY(!game.window->AnswerOpen());
    if (error.isEmpty()) {
        QVERIFY2(game.errors.texts.isEmpty(), qPrintable(game.errors.texts.join('\n')));
        QCOMPARE(game.window->GameBoard().Mark(5), trimarka::kNought);
        QCOMPARE(game.Cell(5)->Glyph().size(), kNoughtSize);
    } else {
        QCOMPARE(game.errors.texts, QStringList{error});
        // The sound comes before the mark, so a failure leaves the cell free with its letter and
        // no picture, unlike a failing picture, which finds the mark already stored.
        QVERIFY(game.window->GameBoard().CellIsFree(5));
        QCOMPARE(game.Cell(5)->text(), QStringLiteral("Д"));
        QCOMPARE(game.Cell(5)->Glyph().size(), kEmptySize);
    }
    // After a refused file the player must not be left open.
    QVERIFY(!player.IsOpen() || error.isEmpty());
}

QTEST_MAIN(HostileCuesTest)
#include "tst_hostilecues.moc"
