// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures of one colour in the forms files come in, each written by Qt as a
// file would be: a 1-bit palette PNG (a plain map as drawing programs store
// one), an 8-bit palette PNG, a grey JPEG, a PNG of 16 bits a channel and a
// PNG with alpha, opaque at its centre. For checking that a view draws a
// question's picture in its colours.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTest>

#include <cstdlib>

namespace trimarka::test {

inline QByteArray Written(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, format == QByteArrayView("JPEG") ? 90 : -1))
        qFatal("cannot write a %s", format);
    return bytes;
}

// The columns "bytes" (the file), "decodedAs" (the QImage::Format Qt reads
// it in), "colour" (what its centre shows) and "tolerance" (each channel; a
// JPEG's colours are rounded), with a row for each form, pictures of size.
inline void ColourPictureRows(QSize size = QSize(40, 30)) {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("decodedAs");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    QImage mono(size, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 0, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    QTest::newRow("1-bit palette png")
        << Written(mono, "PNG") << int(QImage::Format_Mono) << QColor(255, 0, 255) << 1;

    QImage indexed(size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, i));
    table[200] = qRgb(255, 128, 0);
    indexed.setColorTable(table);
    indexed.fill(200);
    QTest::newRow("8-bit palette png")
        << Written(indexed, "PNG") << int(QImage::Format_Indexed8) << QColor(255, 128, 0) << 1;

    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(QColor(96, 96, 96));
    QTest::newRow("grey jpeg") << Written(grey, "JPEG") << int(QImage::Format_Grayscale8)
                               << QColor(96, 96, 96) << 4;

    QImage deep(size, QImage::Format_RGBX64);
    deep.fill(QColor::fromRgba64(0x3030, 0x9090, 0xD0D0));
    QTest::newRow("16-bit png") << Written(deep, "PNG") << int(QImage::Format_RGBX64)
                                << QColor(0x30, 0x90, 0xD0) << 1;

    QImage alpha(size, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    for (int y = size.height() / 4; y < size.height() * 3 / 4; ++y)
        for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x)
            alpha.setPixel(x, y, qRgba(20, 160, 80, 255));
    QTest::newRow("png with alpha")
        << Written(alpha, "PNG") << int(QImage::Format_ARGB32) << QColor(20, 160, 80) << 1;
}

// Empty when the pixel at image's centre is colour, each channel within
// tolerance; else what it is.
inline QString CentreMismatch(const QImage& image, const QColor& colour, int tolerance) {
    if (image.isNull())
        return QStringLiteral("no picture");
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    const bool near = std::abs(centre.red() - colour.red()) <= tolerance &&
                      std::abs(centre.green() - colour.green()) <= tolerance &&
                      std::abs(centre.blue() - colour.blue()) <= tolerance && centre.alpha() == 255;
    return near ? QString()
                : QStringLiteral("centre %1, not %2")
                      .arg(centre.name(QColor::HexArgb), colour.name(QColor::HexArgb));
}

} // namespace trimarka::test
