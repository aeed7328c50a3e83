// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quizshape.h"

#include <QImage>
#include <QString>

#include <array>

namespace trimarka {

// The game's name: the header before any game, and the quiz's title the
// header names the games after.
inline const QString kAudienceTitle = QStringLiteral("Тримарка");

// A variant's line on one side of the audience window.
struct AudienceVariant {
    QString text;
    bool bold = false;

    bool operator==(const AudienceVariant&) const = default;
};

// A cell button: its caption and its picture (null: none).
struct AudienceCell {
    QString caption;
    QImage picture;
};

// What the audience sees, as the controller's steps leave it: each control of
// the audience window, the sound-off mark, the blank curtain, the score over
// the board and the window's opacity. A step that fails between two of its
// changes (a cue, a picture) leaves the earlier ones made and the later ones
// not, and the window draws exactly that. It starts as the window's design
// shows it. Content a control gains later is a field here, set by the steps in
// their order and drawn by the views.
struct AudienceScreen {
    // The black band at the top.
    QString header = kAudienceTitle;
    // The status line under it.
    QString status;
    QString question;
    // [0] the crosses' side, [1] the noughts'; variants A, B and C.
    std::array<std::array<AudienceVariant, 3>, 2> variants{};
    std::array<AudienceCell, kCellCount> cells = [] {
        std::array<AudienceCell, kCellCount> cells{};
        for (int cell = 0; cell < kCellCount; ++cell)
            cells[cell].caption = QString(QChar(kCellNames[cell]));
        return cells;
    }();
    // The open question's picture (null: none, or it could not be decoded),
    // the open cell's letter for its corner, and whether the board's square
    // shows the picture (true) or the cells.
    QImage picture;
    QString pictureLetter;
    bool pictureShown = false;
    std::array<bool, kGameCount> gameButtonEnabled = [] {
        std::array<bool, kGameCount> enabled{};
        enabled.fill(true);
        return enabled;
    }();
    // All sounds off: the title band shows a crossed-out loudspeaker.
    bool muted = false;
    // The open question has a sound to listen to, and the sounds are on: the
    // title band shows a loudspeaker sending out waves.
    bool soundSign = false;
    // The blank curtain is down over the whole window.
    bool blank = false;
    // The match's score over the board.
    bool scoreShown = false;
    // The window's opacity, 0..255, as the fade-out leaves it.
    int opacity = 255;

    std::array<AudienceVariant, 3>& Side(bool crossesSide) { return variants[crossesSide ? 0 : 1]; }
    const std::array<AudienceVariant, 3>& Side(bool crossesSide) const {
        return variants[crossesSide ? 0 : 1];
    }
};

} // namespace trimarka
