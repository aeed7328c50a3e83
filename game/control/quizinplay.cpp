// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizinplay.h"

#include "audiencescreen.h"
#include "matchfiles.h"
#include "picturedecoder.h"
#include "soundprobe.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace trimarka {

namespace {

// The longest side a question's picture is kept at once decoded, in pixels.
constexpr int kLargestShownPicture = 1200;

} // namespace

// Holds the question file in play, feeds its questions to the match and keeps the pictures and
// sounds of the current game by cell. LoadRecords takes the records and leaves the rest due, Load
// takes the whole file at once, and ReadExtension settles the due part when a title, a game or
// decoding ahead first needs it. TakeGame copies one game's share out of the file-wide arrays;
// pictures are then decoded and sounds checked on first use.
QuizInPlay::QuizInPlay(Match& match) : m_match(match) {}

void QuizInPlay::LoadRecords(const QString& name) {
    m_extensionDue = false;
    const QuestionRecords records = ReadQuestionFile(name);
    m_match.SetQuestions(MatchQuestionsOf(records));
    m_hash = QuizHash(records);
    m_path = QFileInfo(name).absoluteFilePath();
    m_extension = {};
    SetNotice(QString());
    // Raised last, once m_path and m_hash belong to this file: ReadExtension reads by the one and
    // compares with the other.
    m_extensionDue = true;
    m_title = kAudienceTitle;
}

void QuizInPlay::Load(const QString& name) {
    m_extensionDue = false;
    const RichQuizRead read = ReadRichQuizFile(name);
    m_hash = QuizHash(read.quiz.records);
    m_path = QFileInfo(name).absoluteFilePath();
    UseExtension(read);
}

const QuizInPlay::Extension& QuizInPlay::ReadExtension() {
    if (!m_extensionDue)
        return m_extension;
    // Lowered before the read, so a file that is gone or changed is tried once and later calls
    // return the extension as it stands.
    m_extensionDue = false;
    RichQuizRead read;
    try {
        read = ReadRichQuizFile(m_path);
    } catch (const EInOutError&) {
        // Gone since its records were read: they play on.
        return m_extension;
    }
    // Changed since: its extension is not that of the records in play.
    if (QuizHash(read.quiz.records) == m_hash)
        UseExtension(read);
    return m_extension;
}

// Replaces the match's questions with the whole texts and takes over titles, pictures and sounds
// by slot. The per-cell copies of the game in play stay as they are until the next TakeGame.
void QuizInPlay::UseExtension(const RichQuizRead& read) {
    m_match.SetQuestions(MatchQuestionsOf(read.quiz));
    m_extension.titles = read.quiz.titles;
    for (int slot = 0; slot < kRecordCount; ++slot) {
        const RichSlot& extras = read.quiz.extras[slot];
        m_extension.pictures[slot] = extras.picture;
        m_extension.sounds[slot] = {extras.sound, extras.soundLengthMs};
    }
    SetNotice(read.warning);
}

QString QuizInPlay::TitleOf(int game) {
    // Games count from 1 and titles from 0, so game must not be 0 here, unlike in TakeGame.
    return ReadExtension().titles[game - 1];
}

void QuizInPlay::TakeGame(int game) {
    const Extension& extension = ReadExtension();
    m_game = game;
    m_titleInPlay = game == 0 ? QString() : extension.titles[game - 1];
    for (int cell = 1; cell <= kCellCount; ++cell) {
        // Records count from 1 and slots from 0, so record 5 is slot 4. Game 0 gives -1, which
        // leaves each cell without picture and sound.
        const int slot = game == 0 ? -1 : RecordOfCell(game, cell) - 1;
        m_gamePictures[cell - 1] = slot < 0 ? QByteArray() : extension.pictures[slot];
        // Reset along with the bytes, as is the sound's check mark below; otherwise a cell would
        // show the previous game's image or skip the check of its new sound.
        m_decoded[cell - 1].reset();
        m_gameSounds[cell - 1] = slot < 0 ? Sound{} : extension.sounds[slot];
        m_soundChecked[cell - 1] = false;
    }
    m_changed = true;
}

bool QuizInPlay::GameHasSound() const {
    return std::ranges::any_of(m_gameSounds,
                               [](const Sound& sound) { return !sound.bytes.isEmpty(); });
}

QImage QuizInPlay::PictureOfCell(int cell) {
    std::optional<QImage>& decoded = m_decoded[cell - 1];
    if (!decoded) {
        const QByteArray& bytes = m_gamePictures[cell - 1];
        if (bytes.isEmpty())
            return QImage();
        const DecodedPicture picture = DecodePicture(bytes);
        // Kept no larger than the board's square on a 4K screen: nine of a
        // game stay small, and the window scales each in a few milliseconds.
        decoded = PictureInColour(picture.image, kLargestShownPicture);
        // The result is stored even when decoding failed, so the notice is given once and
        // NextToDecode passes over the cell.
        if (picture.image.isNull())
            SetNotice(QStringLiteral("Картинка %1 не показана: %2")
                          .arg(QuestionOfCell(cell), picture.error));
    }
    return *decoded;
}

QuizInPlay::Sound QuizInPlay::SoundOfCell(int cell) {
    // A reference, not a copy: when RefuseSound empties the entry below, the sound returned is the
    // empty one.
    const Sound& sound = m_gameSounds[cell - 1];
    if (!m_soundChecked[cell - 1] && !sound.bytes.isEmpty()) {
        m_soundChecked[cell - 1] = true;
        const SoundProbe check = CheckSoundHeader(sound.bytes, sound.lengthMs);
        if (!check.Accepted())
            RefuseSound(cell, check.error);
    }
    return sound;
}

void QuizInPlay::RefuseSound(int cell, const QString& why) {
    m_gameSounds[cell - 1] = {};
    SetNotice(QStringLiteral("Звук %1 не звучит: %2").arg(QuestionOfCell(cell), why));
}

QString QuizInPlay::QuestionOfCell(int cell) const {
    return QStringLiteral("вопроса %1 (гейм %2, клетка %3)")
        .arg(RecordOfCell(m_game, cell))
        .arg(m_game)
        .arg(QChar(kCellNames[cell - 1]));
}

void QuizInPlay::StartDecodingAhead() {
    ReadExtension();
    m_decodeAhead = true;
}

int QuizInPlay::NextToDecode() const {
    if (!m_decodeAhead)
        return 0;
    // A cell drops out once m_decoded holds a value for it, so calling PictureOfCell for each cell
    // returned works through the game in cell order until 0 comes back.
    for (int cell = 1; cell <= kCellCount; ++cell)
        if (!m_decoded[cell - 1] && !m_gamePictures[cell - 1].isEmpty())
            return cell;
    return 0;
}

void QuizInPlay::SetNotice(const QString& text) {
    // Clearing the notice prints nothing but still counts as a change.
    if (!text.isEmpty())
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    m_notice = text;
    m_changed = true;
}

bool QuizInPlay::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

} // namespace trimarka
