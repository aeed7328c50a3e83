// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionreading.h"

#include "readaloud.h"

#include <QSettings>

#include <cstdio>
#include <utility>

namespace trimarka {

namespace {

// Reads the open question aloud through the reader and keeps the switch that makes this happen on
// opening. An opened question is either read at once or marked as waiting for its sound, and
// SoundEnded then takes it up. Both ways lead to Read, which checks the mute and the shown
// question at that moment. Changes of the switch or the line gather in one flag, which TakeChanged
// hands over and clears.
const QString kSwitchKey = QStringLiteral("readAloudOnOpen");

} // namespace

QuestionReading::QuestionReading(Reader* reader, const Match& match, const AudienceScreen& screen,
                                 QString settingsFile)
    : m_reader(reader), m_match(match), m_screen(screen), m_settingsFile(std::move(settingsFile)) {
    // A missing key reads as off, which is why SetReadsOnOpen can remove the key rather than store
    // false.
    if (!m_settingsFile.isEmpty())
        m_readsOnOpen =
            QSettings(m_settingsFile, QSettings::IniFormat).value(kSwitchKey, false).toBool();
    if (m_reader)
        m_reader->SetLineHandler([this](const QString& line) {
            // The line is stored before the signal goes out, so a slot called directly already
            // finds it in Line and TakeChanged.
            SetLine(line);
            emit LineTold();
        });
}

bool QuestionReading::Silences(KeyAction action) {
    switch (action) {
    case KeyAction::StartGame:
    case KeyAction::CrossesAnswer:
    case KeyAction::NoughtsAnswer:
    case KeyAction::OpenCell:
    case KeyAction::Confirm:
    case KeyAction::Undo:
    case KeyAction::OpenQuestionFile:
    case KeyAction::Stop:
    case KeyAction::StopButton:
    case KeyAction::Mute:
    case KeyAction::Blank:
        return true;
    default:
        return false;
    }
}

void QuestionReading::Prepare() {
    if (m_reader)
        m_reader->Prepare();
}

void QuestionReading::ReadOpenQuestion() {
    // The key reads whatever the switch says; dropping the wait keeps the sound's end from reading
    // the question a second time.
    m_waitsForSound = false;
    Read();
}

void QuestionReading::QuestionOpened(bool soundPlays) {
    m_waitsForSound = soundPlays;
    if (!soundPlays && m_readsOnOpen && !m_screen.blank)
        Read();
}

void QuestionReading::SoundEnded() {
    // The default argument clears the wait, and the switch and the blank are tested again, so a
    // switch turned off while the sound played is respected.
    if (m_waitsForSound)
        QuestionOpened();
}

void QuestionReading::Stop() {
    m_waitsForSound = false;
    if (m_reader)
        m_reader->Stop();
}

void QuestionReading::SetReadsOnOpen(bool on) {
    if (on == m_readsOnOpen)
        return;
    m_readsOnOpen = on;
    m_changed = true;
    if (m_settingsFile.isEmpty())
        return;
    // A file that cannot be written loses the choice, nothing else.
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    if (on)
        settings.setValue(kSwitchKey, true);
    else
        settings.remove(kSwitchKey);
}

bool QuestionReading::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

void QuestionReading::Read() {
    const int cell = m_match.ShownQuestion();
    if (m_reader == nullptr || cell == 0 || m_screen.muted)
        return;
    const MatchQuestion& question = m_match.QuestionOfCell(cell);
    const ReadAloud reading = ReadAloudText({QString::fromStdString(question.question),
                                             QString::fromStdString(question.variants[0]),
                                             QString::fromStdString(question.variants[1]),
                                             QString::fromStdString(question.variants[2])});
    // Cleared before the reader starts, since a line it tells through the handler during the call
    // would otherwise be wiped.
    SetLine(QString());
    if (!reading.text.isEmpty())
        m_reader->Read(reading.text, reading.locale);
}

void QuestionReading::SetLine(const QString& line) {
    if (line == m_line)
        return;
    // Clearing prints nothing, and a repeated line has already returned above, so it is printed
    // once until it is cleared.
    if (!line.isEmpty())
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    m_line = line;
    m_changed = true;
}

} // namespace trimarka
