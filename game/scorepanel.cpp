// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scorepanel.h"

#include <QPainter>

namespace trimarka {

namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kPaper(0xFF, 0xFF, 0xF0);
// The panel's lines: the title, seven games, the totals.
constexpr int kLines = 9;

} // namespace

// The match is kept by reference and must outlive the panel. Clicks pass through to whatever lies
// beneath. Nothing here asks for a repaint when the match changes; that is left to whoever shows
// the panel.
ScorePanel::ScorePanel(const Match& match, QWidget* parent) : QWidget(parent), m_match(match) {
    setObjectName(QStringLiteral("ScorePanel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ScorePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int border = std::max(2, height() / 120);
    painter.setPen(QPen(kNavy, border));
    painter.setBrush(kPaper);
    // The pen is centred on the outline, so half of its width falls outside the rectangle.
    // Rounding that half up keeps the border within the widget: at height 1080 the border is 9 and
    // the inset 5.
    const int inset = (border + 1) / 2;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));

    const int margin = height() / 20;
    const QRect inside = rect().adjusted(margin, margin, -margin, -margin);
    // At height 1080 the margin is 54, leaving 972 pixels and so 108 for each line and 75 for the
    // font. A remainder of the division stays empty below the last line.
    const int lineHeight = inside.height() / kLines;
    QFont font = this->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(8, lineHeight * 7 / 10));
    painter.setFont(font);
    // Rows count from 0: the title is row 0, so a game's number is also its row, and the totals
    // take the last one.
    auto line = [&](int number) {
        return QRect(inside.left(), inside.top() + number * lineHeight, inside.width(), lineHeight);
    };

    painter.setPen(kRed);
    painter.drawText(line(0), Qt::AlignCenter, QStringLiteral("Счёт матча"));
    painter.setPen(kNavy);
    font.setBold(false);
    // The painter holds its own copy of the font, so each change of weight has to be set again.
    painter.setFont(font);
    for (int game = 1; game <= kGameCount; ++game) {
        const QRect row = line(game);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Гейм %1").arg(game));
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter,
                         ResultText(m_match.ResultOf(game)));
    }
    font.setBold(true);
    painter.setFont(font);
    const MatchScore score = m_match.Score();
    painter.drawText(line(kLines - 1), Qt::AlignCenter,
                     QStringLiteral("%1  %2 : %3  %4")
                         .arg(TeamName(m_match, true))
                         .arg(score.crosses)
                         .arg(score.noughts)
                         .arg(TeamName(m_match, false)));
}

} // namespace trimarka
