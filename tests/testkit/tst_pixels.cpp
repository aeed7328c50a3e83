// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixels.h"

#include <QTest>

#include <cmath>

namespace {

// A 3×2 picture in straight alpha, as read from a file, opaque grey but for
// the one pixel given.
QImage WithPixel(QRgb pixel) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xff808080);
    image.setPixel(1, 1, pixel);
    return image;
}

// A picture's straight colour after premultiplying it and back, each
// division by alpha rounded down or up as a processor's conversion may.
QImage RoundTrip(const QImage& straight, bool roundUp) {
    QImage back = straight;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            const QRgb pixel = qPremultiply(straight.pixel(x, y));
            const int alpha = qAlpha(pixel);
            if (alpha == 0 || alpha == 255)
                continue;
            const auto channel = [&](int premultiplied) {
                const double exact = premultiplied * 255.0 / alpha;
                return std::min(255, int(roundUp ? std::ceil(exact) : std::floor(exact)));
            };
            back.setPixel(
                x, y,
                qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), alpha));
        }
    }
    return back;
}

} // namespace

// DrawnDifference, the comparison of pictures that holds on every processor.
class PixelsTest : public QObject {
    Q_OBJECT

private slots:
    void samePictureAsDrawn_data() {
        QTest::addColumn<QRgb>("expected");
        QTest::addColumn<QRgb>("actual");
        QTest::addColumn<bool>("same");
        // The help icon's pixel, whose blue is 127.5 premultiplied back.
        QTest::newRow("alpha 6, rounded the other way") << 0x06002a80u << 0x06002a7fu << true;
        QTest::newRow("alpha 128, one unit") << 0x80204080u << 0x80204081u << true;
        QTest::newRow("alpha 128, two units") << 0x80204080u << 0x80204084u << false;
        QTest::newRow("opaque, one unit") << 0xff204080u << 0xff204081u << false;
        QTest::newRow("alpha one unit apart") << 0x80204080u << 0x81204080u << false;
        QTest::newRow("clear, colours unseen") << 0x00ff0000u << 0x0000ff00u << true;
    }

    void samePictureAsDrawn() {
        QFETCH(QRgb, expected);
        QFETCH(QRgb, actual);
        QFETCH(bool, same);
        const QString difference = DrawnDifference(WithPixel(actual), WithPixel(expected));
        QCOMPARE(difference.isEmpty(), same);
        if (!same)
            QVERIFY2(difference.startsWith(QStringLiteral("pixel (1, 1)")), qPrintable(difference));
    }

    // Every straight colour at every alpha, premultiplied and back with
    // either rounding, is the same picture as drawn; converted exactly it is
    // not always equal pixel for pixel.
    void roundTripsOfEveryRoundingPass() {
        QImage every(256, 254, QImage::Format_ARGB32);
        for (int alpha = 1; alpha < 255; ++alpha)
            for (int value = 0; value < 256; ++value)
                every.setPixel(value, alpha - 1, qRgba(value, 255 - value, value / 2, alpha));
        for (bool roundUp : {false, true}) {
            const QImage back = RoundTrip(every, roundUp);
            QVERIFY(back != every);
            QCOMPARE(DrawnDifference(back, every), QString());
        }
    }

    void sizesDiffer() {
        QImage wider(4, 2, QImage::Format_ARGB32);
        wider.fill(0xff808080);
        QCOMPARE(DrawnDifference(wider, WithPixel(0xff808080)),
                 QStringLiteral("size 4×2 against 3×2"));
    }
};

QTEST_GUILESS_MAIN(PixelsTest)
#include "tst_pixels.moc"
