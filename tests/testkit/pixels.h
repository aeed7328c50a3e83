// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdlib>

// How many pixels of the image's area pass test(QColor).
template <class Test> int CountPixels(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// How many pixels of the image's area are close to the colour: each channel
// within 40 of it, as antialiased text and shaded faces are.
inline int CountNearColour(const QImage& image, const QRect& area, const QColor& colour) {
    return CountPixels(image, area, [&colour](const QColor& pixel) {
        return std::abs(pixel.red() - colour.red()) < 40 &&
               std::abs(pixel.green() - colour.green()) < 40 &&
               std::abs(pixel.blue() - colour.blue()) < 40;
    });
}

// Where two pictures differ as the screen shows them, empty when they do
// not: sizes, then the first pixel that differs. Both are taken with their
// colours premultiplied by alpha, as they are drawn; the alpha must be equal,
// an opaque pixel's colour exact, and a translucent pixel's colour within one
// unit a channel, since converting between straight and premultiplied alpha
// rounds, and processors round differently (a pixmap's image converted back
// to straight alpha may differ by one unit from the file it was read from).
inline QString DrawnDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2 against %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = e.pixel(x, y);
            const int slack = qAlpha(q) == 255 ? 0 : 1;
            if (qAlpha(p) != qAlpha(q) || std::abs(qRed(p) - qRed(q)) > slack ||
                std::abs(qGreen(p) - qGreen(q)) > slack || std::abs(qBlue(p) - qBlue(q)) > slack)
                return QStringLiteral("pixel (%1, %2): premultiplied %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(p, 8, 16, QLatin1Char('0'))
                    .arg(q, 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}
