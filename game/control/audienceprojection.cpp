// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audienceprojection.h"

namespace trimarka {

namespace {

// Turns the controller's calls into changes to one AudienceScreen and raises a flag that
// TakeChanged hands over and clears. Nothing is drawn here: the controller asks the flag after a
// step and tells its listeners. Cells, games and variants are counted from 1 in the calls and from
// 0 in the arrays, without a range check, so callers pass numbers that exist. Loading a cell
// picture can throw, which is why captions are changed and the flag is raised before the load.
const QString kEmptyPicture = QStringLiteral("empty.bmp");
const QString kCrossPicture = QStringLiteral("cross.bmp");
const QString kNoughtPicture = QStringLiteral("zero.bmp");

const QString kGameHeaders[kGameCount] = {
    QStringLiteral(": первый гейм"),  QStringLiteral(": второй гейм"),
    QStringLiteral(": третий гейм"),  QStringLiteral(": четвертый гейм"),
    QStringLiteral(": пятый гейм"),   QStringLiteral(": шестой гейм"),
    QStringLiteral(": седьмой гейм"),
};

// Cell 1 takes kCellNames[0]; a cell of 0 would index before the array.
QString CellLetter(int cell) {
    return QString(QChar(kCellNames[cell - 1]));
}

// Anything but a cross yields the nought's picture, Mark::Free included, so DrawCell sorts out
// free cells before it gets here.
const QString& MarkPicture(Mark mark) {
    return mark == Mark::Cross ? kCrossPicture : kNoughtPicture;
}

} // namespace

AudienceProjection::AudienceProjection(const ShippedFiles& files) : m_files(files) {}

// Reading clears the flag, so it can serve one asker only: a second call with no change between
// returns false.
bool AudienceProjection::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

// With the title "Тримарка", game 2 and the game title "Кино" this gives "Тримарка: второй гейм —
// Кино"; an empty game title drops the dash too.
QString AudienceProjection::HeaderOf(const QString& quizTitle, int game, const QString& gameTitle) {
    return quizTitle + kGameHeaders[game - 1] +
           (gameTitle.isEmpty() ? QString() : QStringLiteral(" — ") + gameTitle);
}

void AudienceProjection::ShowHeader(const QString& header) {
    m_screen.header = header;
    Touch();
}

void AudienceProjection::ShowStatus(const QString& text) {
    m_screen.status = text;
    Touch();
}

void AudienceProjection::ShowTeamLine(const Match& match) {
    if (!match.TeamShown())
        ShowStatus(QString());
    else
        ShowTeam(match.CrossesToMove());
}

void AudienceProjection::ShowTeam(bool crosses) {
    ShowStatus(crosses ? QStringLiteral("Ход крестиков") : QStringLiteral("Ход ноликов"));
}

void AudienceProjection::DisableGameButton(int game) {
    m_screen.gameButtonEnabled[game - 1] = false;
    Touch();
}

void AudienceProjection::ShowFreeBoard() {
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_screen.cells[cell - 1].caption = CellLetter(cell);
    // A loop of its own, so that all letters are in place before the first load that may throw.
    for (int cell = 1; cell <= kCellCount; ++cell)
        SetCellPicture(cell, kEmptyPicture);
}

void AudienceProjection::ShowMark(int cell, Mark mark) {
    // The letter goes first: if the mark's picture fails to load, the cell is left without a
    // letter and with its former picture.
    m_screen.cells[cell - 1].caption.clear();
    SetCellPicture(cell, MarkPicture(mark));
}

void AudienceProjection::DrawCell(const Match& match, int cell) {
    const Mark mark = match.CurrentBoard().MarkAt(cell);
    if (mark == Mark::Free) {
        m_screen.cells[cell - 1].caption = CellLetter(cell);
        SetCellPicture(cell, kEmptyPicture);
        return;
    }
    ShowMark(cell, mark);
}

void AudienceProjection::DrawMatch(const Match& match, const QString& header) {
    // Written without Touch; ShowTeamLine below raises the flag for these lines as well.
    for (int game = 1; game <= kGameCount; ++game)
        m_screen.gameButtonEnabled[game - 1] = !match.GameUsed(game);
    m_screen.header = header;
    ShowTeamLine(match);
    EmptyQuestionAndVariants();
    // EmptyQuestionAndVariants clears the texts but leaves the bold flags, so they are reset here.
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant.bold = false;
    // Without a game in play there is no board to read marks from, and the cells stay as they are.
    if (match.CurrentGame() == 0)
        return;
    for (int cell = 1; cell <= kCellCount; ++cell)
        DrawCell(match, cell);
}

void AudienceProjection::SetCellPicture(int cell, const QString& name) {
    // Raised before the load, so that a throw still leaves the caller's caption change to be told.
    Touch();
    m_screen.cells[cell - 1].picture = m_cellPictures.Load(m_files.Bare(name));
}

void AudienceProjection::ShowQuestion(const Match& match, int cell, const QImage& picture) {
    // Both sides are reset, text and bold, because only the side to move is filled below; the
    // other side stays empty.
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant = AudienceVariant{};
    const MatchQuestion& question = match.QuestionOfCell(cell);
    m_screen.question = QString::fromStdString(question.question);
    auto& side = m_screen.Side(match.CrossesToMove());
    for (int variant = 1; variant <= 3; ++variant)
        side[variant - 1].text = QString::fromStdString(question.variants[variant - 1]);
    m_screen.picture = picture;
    m_screen.pictureLetter = CellLetter(cell);
    // A null picture leaves the board in view, and TogglePicture then has nothing to switch to.
    m_screen.pictureShown = !picture.isNull();
    Touch();
}

void AudienceProjection::EmptyQuestionAndVariants() {
    for (auto& side : m_screen.variants)
        for (AudienceVariant& variant : side)
            variant.text.clear();
    m_screen.question.clear();
    m_screen.picture = QImage();
    m_screen.pictureLetter.clear();
    m_screen.pictureShown = false;
    Touch();
}

// Variant 2 sets index 1 bold and clears 0 and 2; a number outside 1..3 leaves the whole side
// plain.
void AudienceProjection::BoldVariant(bool crossesSide, int variant) {
    auto& side = m_screen.Side(crossesSide);
    for (int index = 0; index < 3; ++index)
        side[index].bold = index + 1 == variant;
    Touch();
}

void AudienceProjection::ShowBoard() {
    if (!m_screen.pictureShown)
        return;
    // Only the switch is turned: the picture itself is kept, so TogglePicture can bring it back.
    m_screen.pictureShown = false;
    Touch();
}

void AudienceProjection::TogglePicture() {
    if (m_screen.picture.isNull())
        return;
    m_screen.pictureShown = !m_screen.pictureShown;
    Touch();
}

void AudienceProjection::ShowSoundSign(bool questionHasSound) {
    // Remembered apart from the sign, so that turning the sounds on again brings the sign back
    // without asking the question anew.
    m_questionHasSound = questionHasSound;
    FollowSoundSign();
}

void AudienceProjection::SetMuted(bool muted) {
    // Set before FollowSoundSign, which reads it.
    m_screen.muted = muted;
    FollowSoundSign();
    Touch();
}

void AudienceProjection::FollowSoundSign() {
    const bool shown = m_questionHasSound && !m_screen.muted;
    // The controller repeats this each second while a sound plays; an unchanged sign must not
    // count as a change.
    if (m_screen.soundSign == shown)
        return;
    m_screen.soundSign = shown;
    Touch();
}

void AudienceProjection::ToggleBlank() {
    m_screen.blank = !m_screen.blank;
    Touch();
}

void AudienceProjection::ToggleScore() {
    m_screen.scoreShown = !m_screen.scoreShown;
    Touch();
}

void AudienceProjection::SetOpacity(int opacity) {
    m_screen.opacity = opacity;
    Touch();
}

} // namespace trimarka
