// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speedbutton.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace trimarka {

namespace {
constexpr int kGlyphSpacing = 4;

int Scaled(int length, qreal scale) {
    return std::max(1, static_cast<int>(std::lround(length * scale)));
}

// The palette to draw the bevel in: the parent's, when the button's own
// palette differs from it in its caption colours at most. The style keeps
// each bevel it has drawn for a palette, a size and a state; buttons that
// each set their caption colour have palettes of their own, and their common
// bevel would be drawn anew for every one of them.
QPalette BevelPalette(const QWidget& button, const QPalette& own) {
    const QWidget* parent = button.parentWidget();
    if (parent == nullptr)
        return own;
    QPalette shared = parent->palette();
    for (int group = QPalette::Active; group <= QPalette::Inactive; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole != QPalette::ButtonText && colourRole != QPalette::NoRole &&
                shared.brush(colourGroup, colourRole) != own.brush(colourGroup, colourRole))
                return own;
        }
    shared.setCurrentColorGroup(own.currentColorGroup());
    return shared;
}
} // namespace

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::SetGlyph(const QImage& glyph) {
    m_glyph = glyph;
    m_scaledGlyph = QImage();
    update();
}

void SpeedButton::SetGlyphScale(qreal scale) {
    if (scale == m_glyphScale)
        return;
    m_glyphScale = scale;
    m_scaledGlyph = QImage();
    update();
}

const QImage& SpeedButton::ShownGlyph() {
    if (m_glyphScale == 1 || m_glyph.isNull())
        return m_glyph;
    // Scaled when first drawn: a game start replaces nine glyphs at once.
    if (m_scaledGlyph.isNull())
        m_scaledGlyph = m_glyph.scaled(Scaled(m_glyph.width(), m_glyphScale),
                                       Scaled(m_glyph.height(), m_glyphScale),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaledGlyph;
}

QSize SpeedButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    const QSize glyph = m_glyph.isNull() ? QSize(0, 0)
                                         : QSize(Scaled(m_glyph.width(), m_glyphScale),
                                                 Scaled(m_glyph.height(), m_glyphScale));
    int width = glyph.width() + caption.width();
    if (!m_glyph.isNull() && !text().isEmpty())
        width += Scaled(kGlyphSpacing, m_glyphScale);
    return QSize(width, std::max(glyph.height(), caption.height())) + QSize(8, 8);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);

    QStyleOptionButton option;
    option.initFrom(this);
    option.palette = BevelPalette(*this, option.palette);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QImage& glyph = ShownGlyph();
    const QString caption = text();
    // Measuring an empty caption would load the button's font for nothing.
    const QSize textSize =
        caption.isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, caption);
    const int spacing =
        (!glyph.isNull() && !caption.isEmpty()) ? Scaled(kGlyphSpacing, m_glyphScale) : 0;
    const int contentWidth = glyph.width() + spacing + textSize.width();
    const int shift = isDown() ? 1 : 0;
    const int left = (width() - contentWidth) / 2 + shift;

    if (!glyph.isNull())
        painter.drawImage(QPoint(left, (height() - glyph.height()) / 2 + shift), glyph);
    if (!caption.isEmpty()) {
        const QRect textRect(left + glyph.width() + spacing, shift, textSize.width(), height());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, caption);
    }
}

} // namespace trimarka
