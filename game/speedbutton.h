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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_glyph;
};

} // namespace trimarka
