// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <initializer_list>

class QWidget;

namespace trimarka {

// The part of the game window's design that its controls occupy.
inline constexpr QSize kDesignContent(1010, 740);

// Where the design layout goes in a window of a given size: every design
// coordinate is multiplied by scale and shifted by origin.
struct LayoutFit {
    qreal scale = 1;
    QPoint origin;

    bool operator==(const LayoutFit&) const = default;
};

// With s = min(W / 1010, H / 740): for 1 <= s < 1.1 the design layout as it
// is, at the top left; otherwise scaled by s and centred.
LayoutFit FitInto(QSize window);

// A design rectangle under a fit. Shared edges stay shared: each edge is
// rounded on its own.
QRect ScaledRect(const QRect& design, const LayoutFit& fit);

// The controls of a window, fitted to its size in one place: their geometry,
// the pixel size of their fonts (the "fontPixelSize" property of the layout)
// and the pictures of the picture buttons. Text is laid out anew at the new
// size, pictures are scaled smoothly. Under the design fit every control is
// exactly where the layout puts it.
class ScaledLayout {
public:
    // Remembers the controls' design geometry and fonts as they are now.
    // fullWidth: bands that span the window's width at any scale, at their
    // scaled design height from the top edge whatever the fit's origin;
    // sizedToText: labels whose size follows their text.
    ScaledLayout(QWidget& window, std::initializer_list<QWidget*> fullWidth,
                 std::initializer_list<QWidget*> sizedToText);

    // Does nothing when the fit and the window's size are those applied last.
    // A scaled control that would reach beyond the window's edge ends at it:
    // the design's folder button reaches 5 pixels below its 740, game button 7
    // one pixel beyond its 1010.
    void Apply(const LayoutFit& fit, QSize window);
    const LayoutFit& Fit() const { return m_fit; }

private:
    struct Design {
        QRect geometry;
        int fontPixels = 0;
        bool fullWidth = false;
        bool sizedToText = false;
    };

    QWidget& m_window;
    QHash<QWidget*, Design> m_design;
    LayoutFit m_fit;
    QSize m_applied;
};

} // namespace trimarka
