// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturepreview.h"

#include "picturedecoder.h"
#include "richquiz.h"

#include <QLabel>
#include <QLocale>

namespace trimarka {

namespace {

// A file's size as a teacher reads it: «850 КБ», «3,2 МБ».
QString SizeText(qint64 bytes) {
    // Sizes under 1024 × 1024 bytes round up to whole kilobytes, so a picture of one byte shows 1,
    // not 0, and 1048575 bytes show 1024.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 КБ").arg((bytes + 1023) / 1024);
    // The Russian locale writes the decimal comma whatever the system's settings are: 3355443
    // bytes come to about 3.2 and read «3,2».
    return QStringLiteral("%1 МБ").arg(
        QLocale(QLocale::Russian).toString(static_cast<double>(bytes) / (1024 * 1024), 'f', 1));
}

} // namespace

void ShowPicture(const QByteArray& picture, bool scaledDown, QLabel& preview, QLabel& line) {
    if (picture.isEmpty()) {
        preview.setPixmap({});
        preview.setText(QStringLiteral("Нет картинки"));
        line.setText(QStringLiteral("Без картинки"));
        return;
    }
    const DecodedPicture decoded = DecodePicture(picture);
    if (decoded.image.isNull()) {
        preview.setPixmap({});
        preview.setText(QStringLiteral("?"));
        line.setText(QStringLiteral("Картинка не показывается: %1").arg(decoded.error));
        return;
    }
    // The contents rectangle leaves out the label's frame, so the scaled picture does not run
    // under it.
    const QSize room = preview.contentsRect().size();
    preview.setPixmap(PicturePixmap(decoded.image, room));
    // The dimensions are those of the decoded image, not of the small pixmap shown, and the size
    // is that of the encoded bytes.
    QString said = QStringLiteral("Картинка %1×%2 точек, %3")
                       .arg(decoded.image.width())
                       .arg(decoded.image.height())
                       .arg(SizeText(picture.size()));
    if (scaledDown)
        said += QStringLiteral(" (уменьшена до %1 точек)").arg(kPicturePixelLimit);
    line.setText(said);
}

} // namespace trimarka
