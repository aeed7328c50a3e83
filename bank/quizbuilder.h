// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the source readers share: the decoded source cut into lines, the
// reading of variant letters and answers, and the builder that checks each
// question a reader finds, fits it to the three variants of a record and puts
// it in its slot.

#include "quizbank.h"
#include "quizshape.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace trimarka::bank {

// The letter of cell 0..8.
QChar CellLetter(int cell);

// One question as a source gives it, with as many variants as it has. Texts
// are as read; the builder trims them and turns line breaks and tabs into
// spaces.
struct SourceEntry {
    int line = 0; // where the entry starts
    int row = 0;  // its row in a spreadsheet, for CSV
    QString question;
    QStringList variants;
    // The line of each variant, where a reader knows it; 0 means line.
    QList<int> variantLines;
    // 1..variants.size(), or 0 when the source marks none.
    int right = 0;
    // The reader has already reported a fault about the right variant.
    bool rightFaulted = false;
    // The picture's and the sound's paths as the source gives them; empty:
    // none.
    QString picture;
    QString sound;
    // The row's topic: the game's title where its rows agree.
    QString topic;

    static SourceEntry At(int line, int row = 0) {
        SourceEntry entry;
        entry.line = line;
        entry.row = row;
        return entry;
    }
    void AddVariant(const QString& text, int variantLine = 0) {
        variants.append(text);
        variantLines.append(variantLine);
    }
};

// The alphabet a source labels its variants with. Cyrillic А, В, С, Е look
// like Latin A, B, C, E, and teachers type one for the other.
enum class LetterScript { Unknown, Latin, Cyrillic };

// The script of a letter: Latin, Cyrillic, or Unknown for anything else.
LetterScript ScriptOf(QChar letter);
// The place (0-based) of letter among the labels of script: A, B, C… or А,
// Б, В…; a letter of the other script counts as the one it looks like. -1 for
// anything else. With Unknown, a Latin letter is Latin and a Cyrillic one
// Cyrillic.
int LetterIndex(QChar letter, LetterScript script);
// The label letter at index (0-based) of script, Latin for Unknown; "?"
// beyond the letters labels use.
QString LabelLetter(int index, LetterScript script);

// What an answer names among variants: a number 1..N, a letter (read in
// script), or the text of one variant. right is 0 and fault empty for an
// empty answer; fault says what is wrong with any other that names no single
// variant.
struct AnswerMatch {
    int right = 0;
    QString fault;
};
AnswerMatch MatchAnswer(const QString& answer, const QStringList& variants, LetterScript script);
// The answer is a number or a single letter, not a text.
bool IsAnswerMark(const QString& answer);

class QuizBuilder {
public:
    QuizBuilder(QString fileName, const ImportOptions& options);

    const QString& FileName() const { return m_fileName; }
    void Fault(int line, const QString& message, int row = 0);
    void Warn(int line, const QString& message, int row = 0);
    // A warning about a change made to fit a text.
    void Change(int line, const QString& message, int row = 0);
    bool HasFaults() const { return !m_faults.isEmpty(); }
    // The one line that says how the source is read.
    void SetReading(const QString& reading) { m_quiz.reading = reading; }

    // Checks entry and puts it in slot (0..62). A slot given twice is a fault
    // that names the line of the first.
    void Place(int slot, const SourceEntry& entry);
    // Puts entry in the slot after the one placed last in file order. The
    // questions before the first one asked for are passed over, those after
    // slot 63 left out; Finish tells how many.
    void PlaceNext(const SourceEntry& entry);
    int NextSlot() const { return m_next; }
    // The source places its questions by game: line is where it first says so.
    // Taking from a later question then makes no sense and is a fault.
    void PlacesByGame(int line);
    void SkipTo(int slot) { m_next = slot; }
    // Game game's (1..7) title as a source states it at line ("== title");
    // it wins over the topics of the game's rows.
    void SetTitle(int game, const QString& title, int line);

    // The records, or QuizSourceError with every fault.
    ImportedQuiz Finish(QuizFormat format);

private:
    QString Fitted(const SourceEntry& entry, int slot, int field, const QString& text);
    QString FittedTitle(int line, int row, const QString& title);
    // The file at path as a source names it, from the options' folder; error
    // says why it cannot be read as a file.
    QString FileNamed(const QString& path, QString& error) const;
    // The path a source gives for a picture or a sound, trimmed; empty when
    // it gives none, or when classic leaves it out (counted in leftOut).
    QString PathToTake(const QString& given, int& leftOut);
    void TakePicture(const SourceEntry& entry, int slot);
    void TakeSound(const SourceEntry& entry, int slot);
    void TitlesFromTopics();

    QString m_fileName;
    ImportOptions m_options;
    ImportedQuiz m_quiz;
    std::array<int, kRecordCount> m_lines{};
    int m_next = 0;
    int m_met = 0;
    int m_leftOut = 0;
    bool m_byGame = false;
    QList<int> m_trimmed;
    QList<SourceNote> m_faults;
    // Games whose title a "==" line gave.
    std::array<bool, kGameCount> m_titled{};
    // The topics of each game's rows, with the line of each.
    std::array<QList<std::pair<QString, int>>, kGameCount> m_topics{};
    // Slots with a picture, and with a sound, met with classic.
    int m_picturesLeftOut = 0;
    int m_soundsLeftOut = 0;
    int m_titlesLeftOut = 0;
};

// The lines of a decoded source, without their ends ("\n", "\r\n" or "\r").
QStringList SplitLines(const QString& text);

// "1 вопрос", "2 вопроса", "5 вопросов": n with the word in the form Russian
// takes after it.
QString Counted(int n, const char* one, const char* few, const char* many);

void ReadTextSource(const QString& text, QuizBuilder& builder);
void ReadCsvSource(const QString& text, QuizBuilder& builder);
void ReadAikenSource(const QString& text, QuizBuilder& builder);
// The text is a table: its rows split into the same number of fields, at
// least a question and three variants.
bool LooksLikeTable(const QString& text);

} // namespace trimarka::bank
