// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audiencescreen.h"
#include "keymap.h"
#include "match.h"
#include "reader.h"

#include <QObject>
#include <QString>

namespace trimarka {

// The open question read aloud, a part of the game's controller: the
// question, then its three variants («А: …, Б: …, В: …») in the question's
// language, when the read-aloud key asks and, with the switch «Читать вслух»
// on, as each question opens. The switch is remembered in the game's settings
// file. Nothing is read while the sounds are off. A reading that cannot be
// heard gives one line (Line), also on standard error; the game never waits
// for the reader.
class QuestionReading : public QObject {
    Q_OBJECT

public:
    // reader (none: nothing is read), match and screen must outlive it.
    // settingsFile: the INI file the switch is kept in; with none it starts
    // off and is not kept.
    QuestionReading(Reader* reader, const Match& match, const AudienceScreen& screen,
                    QString settingsFile);

    // Whether the step cuts off the reading: one that takes the question away
    // or changes it (a cell, a team, a game, confirm, undo, another file),
    // STOP, the blank and the sounds switched off.
    static bool Silences(KeyAction action);

    // Gets the reader ready in the background: after the window's first paint.
    void Prepare();
    // The read-aloud key: the open question, when one is open.
    void ReadOpenQuestion();
    // The open question once its cue has played: read when the switch is on
    // and the window is not blank; while its own sound plays (soundPlays),
    // only once that ends (SoundEnded).
    void QuestionOpened(bool soundPlays = false);
    // The open question's sound stopped playing: a reading that waits for it
    // starts, as QuestionOpened would.
    void SoundEnded();
    // Also forgets a reading that waits for the sound.
    void Stop();

    bool ReadsOnOpen() const { return m_readsOnOpen; }
    // The switch «Читать вслух», kept in the settings file.
    void SetReadsOnOpen(bool on);

    // Why the last reading cannot be heard; empty once another is asked for.
    const QString& Line() const { return m_line; }
    // Whether the switch or the line changed since the last call.
    bool TakeChanged();

signals:
    // The reader told a line, outside any step.
    void LineTold();

private:
    void Read();
    void SetLine(const QString& line);

    Reader* m_reader;
    const Match& m_match;
    const AudienceScreen& m_screen;
    const QString m_settingsFile;
    bool m_readsOnOpen = false;
    bool m_waitsForSound = false;
    QString m_line;
    bool m_changed = false;
};

} // namespace trimarka
