// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A question's picture (RichSlot::picture in richquiz.h) decoded within the
// question file's limits, the one way every view draws it, and a picture file
// fitted to the limits. Needs Qt Gui.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace trimarka {

struct DecodedPicture {
    QImage image; // null when refused
    // Why it was refused, a Russian phrase for a message or status line:
    // «картинка больше 4 МиБ», «картинка больше 1920×1920 точек» (the limits
    // of richquiz.h), «картинка не читается»; empty when decoded.
    QString error;
};

// Decodes a picture kept in a quiz. Its size is read from its header before
// any pixel is decoded; a picture over 4 MiB or 1920×1920 pixels is refused
// without decoding, and no decoding allocates more than 1920×1920 pixels.
// The first frame of an animation; turned as its EXIF orientation says.
DecodedPicture DecodePicture(const QByteArray& bytes);

// A decoded picture as every view takes it (the game's board, the console,
// the editor's preview, the answer key): in one colour format, RGB32, or
// ARGB32_Premultiplied when it has alpha, whatever the file's (a 1-bit or
// 8-bit palette, grey, 16 bits a channel), so that no view takes a palette of
// one colour for a monochrome bitmap. Scaled down smoothly, aspect kept, so
// that its longer side is longestSide when it is longer and longestSide is
// above 0. A null image stays null.
QImage PictureInColour(const QImage& decoded, int longestSide = 0);

// The picture (through PictureInColour) scaled smoothly to the largest size
// room holds with its aspect kept, as a colour pixmap: what the game's board,
// the console and the editor's preview draw. Needs a QGuiApplication.
QPixmap PicturePixmap(const QImage& picture, QSize room);

// The picture's size in pixels as its header gives it, without decoding;
// invalid when it cannot be read.
QSize PictureSize(const QByteArray& bytes);

struct FittedPicture {
    QByteArray bytes;       // what the slot keeps; empty when refused
    bool reencoded = false; // scaled down and encoded anew
    // As DecodedPicture's, or «картинка слишком большая».
    QString error;
};

// A picture file's bytes as a slot keeps them (the editor's «Картинка…» and
// the import). Within the limits (4 MiB, 1920×1920, readable by DecodePicture):
// the same bytes. Larger: scaled down so that its longer side is 1920 pixels,
// aspect kept, and encoded anew: PNG when it has transparency or was PNG and
// stays within 4 MiB, else JPEG. Refused: a file Qt cannot read, or one over
// 100 million pixels.
FittedPicture FitPicture(const QByteArray& bytes);

// FitPicture of the file at path, read bounded (64 MiB). A file that cannot be
// read gives «файл картинки не читается: WHY», a larger one «файл картинки
// больше 64 МиБ».
FittedPicture FitPictureFile(const QString& path);

} // namespace trimarka
