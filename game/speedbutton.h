// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QImage>

namespace trimarka {

// A raised button that takes no focus and shows a glyph, a caption or both:
// the glyph left of the caption, the two centred together. Pixels the glyph
// makes transparent show the button face.
class SpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // Replaces the glyph and redraws the button; a null image removes it.
    void SetGlyph(const QImage& glyph);
    const QImage& Glyph() const { return m_glyph; }
    // Draws the glyph, and its spacing from the caption, scaled by scale,
    // smoothly; 1 draws it pixel for pixel.
    void SetGlyphScale(qreal scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The glyph as it is drawn.
    const QImage& ShownGlyph();

    QImage m_glyph;
    qreal m_glyphScale = 1;
    QImage m_scaledGlyph;
};

} // namespace trimarka
