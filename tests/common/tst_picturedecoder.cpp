// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourpictures.h"
#include "picturedecoder.h"
#include "richquiz.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A colour is 0xAARRGGBB, so the default is opaque. One flat colour also packs tightly: even the
// 1920 by 1920 PNG stays far under the 4 MiB byte limit, and only its sides are put to the test.
QImage Filled(int width, int height, QImage::Format format = QImage::Format_RGB32,
              QRgb colour = 0xff3060c0) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// A PNG whose header claims width × height over a few real bytes: a decoder
// that trusted it would allocate the pixels before finding the data short.
QByteArray PngClaiming(quint32 width, quint32 height) {
    QByteArray png = Encoded(Filled(1, 1), "png");
    // A PNG has 8 signature bytes, then the header chunk's length at 8, its type at 12, the width
    // at 16 and the height at 20, both with the high byte first. 60000 is 0xEA60, so i = 2 stores
    // 0xEA and i = 3 stores 0x60.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char((width >> (24 - 8 * i)) & 0xff);
        png[20 + i] = char((height >> (24 - 8 * i)) & 0xff);
    }
    // The header's CRC-32 over "IHDR" and its 13 bytes, so that only the size lies.
    quint32 crc = 0xffffffffu;
    // The sum covers bytes 12 to 28, the type and the data but not the length before them.
    for (int at = 12; at < 29; ++at) {
        crc ^= static_cast<quint8>(png[at]);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied just when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

// The reader is given no file name, so the format comes from the bytes themselves. The data is set
// before the buffer is opened, as QBuffer ignores setData on an open one.
QString FormatOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QImageReader(&buffer).format());
}

} // namespace

class TestPictureDecoder : public QObject {
    Q_OBJECT

private slots:
    // A row that must be refused carries QSize(), which is invalid; decode() takes that as the
    // sign that no image may come back.
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("error");
        QTest::newRow("png") << Encoded(Filled(30, 20), "png") << QSize(30, 20) << "";
        QTest::newRow("jpeg") << Encoded(Filled(30, 20), "jpeg") << QSize(30, 20) << "";
        QTest::newRow("1920 square")
            << Encoded(Filled(1920, 1920), "png") << QSize(1920, 1920) << "";
        // Each of these two rows breaks the limit on one side only, so a check that forgot either
        // side would fail here.
        QTest::newRow("one pixel too wide")
            << Encoded(Filled(1921, 2), "png") << QSize() << "картинка больше 1920×1920 точек";
        QTest::newRow("one pixel too high")
            << Encoded(Filled(2, 1921), "jpeg") << QSize() << "картинка больше 1920×1920 точек";
        QTest::newRow("header claiming a huge size")
            << PngClaiming(60000, 60000) << QSize() << "картинка больше 1920×1920 точек";
        // These bytes are no picture either, so the expected text also pins the order: the byte
        // count is checked before the content.
        QTest::newRow("over 4 MiB")
            << QByteArray(kPictureByteLimit + 1, 'x') << QSize() << "картинка больше 4 МиБ";
        QTest::newRow("not a picture") << QByteArray("hello") << QSize() << "картинка не читается";
        QTest::newRow("empty") << QByteArray() << QSize() << "картинка не читается";
        // The signature and header chunk take 33 bytes, so 60 leave a readable size of 300 by 300,
        // and the failure has to come from the pixel data.
        QTest::newRow("png cut short")
            << Encoded(Filled(300, 300), "png").left(60) << QSize() << "картинка не читается";
    }

    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QString, error);
        const DecodedPicture picture = DecodePicture(bytes);
        QCOMPARE(picture.error, error);
        QCOMPARE(picture.image.isNull(), !size.isValid());
        if (size.isValid())
            QCOMPARE(picture.image.size(), size);
    }

    void fit_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("format");
        QTest::newRow("within limits kept byte for byte")
            << Encoded(Filled(640, 480), "jpeg") << true << QSize(640, 480) << "jpeg";
        QTest::newRow("wide png scaled down, still png")
            << Encoded(Filled(3000, 1000), "png") << false << QSize(1920, 640) << "png";
        QTest::newRow("tall jpeg scaled down")
            << Encoded(Filled(1000, 4000), "jpeg") << false << QSize(480, 1920) << "jpeg";
        // The height would be 100 × 1920 / 2500 = 76.8; the fraction is dropped, not rounded,
        // hence 76.
        QTest::newRow("transparent png stays png")
            << Encoded(Filled(2500, 100, QImage::Format_ARGB32, 0x80ff0000), "png") << false
            << QSize(1920, 76) << "png";
        QTest::newRow("bmp as jpeg")
            << Encoded(Filled(2500, 100), "bmp") << false << QSize(1920, 76) << "jpeg";
    }

    // A chosen picture within the limits is kept as it is; a larger one is
    // scaled so that its longer side is 1920 and decodes within the limits.
    void fit() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        QFETCH(QSize, size);
        QFETCH(QString, format);
        const FittedPicture fitted = FitPicture(bytes);
        QCOMPARE(fitted.error, QString());
        QCOMPARE(fitted.reencoded, !kept);
        if (kept)
            QCOMPARE(fitted.bytes, bytes);
        QVERIFY(fitted.bytes.size() <= kPictureByteLimit);
        // The result goes back through DecodePicture, so whatever fitting produces must also be
        // accepted when it is later shown.
        const DecodedPicture decoded = DecodePicture(fitted.bytes);
        QCOMPARE(decoded.error, QString());
        QCOMPARE(decoded.image.size(), size);
        QCOMPARE(FormatOf(fitted.bytes), format);
    }

    void fitRefuses_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The second row differs from its like in decode_data(): fitting accepts sides over 1920
        // in order to scale them, so it needs a bound of its own and a separate message.
        QTest::newRow("not a picture") << QByteArray("plain text") << "картинка не читается";
        QTest::newRow("header claiming 3.6 gigapixels")
            << PngClaiming(60000, 60000) << "картинка слишком большая";
    }

    void fitRefuses() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const FittedPicture fitted = FitPicture(bytes);
        QCOMPARE(fitted.error, error);
        QVERIFY(fitted.bytes.isEmpty());
    }

    void drawnInItsColours_data() { test::ColourPictureRows(); }

    // Whatever a file's form, a view takes the picture in one colour format
    // and draws it in its colours: at its size, scaled down for the game and
    // into the rooms of the console and the editor's preview.
    void drawnInItsColours() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, decodedAs);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance);
        const QImage decoded = DecodePicture(bytes).image;
        // Pins the format the decoder yields for the row, so that the conversion below really
        // starts from that format.
        QCOMPARE(decoded.format(), QImage::Format(decodedAs));

        const QImage image = PictureInColour(decoded);
        QCOMPARE(image.format(), decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
        QCOMPARE(image.size(), decoded.size());
        QCOMPARE(test::CentreMismatch(image, colour, tolerance), QString());
        // The second argument bounds the size: 20 shrinks the picture to 20 by 15, while 40
        // further down leaves it as it was.
        const QImage smaller = PictureInColour(decoded, 20);
        QCOMPARE(smaller.size(), QSize(20, 15));
        QCOMPARE(test::CentreMismatch(smaller, colour, tolerance), QString());
        QCOMPARE(PictureInColour(decoded, 40).size(), decoded.size());

        // Unlike that bound, a room also enlarges. A 40 by 30 picture becomes 160 by 120, 40 by
        // 30, 125 by 94 and 12 by 9 in turn, keeping its proportions.
        for (const QSize room : {QSize(160, 160), QSize(40, 30), QSize(126, 94), QSize(12, 12)}) {
            const QPixmap pixmap = PicturePixmap(decoded, room);
            QCOMPARE(pixmap.size(), decoded.size().scaled(room, Qt::KeepAspectRatio));
            QCOMPARE(test::CentreMismatch(pixmap.toImage(), colour, tolerance), QString());
        }
    }

    void fitFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.jpg");
        const QByteArray jpeg = Encoded(Filled(64, 48), "jpeg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
        // Closing flushes the buffered bytes, without which the path could still read as empty or
        // short.
        file.close();
        QCOMPARE(FitPictureFile(path).bytes, jpeg);
        // Only the start is compared, as the reason after the colon may differ between systems. A
        // folder must fail in the same way as a missing file.
        QVERIFY(FitPictureFile(dir.filePath("missing.png"))
                    .error.startsWith("файл картинки не читается: "));
        QVERIFY(FitPictureFile(dir.path()).error.startsWith("файл картинки не читается: "));
    }
};

// A QGuiApplication, for PicturePixmap.
QTEST_MAIN(TestPictureDecoder)
#include "tst_picturedecoder.moc"
