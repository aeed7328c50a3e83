// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The quiz bank: the 63 records of a question file read from, and written to,
// formats a teacher can type or keep in a spreadsheet.
//
//   text   "== subject" starts a game (the subject is its title), "? question",
//          "+ right variant", "- wrong variant"; "#" starts a comment; a lone
//          "?" is an empty slot.
//   csv    one row a question. Comma, semicolon or tab: the one that splits
//          the rows into equal numbers of fields; RFC 4180 quoting. Columns
//          found by a header's names (question, variants, right answer, game
//          and cell) or by their place: [№ or game; cell;] question; variants;
//          right answer; a topic column gives a game its title where its rows
//          agree, a picture column each question's picture and a sound column
//          its sound (paths from the source's folder); other columns are
//          passed over with a warning.
//   aiken  a question line, "A) ...", "B) ...", "C) ..." (or "A. ..."), then
//          "ANSWER: B"; also the numbered lists of documents: "1. question",
//          "а) ...", "б) ...", "Ответ: б". Lines that continue a question or a
//          variant are joined to it. Read only.
//
// Right answers are numbers, letters (in the alphabet of the variants' own
// labels) or the text of the right variant. A question with more than three
// variants keeps its right one and the first two others; a source with more
// than 63 questions gives its first 63, or 63 from a later one.
//
// Texts longer than a record holds or in another alphabet are kept whole in
// the question file's extension (richquiz.h), the record holding their fitted
// form; with ImportOptions::classic they must fit the record.
//
// Sources are UTF-8 (a byte-order mark is accepted), UTF-16 with a byte-order
// mark, or windows-1251, recognised from the bytes. Exports are UTF-8.

#include "picturedecoder.h"
#include "questionfile.h"
#include "richquiz.h"
#include "soundprobe.h"
#include "wholefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace trimarka {

enum class QuizFormat { Text, Csv, Aiken };

// "text", "csv" or "aiken"; nothing for any other name.
std::optional<QuizFormat> QuizFormatNamed(const QString& name);

// How a source is imported. from counts questions in source order from 1.
//
// A text is kept whole up to the extension's limits (a question 300
// characters, a variant 120, a game's title 40); past them it is a fault, or
// with fit it is cut there, each cut warned about.
//
// With classic nothing goes to the extension, as before it existed: a text
// longer than 70 characters or with a character windows-1251 cannot hold is a
// fault, or with fit is cut at 70 and the character becomes "?"; pictures,
// sounds and titles are left out with a warning.
struct ImportOptions {
    std::optional<QuizFormat> format;
    int from = 1;
    bool fit = false;
    bool classic = false;
    // The folder a source's picture and sound paths start from; empty: the
    // current folder. ReadQuizSource gives the source's own folder.
    QString folder;
    // How a picture the source names is read; by default FitPictureFile of
    // the path taken from folder. Its error becomes the row's fault.
    std::function<FittedPicture(const QString& path)> picture;
    // How a sound the source names is read; by default ReadSoundFile of the
    // path taken from folder. Its probe's error becomes the row's fault, its
    // length the sound's.
    std::function<SoundFile(const QString& path)> sound;
};

// One fault or warning about a source. line counts from 1; 0 means the file
// as a whole.
struct SourceNote {
    QString file;
    int line = 0;
    QString message;
    // The row a spreadsheet shows, for a CSV row; 0 where it is not known.
    // It differs from line where cells above hold line breaks.
    int row = 0;
    // A change made to the quiz (a text cut, a character replaced): always
    // listed, however many there are.
    bool change = false;
    // A fault ImportOptions::fit would mend (a text too long, a character
    // windows-1251 lacks).
    bool fittable = false;

    // "quiz.csv, строка 12: message", "quiz.csv, строка 12 (строка таблицы 11):
    // message" where the row differs, or "quiz.csv: message" for line 0.
    QString ToString() const;
    friend bool operator==(const SourceNote&, const SourceNote&) = default;
};

// The notes, one a line, in their order: every change, and of each other kind
// of note the first twenty, then one line with the count of the rest of that
// kind, naming it by its last shown note: «… и ещё 26 таких же, как «вопрос
// длиннее 70 знаков на 5»».
QString NotesText(const QList<SourceNote>& notes);

// The last line of a failed import whose every fault ImportOptions::fit would
// mend; empty when one would stay.
QString FitWouldMend(const QList<SourceNote>& faults, bool classic);

// "63 вопроса; 0 ошибок; 2 предупреждения".
QString ImportSummary(int questions, qsizetype faults, qsizetype warnings);

// A source that cannot be imported. Faults() lists every fault found, in line
// order; what() is their NotesText in UTF-8.
class QuizSourceError : public std::runtime_error {
public:
    explicit QuizSourceError(QList<SourceNote> faults, QString reading = {}, int questions = 0);
    const QList<SourceNote>& Faults() const { return m_faults; }
    // How the source was read, when it was; see ImportedQuiz.
    const QString& Reading() const { return m_reading; }
    int Questions() const { return m_questions; }

private:
    QList<SourceNote> m_faults;
    QString m_reading;
    int m_questions = 0;
};

struct ImportedQuiz {
    // Slots without a question are all zeros, as are the bytes after each
    // text: a file written from these records exports and imports back to
    // the same bytes. A slot with whole texts holds them fitted
    // (FitToRecord).
    QuestionRecords records{};
    // What the records cannot hold: whole texts (only in slots where one does
    // not fit its record), pictures, sounds with their lengths, and game
    // titles. All empty with ImportOptions::classic.
    std::array<RichSlot, kRecordCount> extras{};
    std::array<QString, kGameCount> titles{};
    QuizFormat format = QuizFormat::Text;
    // Slots the source gave, empty ones included.
    int entries = 0;
    // Questions the source holds, those not taken included.
    int questions = 0;
    // How the source was read, in one line: «читаю как CSV: разделитель «;»,
    // заголовок, 31 строка».
    QString reading;
    // Fewer than 63 slots given, a question without a right variant, a first
    // row taken for a header, variants and questions left out, texts fitted:
    // the records are usable as they are.
    QList<SourceNote> warnings;

    // The quiz to write: records, extras and titles.
    RichQuiz Rich() const { return RichQuiz{records, extras, titles}; }
};

// Reads a whole source. format, when not given, is found from the name's
// extension and from the content. Throws QuizSourceError; nothing is returned
// unless the whole source was read without a fault.
ImportedQuiz ParseQuiz(const QByteArray& bytes, const QString& fileName,
                       const ImportOptions& options);
ImportedQuiz ParseQuiz(const QByteArray& bytes, const QString& fileName,
                       std::optional<QuizFormat> format = std::nullopt);
// The same for the file at path; messages name the file without its folder.
ImportedQuiz ReadQuizSource(const QString& path, const ImportOptions& options);
ImportedQuiz ReadQuizSource(const QString& path, std::optional<QuizFormat> format = std::nullopt);

// The name a cell's picture or sound takes beside an export: "1-А.png" for
// record 1 (k = 1..63) with the suffix from PictureSuffix or SoundSuffix.
QString ExportedFileName(int k, const QString& suffix);

// A picture or a sound an export writes beside it.
struct ExportedFile {
    // The path from the export's folder: "quiz-картинки/1-А.png",
    // "quiz-звуки/1-А.ogg" (the export's name without its extension and the
    // kind, then ExportedFileName).
    QString path;
    QByteArray bytes;
    // The record (1..63) it belongs to.
    int record = 0;
};

struct ExportedQuiz {
    QByteArray bytes;
    // CSV only: the pictures its picture column names, and the sounds its
    // sound column names.
    QList<ExportedFile> pictures;
    QList<ExportedFile> sounds;
    // Slots that would not import back as they are: texts a source cannot
    // carry (line breaks, spaces at the ends), a right variant outside 0..3, a
    // question without all three variants. Bytes left after a text in a record
    // are never carried and not warned about.
    QList<SourceNote> warnings;
};

// Text (UTF-8, "\n") or CSV (UTF-8 with a byte-order mark, so that spreadsheets
// take it for UTF-8; semicolons; "\r\n"; a header row; game and cell columns).
// fileName names the export in the warnings. Aiken is not written.
//
// A rich quiz exports its whole texts and its titles ("== title" lines; a
// topic column); in CSV also a picture and a sound column, the files going
// beside the export (ExportedFile). Text carries no pictures and sounds: a
// warning says so. A quiz without titles, pictures and sounds exports as the
// records alone do.
ExportedQuiz ExportQuiz(const QuestionRecords& records, QuizFormat format, const QString& fileName);
ExportedQuiz ExportQuiz(const RichQuiz& quiz, QuizFormat format, const QString& fileName);
// Writes the export's pictures and sounds into their folders beside path
// (made where missing; a file of the same name replaced), then the export
// itself as WriteWholeFile does. Throws std::runtime_error naming the file.
void WriteExport(const QString& path, const ExportedQuiz& exported);
// The export format a path's extension asks for: ".csv" gives CSV, ".txt"
// text; nothing otherwise.
std::optional<QuizFormat> ExportFormatOf(const QString& path);

// What a question file holds that keeps it from being played, or is worth a
// look.
struct QuizCheck {
    qint64 size = 0;
    bool found = true;
    bool readable = false;
    // Missing questions and variants of a slot that is not empty, right
    // variants outside 1..3 or naming an empty variant, length bytes above 70.
    QStringList faults;
    // Repeated questions, equal variants of one question, bytes after the 63
    // records, pictures and sounds the game cannot decode.
    QStringList notes;
    // Which games have all nine questions: «геймы 1–2 полные; гейм 3: 2
    // вопроса из 9; геймы 4–7 пустые».
    QString games;
    // What the extension after the records holds, a line a kind («целые
    // тексты — гейм 1: Б, Д»), each sound on a line of its own below its
    // kind's (format, length as it decodes, bytes); or its warning when it
    // was not read.
    QStringList extension;
    int fullGames = 0;

    // A full game can be played; empty cells of the others are no fault.
    bool Playable() const { return readable && faults.isEmpty() && fullGames > 0; }
};
QuizCheck CheckQuestionFile(const QString& path);
QuizCheck CheckQuestionRecords(const QuestionRecords& records);
// The check of a quiz read with its extension: the players' texts are the
// whole ones.
QuizCheck CheckRichQuiz(const RichQuiz& quiz);
// The games line of a check of records.
QString GamesLine(const QuestionRecords& records);
// A few lines for a person: size, the faults and notes, and the verdict.
QString QuizCheckReport(const QString& fileName, const QuizCheck& check);

// The message of a question file error in Russian.
QString InOutErrorText(const EInOutError& error);

// "гейм 2, клетка В" for record 12 (k = 1..63).
QString SlotPlace(int k);

} // namespace trimarka
