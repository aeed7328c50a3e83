// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cellpicture.h"

#include "wholefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <cstring>

namespace trimarka {

namespace {

// Far above any cell, far below an allocation that could hurt.
constexpr qint64 kMaxSide = 1024;
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

constexpr int kFileHeaderBytes = 14;
constexpr int kCoreHeaderBytes = 12;
constexpr int kInfoHeaderBytes = 40;
constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;

[[noreturn]] void ThrowInvalid() {
    throw EPictureError("Bitmap image is not valid");
}

template <class T> T ReadLittle(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

// The size the header declares, before any pixel is decoded; an uncompressed
// picture must also hold all the pixels it declares, as a cut-short file does
// not.
void CheckDeclaredSize(QByteArrayView bytes) {
    if (bytes.size() < kFileHeaderBytes + 4)
        ThrowInvalid();
    const quint32 headerBytes = ReadLittle<quint32>(bytes, kFileHeaderBytes);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = kUncompressed;
    if (headerBytes == kCoreHeaderBytes) {
        if (bytes.size() < kFileHeaderBytes + kCoreHeaderBytes)
            ThrowInvalid();
        width = ReadLittle<quint16>(bytes, kFileHeaderBytes + 4);
        height = ReadLittle<quint16>(bytes, kFileHeaderBytes + 6);
        bitsPerPixel = ReadLittle<quint16>(bytes, kFileHeaderBytes + 10);
    } else if (headerBytes >= kInfoHeaderBytes) {
        if (bytes.size() < kFileHeaderBytes + kInfoHeaderBytes)
            ThrowInvalid();
        width = ReadLittle<qint32>(bytes, kFileHeaderBytes + 4);
        height = ReadLittle<qint32>(bytes, kFileHeaderBytes + 8);
        if (height < 0)
            height = -height;
        bitsPerPixel = ReadLittle<quint16>(bytes, kFileHeaderBytes + 14);
        compression = ReadLittle<quint32>(bytes, kFileHeaderBytes + 16);
    } else {
        ThrowInvalid();
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        ThrowInvalid();
    if (compression == kUncompressed || compression == kBitFields) {
        const qint64 pixelsAt = ReadLittle<quint32>(bytes, 10);
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (bytes.size() < pixelsAt + rowBytes * height)
            ThrowInvalid();
    }
}

[[noreturn]] void ThrowCannotOpen(const QString& path, int error) {
    const QString text =
        QStringLiteral("Cannot open file \"%1\". %2")
            .arg(QFileInfo(path).absoluteFilePath(), QString::fromLocal8Bit(std::strerror(error)));
    throw EPictureError(text.toStdString());
}

// Up to kMaxFileBytes + 1 bytes of the file, so that an oversized file shows.
QByteArray ReadPictureFile(const QString& path) {
    const BoundedRead read = ReadBoundedFile(path, kMaxFileBytes);
    // Anything but a regular file reads as no bitmap at all.
    if (read.error == ENODEV)
        return {};
    if (read.error != 0)
        ThrowCannotOpen(path, read.error);
    return read.bytes;
}

} // namespace

QImage DecodeCellPicture(QByteArrayView bytes) {
    if (bytes.size() > kMaxFileBytes || !bytes.startsWith("BM"))
        ThrowInvalid();
    CheckDeclaredSize(bytes);

    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // Qt's own BMP reader only: with detection on, every image plugin would be
    // loaded and asked first.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        ThrowInvalid();

    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & RGB_MASK) == transparent)
                line[x] = transparent;
        }
    }
    return image;
}

QImage LoadCellPicture(const QString& path) {
    return DecodeCellPicture(ReadPictureFile(path));
}

QImage CellPictures::Load(const QString& path) {
    if (const auto loaded = m_loaded.constFind(path); loaded != m_loaded.cend())
        return *loaded;
    const QImage picture = LoadCellPicture(path);
    m_loaded.insert(path, picture);
    return picture;
}

} // namespace trimarka
