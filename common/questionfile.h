// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quizshape.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace trimarka {

inline constexpr int kRecordSize = 288;
inline constexpr int kFileSize = kRecordSize * kRecordCount; // 18,144 bytes
inline constexpr int kTextCapacity = 70;
inline constexpr int kFieldSize = kTextCapacity + 1;

// The four text fields of a record, in file order.
enum class QuestionField { Question = 0, Variant1 = 1, Variant2 = 2, Variant3 = 3 };

// One question exactly as a question file holds it: four 71-byte texts (a length
// byte, then windows-1251 characters) and RightVariant, a little-endian int32 at
// offset 284. A value-initialised record is all zeros: empty texts, RightVariant 0.
struct TQuestionRecord {
    std::array<unsigned char, kRecordSize> bytes{};

    friend bool operator==(const TQuestionRecord&, const TQuestionRecord&) = default;
};

using QuestionRecords = std::array<TQuestionRecord, kRecordCount>;

// Writes the first 70 characters of text (as windows-1251; a character the code
// page cannot hold becomes "?") and its length byte. The field's bytes after the
// characters written keep what they held, as files written by the editor expect.
void StoreText(TQuestionRecord& record, QuestionField field, const QString& text);

// The characters after the length byte. A length byte above 70, which only a
// foreign file can hold, is read as 70: nothing past the field is ever read.
QString TakeText(const TQuestionRecord& record, QuestionField field);

void StoreRightVariant(TQuestionRecord& record, std::int32_t value);
std::int32_t TakeRightVariant(const TQuestionRecord& record);

// A record as its readers take it: the question and variants 1–3 in file
// order, as TakeText gives them, and the right variant.
struct RecordTexts {
    std::array<QString, 4> texts;
    std::int32_t right = 0;

    // No text at all.
    bool IsEmpty() const;
    // No text but blanks: an empty cell to a player.
    bool IsBlank() const;
};
RecordTexts TakeRecord(const TQuestionRecord& record);

// The one error of question file access. what() is the text to show the user,
// one of "File not found", "Invalid filename", "Too many open files",
// "File access denied", "Read beyond end of file", "Disk full", "I/O error N".
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& text) : std::runtime_error(text) {}
};

// Reads the 63 records of the file at path and only then hands them to take,
// k = 1..63 in order. A file that cannot be opened or holds fewer than 63 whole
// records throws EInOutError before take is called at all; bytes after the 63rd
// record are ignored. The file is opened for reading only.
void ReadQuestionFile(const QString& path,
                      const std::function<void(int k, const TQuestionRecord& record)>& take);
QuestionRecords ReadQuestionFile(const QString& path);

// Writes the 63 records as the file at path, replacing a former file only once
// the new one is wholly on the disk: on any failure (EInOutError) the former file
// is unchanged and no other file is left behind. A replaced file keeps its
// permissions (on Windows its hidden and system attributes). On POSIX systems
// a symbolic link is written through to the file it names; on Windows a link
// is replaced by the file. A read-only file is refused before anything is made.
// Where the folder refuses the new file (or the renaming, which on Windows
// another program holding the file open also refuses) but the former file
// may be written, the records are written over it in place; a failure there
// puts the former quiz back, except in a file that may not be read, which is
// left short so that every reader refuses it.
void WriteQuestionFile(const QString& path, const QuestionRecords& records);

// The system call that stores one record, as write(2), on a descriptor of the
// C library (on Windows, of its runtime). Tests pass one that stops short to
// interrupt a save at a chosen record.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
// The system's own write call, which the writers use when given none.
ssize_t SystemWrite(int fd, const void* data, std::size_t size);
void WriteQuestionFile(const QString& path, const QuestionRecords& records,
                       const WriteCall& writeCall);

// The same two for a whole file's bytes: the 18,144 bytes of the records,
// possibly followed by more (richquiz.h). The reader gives at most limit + 1
// bytes, so that a larger file shows, and throws as ReadQuestionFile, also
// "Read beyond end of file" for fewer than 18,144. The writer writes the
// records one per write, then the rest in one, with WriteQuestionFile's
// guarantees.
QByteArray ReadQuestionFileBytes(const QString& path, qint64 limit);
void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes);
void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes,
                            const WriteCall& writeCall);

} // namespace trimarka
