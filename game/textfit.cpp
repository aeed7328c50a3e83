// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textfit.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

namespace trimarka {

namespace {

// Breaks a text into lines of a given width and looks for the pixel size at which those lines fit
// a height. FitText tries the sizes downwards, wrapping the text anew with WrapText for each, and
// passes the result at the smallest size to CutToLines when none fits. The functions share no
// state: a FittedText carries the size, the lines and the line height from one to the next.
const QString kEllipsis = QStringLiteral("…");

QFont AtSize(QFont font, int pixelSize) {
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

} // namespace

FittedText WrapText(const QString& text, QFont font, int pixelSize, int width) {
    font = AtSize(font, pixelSize);
    FittedText fitted;
    fitted.pixelSize = pixelSize;
    fitted.lineHeight = QFontMetrics(font).lineSpacing();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        fitted.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // An empty list becomes one empty line, so callers can count on at least one.
    if (fitted.lines.isEmpty())
        fitted.lines << QString();
    return fitted;
}

FittedText CutToLines(FittedText fitted, const QFont& font, int width, int maxLines) {
    maxLines = std::max(1, maxLines);
    if (fitted.lines.size() <= maxLines)
        return fitted;
    // Measured at the size the lines were wrapped at, which may differ from the size font carries.
    const QFontMetrics metrics(AtSize(font, fitted.pixelSize));
    // The last line that stays takes what follows it, cut to the width.
    const QString rest = fitted.lines.mid(maxLines - 1).join(QLatin1Char(' '));
    // With maxLines 1 this keeps nothing, and the whole text goes into the one cut line.
    fitted.lines = fitted.lines.mid(0, maxLines - 1);
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!last.endsWith(kEllipsis)) {
        // The rest fitted after all once joined: it still ends the text early.
        while (!last.isEmpty() && metrics.horizontalAdvance(last + kEllipsis) > width)
            last.chop(1);
        last += kEllipsis;
    }
    fitted.lines << last;
    fitted.cut = true;
    return fitted;
}

FittedText FitText(const QString& text, const QFont& font, int width, int height, int largest,
                   int smallest) {
    for (int size = largest; size >= smallest; --size) {
        const FittedText fitted = WrapText(text, font, size, width);
        // At the smallest size a single line is taken even when it is taller than height, since
        // cutting lines could not make it lower.
        if (fitted.Height() <= height || (size == smallest && fitted.lines.size() == 1))
            return fitted;
    }
    const FittedText smallestFit = WrapText(text, font, smallest, width);
    return CutToLines(smallestFit, font, width,
                      std::max(1, height / std::max(1, smallestFit.lineHeight)));
}

} // namespace trimarka
