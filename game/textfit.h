// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace trimarka {

// A text wrapped into lines of a width at one pixel size.
struct FittedText {
    int pixelSize = 0;
    QStringList lines;
    int lineHeight = 0; // the font's line spacing at pixelSize
    bool cut = false;   // the last line ends with «…» in place of the rest

    int Height() const { return static_cast<int>(lines.size()) * lineHeight; }
};

// The text wrapped at word boundaries (inside a word only where a word is
// wider than the width) in font at pixelSize.
FittedText WrapText(const QString& text, QFont font, int pixelSize, int width);

// The text in the largest pixel size from largest down to smallest whose
// wrapped lines fit height (at least one line); when even smallest does not
// fit, the lines at smallest that fit, the last ended with «…».
FittedText FitText(const QString& text, const QFont& font, int width, int height, int largest,
                   int smallest);

// The wrapped text at its size cut to at most maxLines lines, the last ended
// with «…» when something was left out.
FittedText CutToLines(FittedText fitted, const QFont& font, int width, int maxLines);

} // namespace trimarka
