// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace trimarka {

// The open question's picture over the board's square: the picture as large
// as the square allows with its aspect kept, centred on black, and the open
// cell's letter in the top left corner. The picture is scaled once per size.
class QuestionPicture : public QWidget {
public:
    explicit QuestionPicture(QWidget* parent = nullptr);

    void Show(const QImage& picture, const QString& letter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QString m_letter;
    QPixmap m_scaled;
    qint64 m_scaledKey = 0;
};

} // namespace trimarka
