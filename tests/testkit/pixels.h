// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

// How many pixels of the image's area pass test(QColor).
template <class Test> int CountPixels(const QImage& image, const QRect& area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// How many pixels of the image's area are close to the colour: each channel
// within 40 of it, as antialiased text and shaded faces are.
inline int CountNearColour(const QImage& image, const QRect& area, const QColor& colour) {
    return CountPixels(image, area, [&colour](const QColor& pixel) {
        return std::abs(pixel.red() - colour.red()) < 40 &&
               std::abs(pixel.green() - colour.green()) < 40 &&
               std::abs(pixel.blue() - colour.blue()) < 40;
    });
}
