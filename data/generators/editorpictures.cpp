// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the editor's pictures: the six menu images (32 x 32), the two arrow
// glyphs of the navigation buttons (25 x 19) and the icons of the two windows.
// Usage: editorpictures <folder>; writes PNG files there, which the
// repository keeps in editor/pictures.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <functional>

namespace {

// Each picture is a function that paints shapes back to front in fixed pixel coordinates. Draw
// hands it a fresh painter on a clear image, so pens, brushes and transforms left set by one
// picture can't reach the next. main pairs each function with its size and saves the result under
// a fixed name. Nothing scales: a new size passed to Draw needs new coordinates in the function
// too.
const QColor kBlue(0x1c, 0x5f, 0xc8);
const QColor kDarkBlue(0x0b, 0x2f, 0x7a);
const QColor kYellow(0xf6, 0xc8, 0x3c);
const QColor kDarkYellow(0xb0, 0x86, 0x14);
const QColor kRed(0xd8, 0x1e, 0x1e);

// A new QImage holds uninitialised pixels, so the fill has to come before any painting; what paint
// leaves untouched stays transparent in the PNG.
QImage Draw(int width, int height, const std::function<void(QPainter&)>& paint) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

void FloppyDisk(QPainter& p) {
    QPainterPath body;
    body.moveTo(3, 3);
    body.lineTo(25, 3);
    body.lineTo(29, 7);
    body.lineTo(29, 29);
    body.lineTo(3, 29);
    body.closeSubpath();
    p.setPen(QPen(kDarkBlue, 1.5));
    p.setBrush(kBlue);
    p.drawPath(body);
    // Without a pen the rectangles below cover exactly their own area, with no dark outline around
    // them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xd8, 0xd8)); // the shutter
    p.drawRect(QRectF(9, 3.8, 13, 9));
    p.setBrush(kDarkBlue);
    p.drawRect(QRectF(17, 5, 3, 6));
    p.setBrush(Qt::white); // the label
    p.drawRect(QRectF(7, 17, 18, 11));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.drawLine(QPointF(9, 21), QPointF(23, 21));
    p.drawLine(QPointF(9, 24.5), QPointF(23, 24.5));
}

void SpeechBubble(QPainter& p, const QColor& fill) {
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 2, 28, 23));
    QPainterPath tail;
    tail.moveTo(8, 19);
    tail.lineTo(5, 30);
    tail.lineTo(16, 23);
    tail.closeSubpath();
    p.setPen(QPen(kDarkBlue, 1.5));
    p.setBrush(fill);
    // The tail's two upper corners lie inside the ellipse, so uniting the paths gives one outline
    // with no line across the joint.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white); // the letter i: a dot over a stem with a foot
    p.drawEllipse(QRectF(14, 5.5, 4.5, 4.5));
    p.drawRect(QRectF(14.3, 11.5, 3.9, 9.5));
    p.drawRect(QRectF(12.5, 19, 7.5, 2.2));
    p.drawRect(QRectF(12.5, 11.5, 3, 2));
}

void OpenFolder(QPainter& p) {
    p.setPen(QPen(kDarkYellow, 1.2));
    QPainterPath back;
    back.moveTo(2, 7);
    back.lineTo(11, 7);
    back.lineTo(14, 10);
    back.lineTo(26, 10);
    back.lineTo(26, 27);
    back.lineTo(2, 27);
    back.closeSubpath();
    p.setBrush(kDarkYellow.lighter(130));
    p.drawPath(back);
    p.setBrush(Qt::white); // a sheet standing in the folder
    p.drawRect(QRectF(6, 12, 17, 10));
    // Painted last to hide most of the sheet: that starts at y 12 and the flap at y 15, so mainly
    // a strip 3 pixels high shows above it.
    QPolygonF front;
    front << QPointF(2, 27) << QPointF(8, 15) << QPointF(31, 15) << QPointF(25, 27);
    p.setBrush(kYellow);
    p.drawPolygon(front);
}

void QuestionDisc(QPainter& p) {
    p.setPen(QPen(kDarkBlue, 1.5));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the glyph the same height whatever the screen resolution; a point size
    // would depend on it.
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
}

void NoEntry(QPainter& p) {
    p.setPen(QPen(kRed, 4.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    // The ends lie about 11.3 from the centre (16, 16), within the ring's stroke of 10.25 to
    // 14.75, so the bar joins the ring without poking out.
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
}

// The points describe a left arrow. The right one mirrors x about the middle of the 25 pixel
// width: the tip at 1 moves to 24 and the tail at 24 to 1.
void Arrow(QPainter& p, bool right) {
    QPolygonF arrow;
    arrow << QPointF(1, 9.5) << QPointF(11, 1) << QPointF(11, 6) << QPointF(24, 6)
          << QPointF(24, 13) << QPointF(11, 13) << QPointF(11, 18);
    if (right) {
        for (QPointF& point : arrow)
            point.setX(25 - point.x());
    }
    p.setPen(QPen(kDarkBlue, 1));
    p.setBrush(kBlue);
    p.drawPolygon(arrow);
}

// The editor's icon: a sheet with a question mark and a pencil.
void EditorIcon(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 20, 27));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(4, 2, 20, 24), Qt::AlignCenter, QStringLiteral("?"));
    // Moves the origin first, then turns clockwise about it, so the pencil is described upright
    // around (0, 0). Its tip at (0, 11) lands near (18.7, 27), on the sheet.
    p.translate(25, 18);
    p.rotate(35);
    p.setPen(QPen(kDarkYellow, 1));
    p.setBrush(kYellow);
    p.drawRect(QRectF(-2.5, -8, 5, 14));
    QPolygonF tip;
    tip << QPointF(-2.5, 6) << QPointF(2.5, 6) << QPointF(0, 11);
    p.setBrush(QColor(0xe8, 0xc8, 0x9a));
    p.drawPolygon(tip);
}

} // namespace

int main(int argc, char* argv[]) {
    // Draws into images only; needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text drawing needs this object. It also removes the options Qt itself knows from argc and
    // argv, so the check below counts only what remains.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: editorpictures <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    // A failure is reported and counted but doesn't stop the run, so one run names every picture
    // that could not be written. The format follows from the name's suffix.
    const auto save = [&](const QString& name, const QImage& image) {
        if (!image.save(folder.filePath(name))) {
            QTextStream(stderr) << "cannot write " << name << "\n";
            ++failures;
        }
    };
    save(QStringLiteral("image0-floppy.png"), Draw(32, 32, FloppyDisk));
    save(QStringLiteral("image1-info.png"),
         Draw(32, 32, [](QPainter& p) { SpeechBubble(p, kBlue); }));
    save(QStringLiteral("image2-open.png"), Draw(32, 32, OpenFolder));
    save(QStringLiteral("image3-info.png"),
         Draw(32, 32, [](QPainter& p) { SpeechBubble(p, kBlue.lighter(125)); }));
    save(QStringLiteral("image4-help.png"), Draw(32, 32, QuestionDisc));
    save(QStringLiteral("image5-exit.png"), Draw(32, 32, NoEntry));
    save(QStringLiteral("arrow-left.png"), Draw(25, 19, [](QPainter& p) { Arrow(p, false); }));
    save(QStringLiteral("arrow-right.png"), Draw(25, 19, [](QPainter& p) { Arrow(p, true); }));
    save(QStringLiteral("editor-icon.png"), Draw(32, 32, EditorIcon));
    save(QStringLiteral("about-icon.png"),
         Draw(32, 32, [](QPainter& p) { SpeechBubble(p, kBlue); }));
    return failures == 0 ? 0 : 1;
}
