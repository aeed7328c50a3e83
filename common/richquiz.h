// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A rich quiz: the 63 classic records and, after them in the same .qz, an
// optional extension that carries what a record cannot hold: a slot's whole
// question and variants in any alphabet, a picture per slot and a title per
// game.
//
// The extension is a ZIP archive appended after byte 18,144 with its offsets
// counted from the start of the file (as self-extracting archives are made),
// so `unzip -l quiz.qz` lists it. It holds "manifest.json" and the pictures
// ("pictures/05.png" for record 5). Every classic reader sees the 63 records
// and nothing else; in a slot with whole texts the record holds each text
// fitted to 70 windows-1251 characters (FitToRecord).
//
// A quiz that needs no extension is written byte for byte as
// WriteQuestionFile writes its records: leftovers after the texts included.

#include "questionfile.h"
#include "quizshape.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace trimarka {

// Limits of the extension; the reader refuses an extension past any of them
// and the writer refuses to write one (RichQuizError). Characters are Unicode
// code points.
inline constexpr qint64 kRichFileLimit = 64 * 1024 * 1024; // the whole .qz
inline constexpr int kRichEntryLimit = 200;                // entries in the archive
inline constexpr qint64 kPictureByteLimit = 4 * 1024 * 1024;
inline constexpr int kPicturePixelLimit = 1920; // each side; checked by picturedecoder.h
inline constexpr int kWholeQuestionLimit = 300;
inline constexpr int kWholeVariantLimit = 120;
inline constexpr int kTitleLimit = 40;
// The manifest's version this program writes and the only one it reads.
inline constexpr int kManifestVersion = 1;

// What one slot carries beyond its record.
struct RichSlot {
    // The whole question and variants 1..3. Empty: the record's texts are the
    // slot's texts. Set: the writer stores them fitted into the record, and
    // whole in the extension only when one of them does not fit the record
    // (FitsRecord), so a caller may set every slot's texts.
    std::optional<std::array<QString, 4>> texts;
    // The picture file's bytes as they are kept (PNG, JPEG or what Qt reads;
    // fitted to the limits by FitPicture in picturedecoder.h); empty: none.
    QByteArray picture;

    friend bool operator==(const RichSlot&, const RichSlot&) = default;
};

struct RichQuiz {
    // The 63 records as read, or as the caller stored them (RightVariant and
    // leftovers included). Slot i (0..62) is record i + 1.
    QuestionRecords records{};
    // What slot i carries beyond record i + 1. As read: texts only in slots
    // whose extension has them (some text did not fit), pictures as stored.
    std::array<RichSlot, kRecordCount> extras{};
    // Game N's title at N - 1 (at most 40 characters); empty: none.
    std::array<QString, kGameCount> titles{};

    // The texts a player sees in slot i: the whole texts where the slot has
    // them, else the record's; the right variant from the record.
    RecordTexts TextsOf(int slot) const;

    friend bool operator==(const RichQuiz&, const RichQuiz&) = default;
};

// True when text can stand in a record as it is: at most 70 characters, all
// of them in windows-1251.
bool FitsRecord(const QString& text);

// True when the slot's texts are set and one of them does not fit its
// record: classic readers see them shortened (what the editor says beside
// them), and the extension carries them whole.
bool NeedsWholeTexts(const RichSlot& slot);

// The form of text a record holds for classic readers: each character
// windows-1251 lacks as «?»; past 70 characters cut at the last word boundary
// that leaves room for «…» (mid-word only for a first word longer than 69)
// and ended with «…». A text that fits is returned unchanged.
QString FitToRecord(const QString& text);

// A quiz's records as they are written: every slot's texts (when set) stored
// fitted into its record. What «save as classic .qz» writes.
QuestionRecords ClassicRecords(const RichQuiz& quiz);

// True when the quiz needs an extension: a slot's text that does not fit its
// record, a picture, or a title.
bool NeedsExtension(const RichQuiz& quiz);

// A quiz past the extension's limits; what() is the Russian text to show,
// naming the slot («Вопрос 5 (гейм 1, клетка Д): …») or the game.
class RichQuizError : public std::runtime_error {
public:
    explicit RichQuizError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The limit the quiz passes first, as RichQuizError's text; empty when it can
// be written.
QString RichQuizFault(const RichQuiz& quiz);

// The whole file: ClassicRecords, then the extension when NeedsExtension.
// Throws RichQuizError when the quiz is past a limit. The same quiz always
// gives the same bytes.
QByteArray RichQuizBytes(const RichQuiz& quiz);

// Writes RichQuizBytes as the file at path through WriteQuestionFile's one
// atomic writer (same errors, same guarantees: on failure the former file is
// unchanged). Throws RichQuizError before anything is touched.
void WriteRichQuizFile(const QString& path, const RichQuiz& quiz);

// What the reader made of the extension.
enum class ExtensionState {
    None,    // no ZIP after the records (other trailing bytes are ignored)
    Read,    // read: the quiz carries it
    Stale,   // ignored: the records were changed by another program after it
    Refused, // ignored: damaged, foreign, over a limit or unsafe
};

struct RichQuizRead {
    RichQuiz quiz;
    ExtensionState state = ExtensionState::None;
    // One line for standard error and the console's status line when state is
    // Stale or Refused, else empty:
    // «quiz.qz: дополнение после вопросов не прочитано (REASON); вопросы взяты
    // из классических записей», REASON one of
    //   «записи изменены другой программой»
    //   «файл больше 64 МиБ»
    //   «архив повреждён»
    //   «в архиве нет описания дополнения»
    //   «версия дополнения N не поддерживается»
    //   «описание дополнения повреждено»
    //   «в архиве больше 200 файлов»
    //   «недопустимое имя в архиве: NAME»
    //   «ссылка в архиве: NAME»
    //   «файл в архиве больше допустимого: NAME»
    // A caller that saves (the editor) adds that saving drops the extension.
    QString warning;
};

// Reads the file at path: its records as ReadQuestionFile does (the same
// EInOutError when they cannot be read), then its extension, bounded: the
// file (64 MiB), the entries (200), each entry as it expands (the manifest
// 1 MiB, a picture 4 MiB), names that could leave the archive (absolute,
// "..", backslashes, links). Any fault there gives the warning and the
// classic quiz; it never throws for the extension and never writes.
// Pictures are not decoded here (see picturedecoder.h).
RichQuizRead ReadRichQuizFile(const QString& path);

// The same for a file's bytes in memory; name is the file's name for the
// warning. Throws EInOutError("Read beyond end of file") for fewer than
// 18,144 bytes.
RichQuizRead ReadRichQuiz(const QByteArray& fileBytes, const QString& name);

} // namespace trimarka
