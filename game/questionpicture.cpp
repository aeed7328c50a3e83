// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionpicture.h"

#include "picturedecoder.h"

#include <QPainter>

namespace trimarka {

// Paints a picture with a letter over it, keeping a scaled copy between paints. The constructor
// hides the widget and Show only stores the content and requests a repaint, so making it visible
// is left to the caller.
QuestionPicture::QuestionPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("questionPicture"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void QuestionPicture::Show(const QImage& picture, const QString& letter) {
    // An unchanged picture and letter keep the scaled copy and cause no repaint.
    if (picture.cacheKey() == m_picture.cacheKey() && letter == m_letter)
        return;
    m_picture = picture;
    m_letter = letter;
    m_scaled = QPixmap();
    update();
}

void QuestionPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // WA_OpaquePaintEvent promises Qt that every pixel gets painted, so the whole area is filled
    // even without a picture.
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull())
        return;
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    if (m_scaled.isNull() || m_scaled.size() != fitted || m_scaledKey != m_picture.cacheKey()) {
        m_scaled = PicturePixmap(m_picture, fitted);
        m_scaledKey = m_picture.cacheKey();
    }
    painter.drawPixmap((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, m_scaled);

    // The letter on a dark square in the corner, a fifth of the side.
    const int side = std::max(16, std::min(width(), height()) / 5);
    // A 400 by 300 widget gives a side of 60 and a 45-pixel letter; 16 is the smallest side.
    const QRect corner(0, 0, side, side);
    painter.fillRect(corner, QColor(0, 0, 0, 170));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(side * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(corner, Qt::AlignCenter, m_letter);
}

} // namespace trimarka
