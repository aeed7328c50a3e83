// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Sound and picture files made byte by byte, so that a test can say exactly
// what a header claims, true or not.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <functional>

namespace trimarka::test {

inline QByteArray Le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray Le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A RIFF WAVE file of 16-bit PCM whose header says what the arguments say,
// whatever the samples that follow.
inline QByteArray WaveBytes(quint32 rate, quint16 channels, const QByteArray& samples,
                            quint32 declaredDataBytes) {
    const quint16 blockAlign = static_cast<quint16>(channels * 2);
    QByteArray body = "WAVEfmt " + Le32(16) + Le16(1) + Le16(channels) + Le32(rate) +
                      Le32(rate * blockAlign) + Le16(blockAlign) + Le16(16) + "data" +
                      Le32(declaredDataBytes) + samples;
    return "RIFF" + Le32(static_cast<quint32>(body.size())) + body;
}

inline QByteArray WaveBytes(quint32 rate, quint16 channels, const QByteArray& samples) {
    return WaveBytes(rate, channels, samples, static_cast<quint32>(samples.size()));
}

// A 24-bit BMP with a 40-byte header, written row by row as the format stores
// it: from the bottom row up, or from the top down when topDown is set.
inline QByteArray Bmp24(int width, int height, const std::function<QRgb(int x, int y)>& pixel,
                        bool topDown = false) {
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray pixels;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb rgb = pixel(x, y);
            line[3 * x] = static_cast<char>(qBlue(rgb));
            line[3 * x + 1] = static_cast<char>(qGreen(rgb));
            line[3 * x + 2] = static_cast<char>(qRed(rgb));
        }
        pixels += line;
    }
    const QByteArray info = Le32(40) + Le32(static_cast<quint32>(width)) +
                            Le32(static_cast<quint32>(topDown ? -height : height)) + Le16(1) +
                            Le16(24) + Le32(0) + Le32(static_cast<quint32>(pixels.size())) +
                            Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    return "BM" + Le32(static_cast<quint32>(14 + info.size() + pixels.size())) + Le32(0) +
           Le32(14 + 40) + info + pixels;
}

// The same picture with other dimensions claimed in its header.
inline QByteArray WithHeaderSize(QByteArray bmp, qint32 width, qint32 height) {
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

// A PNG of one colour, red 8×8 unless told.
inline QByteArray PngBytes(int width = 8, int height = 8, QRgb colour = qRgb(255, 0, 0)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace trimarka::test
