// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scaledlayout.h"

#include "speedbutton.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace trimarka {

namespace {

// Below this the layout is left as it is: a screen a little larger than the
// layout gains too little from scaling to give up the design pixels.
constexpr qreal kScaleUpFrom = 1.1;

// Rounds to the nearest pixel, halves away from zero: 5 at scale 1.5 is 7.5 and becomes 8.
int Scaled(int design, qreal scale) {
    return static_cast<int>(std::lround(design * scale));
}

} // namespace

LayoutFit FitInto(QSize window) {
    // The tighter direction decides, so the whole content fits. For 1920 x 1080 the ratios are
    // 1.90 and 1.459; 1.459 wins, the content becomes 1474 x 1080 and the origin (223, 0).
    const qreal scale = std::min(qreal(window.width()) / kDesignContent.width(),
                                 qreal(window.height()) / kDesignContent.height());
    // Only slight enlargement is refused; a window smaller than the design is always scaled down.
    // 1100 x 800 gives 1.081 and so the plain design fit, with no centring either.
    if (scale >= 1 && scale < kScaleUpFrom)
        return {};
    const QSize content(Scaled(kDesignContent.width(), scale),
                        Scaled(kDesignContent.height(), scale));
    return {scale, QPoint((window.width() - content.width()) / 2,
                          (window.height() - content.height()) / 2)};
}

QRect ScaledRect(const QRect& design, const LayoutFit& fit) {
    const int left = Scaled(design.left(), fit.scale);
    const int top = Scaled(design.top(), fit.scale);
    // Built from left plus width, since QRect::right() is one pixel less. At scale 1.5 a control
    // at 3, 5 wide, gets the edges 5 and 12, and a neighbour starting at 8 also starts at 12;
    // scaling the width itself would give 8 and overlap it.
    const int right = Scaled(design.left() + design.width(), fit.scale);
    const int bottom = Scaled(design.top() + design.height(), fit.scale);
    return QRect(fit.origin.x() + left, fit.origin.y() + top, right - left, bottom - top);
}

ScaledLayout::ScaledLayout(QWidget& window, std::initializer_list<QWidget*> fullWidth,
                           std::initializer_list<QWidget*> sizedToText)
    : m_window(window) {
    // The search is recursive, so nested controls are recorded too, each with geometry relative to
    // its own parent. Controls added to the window later are not fitted.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        Design& design = m_design[control];
        design.geometry = control->geometry();
        // A control without the property yields 0, and Apply then leaves its font alone.
        design.fontPixels = control->property("fontPixelSize").toInt();
    }
    for (QWidget* control : fullWidth)
        m_design[control].fullWidth = true;
    for (QWidget* control : sizedToText)
        m_design[control].sizedToText = true;
}

void ScaledLayout::Apply(const LayoutFit& fit, QSize window) {
    // The size is compared as well because different windows can share a fit: 1010 x 740 and 1050
    // x 760 both get the design fit, but the bands must change width.
    if (fit == m_fit && window == m_applied)
        return;
    m_fit = fit;
    m_applied = window;
    const bool scaled = fit != LayoutFit{};

    // Every pass starts from the remembered design, never from the current geometry, so rounding
    // does not add up over many resizes.
    for (auto entry = m_design.cbegin(); entry != m_design.cend(); ++entry) {
        QWidget* control = entry.key();
        const Design& design = entry.value();
        if (design.fontPixels > 0) {
            QFont font = control->font();
            font.setPixelSize(std::max(1, Scaled(design.fontPixels, fit.scale)));
            control->setFont(font);
        }
        // Controls inside another control are placed in it without the origin.
        const bool topLevel = control->parentWidget() == &m_window;
        // The bands keep to the top edge: only what lies below them is centred.
        QRect geometry = ScaledRect(design.geometry,
                                    topLevel && !design.fullWidth ? fit : LayoutFit{fit.scale, {}});
        if (design.fullWidth) {
            geometry.setLeft(0);
            geometry.setWidth(window.width());
        }
        // Must come after the font is set above, because the size hint follows the font.
        if (design.sizedToText)
            geometry.setSize(control->sizeHint());
        // The clipping rectangle is in window coordinates, so it suits only direct children of the
        // window.
        if (scaled && topLevel)
            geometry = geometry.intersected(QRect(QPoint(0, 0), window));
        control->setGeometry(geometry);
        if (auto* button = qobject_cast<SpeedButton*>(control))
            button->SetGlyphScale(fit.scale);
    }
}

} // namespace trimarka
