// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audiencescreen.h"
#include "cellpicture.h"
#include "match.h"
#include "shippedfiles.h"

#include <QImage>
#include <QString>

namespace trimarka {

// What the audience sees for a state of the match: the board's cells, the
// header, the status line, the question band and the switches, kept in an
// AudienceScreen. The controller's steps call these in their order around the
// cues, so that a step that fails half way leaves the screen as far as it got.
//
// The cell pictures ("empty.bmp", "cross.bmp", "zero.bmp", looked for as
// ShippedFiles::Bare finds them) are read once per quiz (ForgetCellPictures);
// one that cannot be loaded throws EPictureError each time it is drawn, after
// the changes made before it, and its cell keeps the picture it had.
class AudienceProjection {
public:
    explicit AudienceProjection(const ShippedFiles& files);

    const AudienceScreen& Screen() const { return m_screen; }
    // Whether Screen changed since the last call.
    bool TakeChanged();

    // The header of a game: the quiz's title, the game's ordinal and the
    // title the question file gives the game, if any.
    static QString HeaderOf(const QString& quizTitle, int game, const QString& gameTitle);
    void ShowHeader(const QString& header);
    void ShowStatus(const QString& text);
    // «Ход крестиков» or «Ход ноликов» when the match names the team to move,
    // else nothing.
    void ShowTeamLine(const Match& match);
    void ShowTeam(bool crosses);
    void DisableGameButton(int game);

    // Every cell its letter, then each its empty picture.
    void ShowFreeBoard();
    // A confirmed answer's cell: no letter, then the mark's picture.
    void ShowMark(int cell, Mark mark);
    // The cell as the board in play holds it.
    void DrawCell(const Match& match, int cell);
    // All of a match put in place at once (a saved match continued): the game
    // buttons, the header, the team line, no question and the board.
    void DrawMatch(const Match& match, const QString& header);

    // The cell's question with its variants on the side of the team to move,
    // and its picture (null: none) shown over the board.
    void ShowQuestion(const Match& match, int cell, const QImage& picture);
    void EmptyQuestionAndVariants();
    // The variant in bold on its side, the side's others not.
    void BoldVariant(bool crossesSide, int variant);
    // The board in the square again where the picture covered it.
    void ShowBoard();
    // The picture or the board in the square; nothing without a picture.
    void TogglePicture();

    // Whether the open question has a sound: the loudspeaker sign shows while
    // it has and the sounds are on.
    void ShowSoundSign(bool questionHasSound);
    void SetMuted(bool muted);
    void ToggleBlank();
    void ToggleScore();
    void SetOpacity(int opacity);

    // A new quiz: the cell pictures are read again on their next draw.
    void ForgetCellPictures() { m_cellPictures.Forget(); }

private:
    void SetCellPicture(int cell, const QString& name);
    void Touch() { m_changed = true; }

    void FollowSoundSign();

    const ShippedFiles m_files;
    CellPictures m_cellPictures;
    AudienceScreen m_screen;
    bool m_questionHasSound = false;
    bool m_changed = false;
};

} // namespace trimarka
