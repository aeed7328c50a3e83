#include "speedbutton.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace trimarka {

namespace {
constexpr int kGlyphSpacing = 4;
}

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::SetGlyph(const QImage& glyph) {
    m_glyph = glyph;
    update();
}

QSize SpeedButton::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    int width = m_glyph.width() + caption.width();
    if (!m_glyph.isNull() && !text().isEmpty())
        width += kGlyphSpacing;
    return QSize(width, std::max(m_glyph.height(), caption.height())) + QSize(8, 8);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);

    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QString caption = text();
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, caption);
    const int spacing = (!m_glyph.isNull() && !caption.isEmpty()) ? kGlyphSpacing : 0;
    const int contentWidth = m_glyph.width() + spacing + textSize.width();
    const int shift = isDown() ? 1 : 0;
    const int left = (width() - contentWidth) / 2 + shift;

    if (!m_glyph.isNull())
        painter.drawImage(QPoint(left, (height() - m_glyph.height()) / 2 + shift), m_glyph);
    if (!caption.isEmpty()) {
        const QRect textRect(left + m_glyph.width() + spacing, shift, textSize.width(), height());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, caption);
    }
}

} // namespace trimarka
