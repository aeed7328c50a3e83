// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cellpicture.h"
#include "cuefiles.h"
#include "filebytes.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using trimarka::DecodeCellPicture;
using trimarka::EPictureError;
using trimarka::LoadCellPicture;
using namespace trimarka::test;

namespace {

// Checks that bitmap bytes become an image whose background is clear, and that unusable input ends
// in EPictureError with a fixed message. Small BMPs are built in memory from a pixel function,
// then handed whole, altered or cut short to DecodeCellPicture(). The loading tests go through
// LoadCellPicture() with files in a temporary folder. Some of them make that folder the current
// one, so the starting folder is remembered first and restored after each test.
constexpr QRgb kKey = 0xffff00ff; // magenta, the usual transparent colour
constexpr QRgb kInk = 0xff0000c0;

// Ink on the left half, the key colour on the right half and in the bottom row.
QRgb HalfInk(int x, int y, int width, int height) {
    // For 8 x 6 this inks x 0 to 3 and y 0 to 4, 20 pixels. The bottom row must stay in the key
    // colour, because its left pixel is what selects the colour to clear.
    return x < width / 2 && y < height - 1 ? kInk : kKey;
}

QByteArray CellBmp(int width = 8, int height = 6, bool topDown = false) {
    return Bmp24(
        width, height, [=](int x, int y) { return HalfInk(x, y, width, height); }, topDown);
}

// A 24-bit BMP with the 12-byte header of the oldest variant of the format.
QByteArray CoreHeaderBmp() {
    // Bytes run blue, green, red, and each row of 6 bytes is padded to 8, a multiple of four. Each
    // row has one magenta pixel and one dark red one, hence the two opaque pixels expected below.
    const QByteArray pixels = QByteArray::fromHex("ff00ff0000c0"
                                                  "0000" // bottom row
                                                  "0000c0ff00ff"
                                                  "0000"); // top row
    // The file header takes 14 bytes, so the pixels start at 26 and the file has 42 bytes. Width
    // and height are 16-bit in this header, unlike in the 40-byte one.
    return "BM" + Le32(14 + 12 + pixels.size()) + Le32(0) + Le32(14 + 12) + Le32(12) + Le16(2) +
           Le16(2) + Le16(1) + Le16(24) + pixels;
}

// Turns the outcome into text, so one QCOMPARE covers both a wrong message and no exception. Other
// exception types are not caught and fail the test.
QString PictureErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const EPictureError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(no error)");
}

} // namespace

class TestCellPicture : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Set once before the tests; cleanup() needs it because setCurrent() changes the folder for
    // the whole process.
    QString m_startFolder;

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return PutFile(m_folder.filePath(name), bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_startFolder = QDir::currentPath();
    }
    void cleanup() { QDir::setCurrent(m_startFolder); }

    void decodesBitmaps_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("opaquePixels");
        QTest::newRow("bottom-up") << CellBmp(8, 6) << QSize(8, 6) << 4 * 5;
        QTest::newRow("top-down") << CellBmp(8, 6, true) << QSize(8, 6) << 4 * 5;
        // An odd width rounds down: 113 / 2 gives 56 inked columns, and 112 of the 113 rows have
        // ink.
        QTest::newRow("a cell's size") << CellBmp(113, 113) << QSize(113, 113) << 56 * 112;
        // Pairs with the refused 1025 columns further down, so together they fix the limit
        // exactly.
        QTest::newRow("the widest accepted") << CellBmp(1024, 2) << QSize(1024, 2) << 512;
        QTest::newRow("wider than a cell, kept whole")
            << CellBmp(400, 40) << QSize(400, 40) << 200 * 39;
        QTest::newRow("12-byte header") << CoreHeaderBmp() << QSize(2, 2) << 2;
        // A file from another writer, so the decoder is not tested only against the helper's own
        // layout. With a single colour the corner matches every pixel and nothing stays opaque.
        QImage written(5, 3, QImage::Format_RGB32);
        written.fill(kKey);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        written.save(&buffer, "BMP");
        QTest::newRow("written by Qt, all key colour") << bytes << QSize(5, 3) << 0;
    }

    // Every pixel of the bottom-left pixel's colour, and only those, is clear.
    void decodesBitmaps() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(int, opaquePixels);
        const QImage image = DecodeCellPicture(bytes);
        QCOMPARE(image.size(), size);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // The mask drops the alpha byte, so colours compare whether clear or not. Cleared
                // pixels must therefore keep their magenta: had they turned black, this line would
                // expect alpha 255 and fail.
                QCOMPARE(qAlpha(pixel), (pixel & RGB_MASK) == (kKey & RGB_MASK) ? 0 : 255);
                opaque += qAlpha(pixel) == 255;
            }
        }
        QCOMPARE(opaque, opaquePixels);
    }

    // The visual bottom-left pixel decides, however the rows are stored.
    void keyIsTheBottomLeftPixel_data() {
        QTest::addColumn<bool>("topDown");
        QTest::newRow("bottom-up") << false;
        QTest::newRow("top-down") << true;
    }

    void keyIsTheBottomLeftPixel() {
        QFETCH(bool, topDown);
        // Only the corner at x 0, y 3 is green. A decoder that took the first stored pixel of a
        // top-down file would use the ink at the top left instead and clear nearly everything.
        const auto greenCorner = [](int x, int y) { return x == 0 && y == 3 ? 0xff00ff00 : kInk; };
        const QImage image = DecodeCellPicture(Bmp24(4, 4, greenCorner, topDown));
        QCOMPARE(qAlpha(image.pixel(0, 3)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        // Compares the full value, so swapped red and blue would show here.
        QCOMPARE(image.pixel(3, 0), kInk);
    }

    void refusesWhatIsNotABitmap_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = CellBmp(8, 6);
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("one byte") << QByteArray("B");
        QTest::newRow("signature only") << QByteArray("BM");
        QTest::newRow("file header only") << good.left(14);
        // 30 bytes end inside the 40-byte header that follows the 14-byte file header.
        QTest::newRow("header cut short") << good.left(30);
        QTest::newRow("pixels cut short") << good.left(good.size() - 1);
        QTest::newRow("PNG") << PngBytes();
        QTest::newRow("lower-case signature") << QByteArray("bm" + good.mid(2));
        QTest::newRow("OS/2 array signature") << QByteArray("BA" + good.mid(2));
        // Offset 14 holds the header's own size. The change is made on a copy, since replace()
        // works in place and good is used again below.
        QTest::newRow("unknown header size") << QByteArray(good).replace(14, 4, Le32(20));
        // The file stays small while its header claims 10 billion pixels, so the claim has to be
        // refused before memory is set aside for it.
        QTest::newRow("claims 100000 x 100000") << WithHeaderSize(good, 100000, 100000);
        QTest::newRow("1025 columns, over the cap") << CellBmp(1025, 2);
        // A negative height marks rows stored from the top, so the limit must apply to its
        // absolute value.
        QTest::newRow("claims 100000 rows top-down") << WithHeaderSize(good, 8, -100000);
        QTest::newRow("zero width") << WithHeaderSize(good, 0, 6);
        QTest::newRow("negative width") << WithHeaderSize(good, -8, 6);
        QTest::newRow("zero height") << WithHeaderSize(good, 8, 0);
        // This value has no positive counterpart in 32 bits, so negating it as an int would
        // overflow.
        QTest::newRow("most negative height") << WithHeaderSize(good, 8, INT32_MIN);
        QByteArray badDepth = good;
        // Offset 28 is the bits-per-pixel field: 14 bytes of file header plus 14 into the next
        // one.
        qToLittleEndian<quint16>(7, badDepth.data() + 28);
        QTest::newRow("7 bits a pixel") << badDepth;
    }

    void refusesWhatIsNotABitmap() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(PictureErrorOf([&] { DecodeCellPicture(bytes); }),
                 QStringLiteral("Bitmap image is not valid"));
    }

    // Pixel data that stops early must neither crash nor read past the bytes.
    void survivesTruncatedPixels() {
        const QByteArray good = CellBmp(40, 30);
        // The full file has 54 + 30 * 120 = 3654 bytes. The first cut leaves no pixel data, and
        // steps of 97 do not divide the 120-byte rows, so the later cuts fall at varying places
        // within a row.
        for (qsizetype size = 54; size < good.size(); size += 97) {
            try {
                const QImage image = DecodeCellPicture(good.left(size));
                // Either outcome is accepted, an image of the full size or the usual refusal; an
                // image of a reduced size is not.
                QCOMPARE(image.size(), QSize(40, 30));
            } catch (const EPictureError& error) {
                QCOMPARE(QString::fromUtf8(error.what()),
                         QStringLiteral("Bitmap image is not valid"));
            }
        }
    }

    void loadsByBareNameFromTheCurrentFolder() {
        WriteFile("cross.bmp", CellBmp());
        QVERIFY(QDir::setCurrent(m_folder.path()));
        QCOMPARE(LoadCellPicture("cross.bmp").size(), QSize(8, 6));
    }

    void namesTheFileItCannotOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("systemText");
        // The folder must exist before its row runs, and the table is built ahead of the rows. Its
        // name ends like a picture's, so only opening it reveals the problem.
        QDir(m_folder.path()).mkdir("folder.bmp");
        QTest::newRow("missing") << "empty.bmp"
                                 << "No such file or directory";
        QTest::newRow("missing, Cyrillic name") << "пусто.bmp"
                                                << "No such file or directory";
        QTest::newRow("in a missing folder") << "нет/zero.bmp"
                                             << "No such file or directory";
        QTest::newRow("a folder") << "folder.bmp"
                                  << "Is a directory";
    }

    // The message gives the full path the bare name stands for.
    void namesTheFileItCannotOpen() {
        QFETCH(QString, name);
        QFETCH(QString, systemText);
        QVERIFY(QDir::setCurrent(m_folder.path()));
        const QString fullPath = QDir(m_folder.path()).absoluteFilePath(name);
        // Both values are filled in by one arg() call, so a percent sequence in the path would not
        // be taken for a placeholder.
        QCOMPARE(PictureErrorOf([&] { LoadCellPicture(name); }),
                 QStringLiteral("Cannot open file \"%1\". %2").arg(fullPath, systemText));
    }

    void loadRefusesAFileThatIsNotABitmap() {
        // The name says BMP but the bytes are PNG: the content decides.
        const QString path = WriteFile("zero.bmp", PngBytes());
        QCOMPARE(PictureErrorOf([&] { LoadCellPicture(path); }),
                 QStringLiteral("Bitmap image is not valid"));
        // An empty file opens without trouble, so the message must be the decoder's and not the
        // one about opening.
        const QString empty = WriteFile("nothing.bmp", {});
        QCOMPARE(PictureErrorOf([&] { LoadCellPicture(empty); }),
                 QStringLiteral("Bitmap image is not valid"));
    }
};

QTEST_GUILESS_MAIN(TestCellPicture)
#include "tst_cellpicture.moc"
