// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A rich quiz: the 63 classic records and, after them in the same .qz, an
// optional extension that carries what a record cannot hold: a slot's whole
// question and variants in any alphabet, a picture and a sound per slot and a
// title per game.
//
// The extension is a ZIP archive appended after byte 18,144 with its offsets
// counted from the start of the file (as self-extracting archives are made),
// so `unzip -l quiz.qz` lists it. It holds "manifest.json", the pictures
// ("pictures/05.png" for record 5) and the sounds ("sounds/05.ogg"), each kept
// byte for byte. Every classic reader sees the 63 records
// and nothing else; in a slot with whole texts the record holds each text
// fitted to a record's windows-1251 characters (FitSlotTexts).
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
// code points, counted by CharacterCount. Every message that names a limit
// takes it from here (or kTextCapacity, a record's 70 characters).
inline constexpr qint64 kRichFileLimit = 64 * 1024 * 1024; // the whole .qz
inline constexpr int kRichEntryLimit = 200;                // entries in the archive
inline constexpr qint64 kPictureByteLimit = 4 * 1024 * 1024;
inline constexpr int kPicturePixelLimit = 1920; // each side; checked by picturedecoder.h
inline constexpr qint64 kSoundByteLimit = 8 * 1024 * 1024;
inline constexpr qint64 kSoundLengthLimitMs = 3 * 60 * 1000; // as it decodes
inline constexpr int kWholeQuestionLimit = 300;
inline constexpr int kWholeVariantLimit = 120;
inline constexpr int kTitleLimit = 40;
// The manifest's version this program writes and the only one it reads.
inline constexpr int kManifestVersion = 1;

// The characters of text as every limit counts them: Unicode code points, a
// surrogate pair one, a lone surrogate one (as QString::toUcs4 gives them).
qsizetype CharacterCount(const QString& text);

// The most characters a slot's whole text may have: kWholeQuestionLimit for
// field 0 (the question), kWholeVariantLimit for fields 1..3 (the variants).
int WholeTextLimit(int field);

// A size limit as messages name it: «4 МиБ» for kPictureByteLimit.
QString MebibytesText(qint64 bytes);
// A length limit as messages name it: «3 мин» for kSoundLengthLimitMs.
QString MinutesText(qint64 ms);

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
    // The sound file's bytes as they are kept (WAV, FLAC, Ogg Vorbis, Opus or
    // MP3, checked by ProbeSound in sound/soundprobe.h where it is chosen);
    // empty: none.
    QByteArray sound;
    // The sound's length as it decoded where it was chosen, in milliseconds:
    // 1..kSoundLengthLimitMs with a sound, 0 without. The reader takes it from
    // the manifest as written; the game checks it against the sound's header.
    qint64 soundLengthMs = 0;

    friend bool operator==(const RichSlot&, const RichSlot&) = default;
};

struct RichQuiz {
    // The 63 records as read, or as the caller stored them (RightVariant and
    // leftovers included). Slot i (0..62) is record i + 1.
    QuestionRecords records{};
    // What slot i carries beyond record i + 1. As read: texts only in slots
    // whose extension has them (some text did not fit), pictures as stored.
    std::array<RichSlot, kRecordCount> extras{};
    // Game N's title at N - 1 (at most kTitleLimit characters); empty: none.
    std::array<QString, kGameCount> titles{};

    // The texts a player sees in slot i: the whole texts where the slot has
    // them, else the record's; the right variant from the record.
    RecordTexts TextsOf(int slot) const;

    friend bool operator==(const RichQuiz&, const RichQuiz&) = default;
};

// One of a slot's files: &RichSlot::picture or &RichSlot::sound.
using SlotFile = QByteArray RichSlot::*;

// True when some slot of the quiz has that file.
bool AnyHas(const RichQuiz& quiz, SlotFile file);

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

// Fits a slot's texts into its record: each stored into record in its fitted
// form (FitToRecord), and kept whole in extras.texts only when one of them
// does not fit as it is (NeedsWholeTexts), extras.texts emptied otherwise.
// Returns whether they are kept whole. Every writer of a slot's texts (the
// file writer, the import, the export's check, the editor) puts them so.
bool FitSlotTexts(std::array<QString, 4> texts, TQuestionRecord& record, RichSlot& extras);

// A quiz's records as they are written: every slot's texts (when set) stored
// fitted into its record (FitSlotTexts). What «save as classic .qz» writes.
QuestionRecords ClassicRecords(const RichQuiz& quiz);

// The file suffix of a picture, from its first bytes alone (whatever image
// plugins are installed): "png", "jpg", "gif", "bmp", "webp", "tiff", "ico",
// "cur", "pbm", "pgm", "ppm", "xpm", "icns", "mng"; "bin" for anything else.
// The name a picture takes in the extension ("pictures/05.png") and beside an
// export ("1-А.png"). A reader takes any name the manifest gives.
QString PictureSuffix(const QByteArray& bytes);

// The file suffix of a sound, from its first bytes alone: "wav", "flac",
// "ogg" (Ogg Vorbis), "opus" (Ogg Opus), "mp3"; "bin" for anything else. The
// name it takes in the extension ("sounds/05.ogg") and beside an export.
QString SoundSuffix(const QByteArray& bytes);

// True when the quiz needs an extension: a slot's text that does not fit its
// record, a picture, a sound, or a title.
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

// Why the reader did not take an extension; the reason's Russian text is
// ExtensionRefusal::Reason.
enum class ExtensionFault {
    // read, or no extension
    None,
    // «записи изменены другой программой» (state Stale)
    RecordsChanged,
    // «файл больше 64 МиБ» (kRichFileLimit)
    FileTooLarge,
    // «архив повреждён»
    Damaged,
    // «в архиве нет описания дополнения»
    NoManifest,
    // «версия дополнения N не поддерживается»
    UnsupportedVersion,
    // «описание дополнения повреждено»
    BadManifest,
    // «в архиве больше 200 файлов» (kRichEntryLimit)
    TooManyEntries,
    // «недопустимое имя в архиве: NAME»
    UnsafeName,
    // «ссылка в архиве: NAME»
    Link,
    // «файл в архиве больше допустимого: NAME»
    EntryTooLarge,
};

struct ExtensionRefusal {
    ExtensionFault fault = ExtensionFault::None;
    // The NAME or N the reason names, as shown (on one line, at most 80
    // characters); empty for the others.
    QString subject;

    // The reason's text, e.g. «ссылка в архиве: pictures/05.png»; empty for
    // None.
    QString Reason() const;
    // «дополнение после вопросов не прочитано (REASON); вопросы взяты из
    // классических записей»; empty for None.
    QString Text() const;

    friend bool operator==(const ExtensionRefusal&, const ExtensionRefusal&) = default;
};

struct RichQuizRead {
    RichQuiz quiz;
    ExtensionState state = ExtensionState::None;
    // Why the extension was ignored when state is Stale or Refused.
    ExtensionRefusal refusal;
    // One line for standard error and the console's status line when state is
    // Stale or Refused, else empty: «quiz.qz: » and refusal.Text(). A caller
    // that saves (the editor) adds that saving drops the extension.
    QString warning;
};

// Reads the file at path: its records as ReadQuestionFile does (the same
// EInOutError when they cannot be read), then its extension, bounded: the
// file (kRichFileLimit), the entries (kRichEntryLimit), each entry as it
// expands (the manifest 1 MiB, a picture kPictureByteLimit, a sound
// kSoundByteLimit with its length within kSoundLengthLimitMs), names that could
// leave the archive (absolute, "..", backslashes, links). Any fault there
// gives the refusal, the warning and the classic quiz; it never throws for
// the extension and never writes.
// Pictures and sounds are not decoded here (see picturedecoder.h and
// sound/soundprobe.h).
RichQuizRead ReadRichQuizFile(const QString& path);

// The same for a file's bytes in memory; name is the file's name for the
// warning. Throws EInOutError("Read beyond end of file") for fewer than
// 18,144 bytes.
RichQuizRead ReadRichQuiz(const QByteArray& fileBytes, const QString& name);

} // namespace trimarka
