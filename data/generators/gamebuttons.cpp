// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the four button pictures of the game window as 24-bit BMP files on a
// white background: gamebuttons <output folder>. The shapes are drawn without
// antialiasing so that no off-white pixel rings them where the white turns
// transparent on the button; white inside a picture is drawn as kPaper, which
// stays opaque.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kPaper(0xFC, 0xFC, 0xFC);

bool Draw(const QString& path, QSize size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
    }
    if (image.pixelColor(0, image.height() - 1) != QColor(Qt::white))
        return false;
    return image.save(path, "BMP");
}

void Cross(QPainter& painter) {
    QPen pen(QColor(0x10, 0x30, 0xD0), 11, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(11, 11), QPointF(46, 45));
    painter.drawLine(QPointF(46, 11), QPointF(11, 45));
}

void Nought(QPainter& painter) {
    painter.setPen(QPen(QColor(0xD8, 0x10, 0x10), 9));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(9.5, 9.5, 36, 40));
}

void Stop(QPainter& painter) {
    const QPointF centre(26, 25);
    QPolygonF octagon;
    for (int corner = 0; corner < 8; ++corner) {
        const double angle = (22.5 + 45.0 * corner) * M_PI / 180.0;
        octagon << centre + QPointF(24.5 * std::cos(angle), 24.5 * std::sin(angle));
    }
    painter.setPen(QPen(kPaper, 1));
    painter.setBrush(QColor(0xCC, 0x00, 0x00));
    painter.drawPolygon(octagon);

    QPolygonF inner;
    for (int corner = 0; corner < 8; ++corner) {
        const double angle = (22.5 + 45.0 * corner) * M_PI / 180.0;
        inner << centre + QPointF(21.5 * std::cos(angle), 21.5 * std::sin(angle));
    }
    painter.setPen(QPen(kPaper, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(inner);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(kPaper);
    painter.drawText(QRectF(0, 0, 53, 51), Qt::AlignCenter, QStringLiteral("STOP"));
}

void Folder(QPainter& painter) {
    const QColor outline(0x80, 0x60, 0x00);
    painter.setPen(QPen(outline, 1));
    // The back of the folder with its tab.
    QPolygonF back;
    back << QPointF(4, 12) << QPointF(18, 12) << QPointF(22, 16) << QPointF(42, 16)
         << QPointF(42, 46) << QPointF(4, 46);
    painter.setBrush(QColor(0xE0, 0xB0, 0x20));
    painter.drawPolygon(back);
    // A sheet of paper sticking out.
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(10, 8, 28, 26));
    // The open front flap, leaning forward.
    QPolygonF front;
    front << QPointF(12, 24) << QPointF(48, 24) << QPointF(40, 47) << QPointF(3, 47);
    painter.setBrush(QColor(0xFF, 0xD8, 0x30));
    painter.drawPolygon(front);
}

} // namespace

int main(int argc, char** argv) {
    // Draws into images only; needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gamebuttons <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = Draw(out.filePath(QStringLiteral("cross.bmp")), QSize(58, 57), Cross) &&
                    Draw(out.filePath(QStringLiteral("nought.bmp")), QSize(55, 59), Nought) &&
                    Draw(out.filePath(QStringLiteral("stop.bmp")), QSize(53, 51), Stop) &&
                    Draw(out.filePath(QStringLiteral("folder.bmp")), QSize(51, 54), Folder);
    if (!ok) {
        std::fprintf(stderr, "gamebuttons: could not write the pictures\n");
        return 1;
    }
    return 0;
}
