// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "match.h"
#include "matchtexts.h"

#include <QString>
#include <QWidget>

namespace trimarka {

// «Счёт матча»: the seven games with their results and the totals, drawn from
// the match each time it is painted. Hidden until shown.
class ScorePanel : public QWidget {
    Q_OBJECT

public:
    ScorePanel(const Match& match, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Match& m_match;
};

} // namespace trimarka
