// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// picture_quiz RECORDS.qz OUT.qz: writes OUT.qz with the records of
// RECORDS.qz and a picture for every one of its 63 questions, as a teacher's
// photographs would be: 1600×1200 JPEG of about 300 KB each, each different.

#include "richquiz.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <exception>

namespace {

QByteArray Photograph(int seed) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 180, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 140) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    // Grain, as a photograph has, so that it weighs as one.
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(random.bounded(40)) - 20;
            const QRgb pixel = line[x];
            line[x] =
                qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                     qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_quiz RECORDS.qz OUT.qz\n");
        return 2;
    }
    try {
        trimarka::RichQuiz quiz = trimarka::ReadRichQuizFile(QString::fromLocal8Bit(argv[1])).quiz;
        for (int slot = 0; slot < trimarka::kRecordCount; ++slot)
            quiz.extras[slot].picture = Photograph(slot + 1);
        trimarka::WriteRichQuizFile(QString::fromLocal8Bit(argv[2]), quiz);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "picture_quiz: %s\n", error.what());
        return 1;
    }
    return 0;
}
