// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <array>

namespace trimarka {

// What is read aloud for an open question, and in which language.
struct ReadAloud {
    QString text;
    QLocale locale;
};

// The question, then its variants lettered as the language letters them
// («А: 90°. Б: 180°. В: 45°.» in Russian, «A: …» otherwise), each part ended
// with a full stop where it has no closing mark, so that the voice pauses.
// Line breaks and runs of blanks become one space; empty parts are left out.
// texts: the question and variants 1..3, as RecordTexts keeps them.
ReadAloud ReadAloudText(const std::array<QString, 4>& texts);

// The language text is read in: the one of the script most of its letters
// are written in (Latin: English, Greek: Greek, Japanese kana among Chinese
// characters: Japanese, …); Russian for Cyrillic, for a script without a
// language here and for text without letters.
QLocale ReadingLanguage(const QString& text);

} // namespace trimarka
