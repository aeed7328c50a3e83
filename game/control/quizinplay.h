// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "match.h"
#include "richquiz.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace trimarka {

// The question file in play: its records given to the match, its hash and
// path, and what follows the records (whole texts, each game's title, the
// questions' pictures and sounds); the pictures of the game in play, decoded
// once each, ahead of their questions once asked to; its sounds, checked once
// each; and the notice line on what of the file could not be used.
//
// What follows the records of the start-up file is read where it is first
// needed: a game's title, a game taken into play or the decoding ahead. Its
// whole texts then replace the match's questions.
class QuizInPlay {
public:
    // A question's sound as the file holds it: none when bytes is empty.
    struct Sound {
        QByteArray bytes;
        qint64 lengthMs = 0; // RichSlot::soundLengthMs
    };

    // match must outlive it.
    explicit QuizInPlay(Match& match);

    // The start-up question file: its records, given to the match now, and
    // the rest once needed. Throws as ReadQuestionFile, changing nothing.
    void LoadRecords(const QString& name);
    // A question file opened while playing, read whole. Throws as
    // ReadRichQuizFile, changing nothing but that the start-up file's rest,
    // if still unread, is no longer read.
    void Load(const QString& name);

    // The SHA-256 of the records in play; empty before a file was read.
    const QString& Hash() const { return m_hash; }
    // The question file in play as it was opened, absolute; empty before one
    // was read.
    const QString& Path() const { return m_path; }
    // The quiz's title, which the header names the games after: «Тримарка»,
    // or empty when the start-up question file could not be read.
    const QString& Title() const { return m_title; }
    // The title the question file gives the game; empty when none.
    QString TitleOf(int game);

    // The game whose pictures and title are in play (0: none).
    void TakeGame(int game);
    // The title the question file gives the game in play; empty when none.
    const QString& TitleInPlay() const { return m_titleInPlay; }
    // The picture of the game in play's cell, decoded once; null when it has
    // none or it cannot be decoded (then Notice names it).
    QImage PictureOfCell(int cell);

    // The sound of the game in play's cell, its header checked once
    // (CheckSoundHeader); none when it has none or it will not play (then
    // Notice names it).
    Sound SoundOfCell(int cell);
    // Some cell of the game in play has a sound, checked or not.
    bool GameHasSound() const;
    // The cell's sound did not play after all: from now on it has none, and
    // Notice names it with why.
    void RefuseSound(int cell, const QString& why);

    // From now on NextToDecode names the pictures of the game in play not
    // yet decoded; until then a picture is decoded only when asked for.
    void StartDecodingAhead();
    // The next cell whose picture waits to be decoded ahead; 0 when none.
    int NextToDecode() const;

    // One line on what of the question file could not be used: its extension
    // (ReadRichQuizFile's warning), a picture that could not be decoded or a
    // sound that will not play;
    // also written to standard error. Empty when all was read.
    const QString& Notice() const { return m_notice; }
    // Whether the notice or the game in play changed since the last call.
    bool TakeChanged();

private:
    // What follows the records as the game uses it: each game's title, each
    // slot's picture and sound.
    struct Extension {
        std::array<QString, kGameCount> titles{};
        std::array<QByteArray, kRecordCount> pictures{};
        std::array<Sound, kRecordCount> sounds{};
    };

    // The one place the start-up file's rest is read, when first needed.
    const Extension& ReadExtension();
    void UseExtension(const RichQuizRead& read);
    void SetNotice(const QString& text);
    // «вопроса 5 (гейм 1, клетка Д)»: the game in play's cell, for the notice.
    QString QuestionOfCell(int cell) const;

    Match& m_match;
    QString m_hash;
    QString m_path;
    QString m_title;
    Extension m_extension;
    bool m_extensionDue = false;
    // The game in play's pictures per cell and their decoded images (nullopt:
    // not decoded yet); the game they were taken for.
    std::array<QByteArray, kCellCount> m_gamePictures{};
    std::array<std::optional<QImage>, kCellCount> m_decoded{};
    // The game in play's sounds per cell, and whether each was checked.
    std::array<Sound, kCellCount> m_gameSounds{};
    std::array<bool, kCellCount> m_soundChecked{};
    int m_game = 0;
    QString m_titleInPlay;
    bool m_decodeAhead = false;
    QString m_notice;
    bool m_changed = false;
};

} // namespace trimarka
