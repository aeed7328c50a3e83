// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QString>

#include <stdexcept>
#include <string>

namespace trimarka {

// A cell picture that could not be loaded; what() is the text to show.
class EPictureError : public std::runtime_error {
public:
    explicit EPictureError(const std::string& text) : std::runtime_error(text) {}
};

// Loads a BMP file as one image whose pixels of the bottom-left pixel's colour
// are fully transparent. Throws EPictureError with
//   "Cannot open file "<absolute path>". <system text>" when it cannot be read,
//   "Bitmap image is not valid" when it is not a BMP this loader accepts.
QImage LoadCellPicture(const QString& path);

// The same for bytes already read; throws only "Bitmap image is not valid".
QImage DecodeCellPicture(QByteArrayView bytes);

// The cell pictures read so far: each path is read and decoded once, on its
// first Load, until Forget. A picture that cannot be loaded is not kept: each
// Load of it tries again and throws as LoadCellPicture.
class CellPictures {
public:
    QImage Load(const QString& path);
    void Forget() { m_loaded.clear(); }

private:
    QHash<QString, QImage> m_loaded;
};

} // namespace trimarka
