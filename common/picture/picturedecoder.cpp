// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturedecoder.h"

#include "richquiz.h"
#include "wholefile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>

namespace trimarka {

namespace {

// Checked against the header's size before FitPicture decodes at full size.
constexpr qint64 kFitPixelLimit = 100'000'000;

QString Unreadable() {
    return QStringLiteral("картинка не читается");
}

bool WithinPixels(QSize size) {
    // Each side is tested, not the product. An invalid size has sides of -1 and passes, so callers
    // test isValid separately.
    return size.width() <= kPicturePixelLimit && size.height() <= kPicturePixelLimit;
}

// Megabytes a decoder may allocate for pixels.
int AllocationFor(QSize size) {
    // Counts 8 bytes a pixel: 1920×1920 is 28.125 MiB, cut to 28, plus 1 gives 29. The added one
    // also keeps a tiny picture from giving 0, which Qt takes as no limit. The product is made in
    // 64 bits, as 100 million pixels times 8 would overflow an int.
    return static_cast<int>(qint64(size.width()) * size.height() * 8 / (1024 * 1024)) + 1;
}

QByteArray Encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // Empty bytes stand for a failed encoding, so callers test for them before the size.
    return writer.write(image) ? bytes : QByteArray();
}

// A reader of bytes in memory, turning the picture as its EXIF says.
class MemoryReader {
public:
    explicit MemoryReader(const QByteArray& bytes) {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setAutoTransform(true);
    }
    QImageReader* operator->() { return &m_reader; }

private:
    // Declared before the reader, so it is destroyed after it; the reader keeps a pointer to this
    // buffer.
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

QSize PictureSize(const QByteArray& bytes) {
    return MemoryReader(bytes)->size();
}

DecodedPicture DecodePicture(const QByteArray& bytes) {
    if (bytes.size() > kPictureByteLimit)
        return {{}, QStringLiteral("картинка больше %1").arg(MebibytesText(kPictureByteLimit))};
    MemoryReader reader(bytes);
    const QSize size = reader->size();
    if (size.isValid() && !WithinPixels(size))
        return {{}, QStringLiteral("картинка больше %1×%1 точек").arg(kPicturePixelLimit)};
    // A header that gives no size is decoded only as far as the limit allows.
    reader->setAllocationLimit(AllocationFor({kPicturePixelLimit, kPicturePixelLimit}));
    QImage image = reader->read();
    if (image.isNull())
        return {{}, Unreadable()};
    // Needed for a picture whose header gave no size and so passed the first test.
    if (!WithinPixels(image.size()))
        return {{}, QStringLiteral("картинка больше %1×%1 точек").arg(kPicturePixelLimit)};
    return {image, {}};
}

QImage PictureInColour(const QImage& decoded, int longestSide) {
    const QImage image = decoded.convertToFormat(
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (longestSide <= 0 || std::max(image.width(), image.height()) <= longestSide)
        return image;
    return image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap PicturePixmap(const QImage& picture, QSize room) {
    const QImage image = PictureInColour(picture);
    // The size is worked out first, 1920×1080 in a room of 640×640 giving 640×360, so the scaling
    // itself need not keep the aspect again.
    return QPixmap::fromImage(image.scaled(image.size().scaled(room, Qt::KeepAspectRatio),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                              Qt::ColorOnly);
}

FittedPicture FitPicture(const QByteArray& bytes) {
    // The decoding here is just a test; a picture that passes keeps its very bytes and is not
    // encoded again.
    if (DecodePicture(bytes).error.isEmpty())
        return {bytes, false, {}};
    MemoryReader reader(bytes);
    const QByteArray format = reader->format();
    const QSize size = reader->size();
    if (!size.isValid())
        return {{}, false, Unreadable()};
    if (qint64(size.width()) * size.height() > kFitPixelLimit)
        return {{}, false, QStringLiteral("картинка слишком большая")};
    // A picture refused for its bytes alone keeps its size and is just encoded anew; 3840×2160
    // becomes 1920×1080.
    QSize scaled = size;
    if (!WithinPixels(scaled))
        scaled = size.scaled(kPicturePixelLimit, kPicturePixelLimit, Qt::KeepAspectRatio);
    reader->setScaledSize(scaled);
    // Taken from the full size, not the scaled one, because a decoder may unpack the whole picture
    // before scaling it.
    reader->setAllocationLimit(AllocationFor(size));
    const QImage image = reader->read();
    if (image.isNull())
        return {{}, false, Unreadable()};

    // A PNG over the byte limit falls through to JPEG, where its transparency is lost.
    if (image.hasAlphaChannel() || format == "png") {
        const QByteArray png = Encode(image, "png", -1);
        if (!png.isEmpty() && png.size() <= kPictureByteLimit)
            return {png, true, {}};
    }
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < opaque.height(); ++y) {
            // Transparent parts on white, as a page shows them.
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(opaque.scanLine(y));
            for (int x = 0; x < opaque.width(); ++x) {
                const QRgb p = from[x];
                const int a = qAlpha(p);
                // Premultiplied colours already hold colour times alpha, so white adds 255 - a to
                // each. Black at alpha 128 gives 0 + 127 = 127, a clear pixel gives 255 and an
                // opaque one stays as it is. No channel exceeds its alpha, so the sum stays within
                // 255.
                to[x] = qRgb(qRed(p) + 255 - a, qGreen(p) + 255 - a, qBlue(p) + 255 - a);
            }
        }
    }
    // Tries 90, 70 and 50 and keeps the first that fits, the best of the three; if none does, the
    // picture is refused.
    for (int quality = 90; quality >= 50; quality -= 20) {
        const QByteArray jpeg = Encode(opaque, "jpeg", quality);
        if (!jpeg.isEmpty() && jpeg.size() <= kPictureByteLimit)
            return {jpeg, true, {}};
    }
    return {{}, false, QStringLiteral("картинка слишком большая")};
}

FittedPicture FitPictureFile(const QString& path) {
    const BoundedRead read = ReadBoundedFile(path, kRichFileLimit);
    if (read.error != 0)
        return {{},
                false,
                QStringLiteral("файл картинки не читается: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(read.error)))};
    // The read may return more than the limit, which marks a file too large; this must come before
    // FitPicture, which would take cut bytes for a whole picture.
    if (read.bytes.size() > kRichFileLimit)
        return {{},
                false,
                QStringLiteral("файл картинки больше %1").arg(MebibytesText(kRichFileLimit))};
    return FitPicture(read.bytes);
}

} // namespace trimarka
