// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionfile.h"

#include "cp1251.h"
#include "nativefile.h"

#include <cerrno>
#include <cstring>

namespace trimarka {

namespace {

constexpr int kRightVariantOffset = 4 * kFieldSize;

int FieldOffset(QuestionField field) {
    return static_cast<int>(field) * kFieldSize;
}

QuestionRecords ReadAllRecords(const QString& path) {
    const QByteArray bytes = ReadQuestionFileBytes(path, kFileSize);
    QuestionRecords records{};
    static_assert(sizeof(QuestionRecords) == kFileSize);
    std::memcpy(records.data(), bytes.constData(), kFileSize);
    return records;
}

void WriteWhole(const WriteCall& writeCall, int fd, const unsigned char* data, std::size_t size,
                const native::SaveTarget& target) {
    while (size > 0) {
        const native::Written written = native::CallWrite(writeCall, fd, data, size);
        if (written.failed)
            target.Fail(written.error);
        data += written.count;
        size -= written.count;
    }
}

// The records one per write, then whatever follows them in one.
void WriteInPieces(const WriteCall& writeCall, int fd, const QByteArray& bytes,
                   const native::SaveTarget& target) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype done = 0;
    for (; done + kRecordSize <= std::min<qsizetype>(bytes.size(), kFileSize); done += kRecordSize)
        WriteWhole(writeCall, fd, data + done, kRecordSize, target);
    if (done < bytes.size())
        WriteWhole(writeCall, fd, data + done, static_cast<std::size_t>(bytes.size() - done),
                   target);
}

// Writes the bytes over the former file itself, for a folder that takes no
// new file beside it. On a failure the former bytes written over and the
// file's length are put back, so it reads as the former quiz unless that repair fails
// too. A file that may be written but not read cannot be repaired: it is
// emptied before the writing, so a failure leaves it short, and every reader
// refuses it instead of taking a mix of two quizzes.
void WriteInPlace(const native::SaveTarget& target, const QByteArray& bytes,
                  const WriteCall& writeCall) {
    native::InPlaceFile file(target);
    QByteArray kept;
    if (file.readable())
        kept = file.Read(bytes.size());
    else
        file.Empty();
    try {
        WriteInPieces(writeCall, file.fd(), bytes, target);
        file.Finish(bytes.size());
    } catch (const EInOutError&) {
        if (file.readable())
            file.Restore(kept);
        throw;
    }
}

} // namespace

void StoreText(TQuestionRecord& record, QuestionField field, const QString& text) {
    const QByteArray bytes = ToWindows1251(text).left(kTextCapacity);
    const int offset = FieldOffset(field);
    record.bytes[offset] = static_cast<unsigned char>(bytes.size());
    std::memcpy(record.bytes.data() + offset + 1, bytes.constData(), bytes.size());
}

QString TakeText(const TQuestionRecord& record, QuestionField field) {
    const int offset = FieldOffset(field);
    const int length = std::min<int>(record.bytes[offset], kTextCapacity);
    return FromWindows1251(
        QByteArrayView(reinterpret_cast<const char*>(record.bytes.data() + offset + 1), length));
}

void StoreRightVariant(TQuestionRecord& record, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record.bytes[kRightVariantOffset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

bool RecordTexts::IsEmpty() const {
    for (const QString& text : texts)
        if (!text.isEmpty())
            return false;
    return true;
}

bool RecordTexts::IsBlank() const {
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            return false;
    return true;
}

RecordTexts TakeRecord(const TQuestionRecord& record) {
    RecordTexts taken;
    for (int field = 0; field < 4; ++field)
        taken.texts[static_cast<std::size_t>(field)] =
            TakeText(record, static_cast<QuestionField>(field));
    taken.right = TakeRightVariant(record);
    return taken;
}

std::int32_t TakeRightVariant(const TQuestionRecord& record) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(record.bytes[kRightVariantOffset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

QuestionRecords ReadQuestionFile(const QString& path) {
    return ReadAllRecords(path);
}

void ReadQuestionFile(const QString& path,
                      const std::function<void(int k, const TQuestionRecord& record)>& take) {
    const QuestionRecords records = ReadAllRecords(path);
    for (int k = 1; k <= kRecordCount; ++k)
        take(k, records[k - 1]);
}

void WriteQuestionFile(const QString& path, const QuestionRecords& records) {
    WriteQuestionFile(path, records, SystemWrite);
}

void WriteQuestionFile(const QString& path, const QuestionRecords& records,
                       const WriteCall& writeCall) {
    static_assert(sizeof(QuestionRecords) == kFileSize);
    WriteQuestionFileBytes(
        path, QByteArray::fromRawData(reinterpret_cast<const char*>(records.data()), kFileSize),
        writeCall);
}

QByteArray ReadQuestionFileBytes(const QString& path, qint64 limit) {
    const native::NativeRead read = native::ReadBounded(path, limit);
    // Anything but a regular file is refused as one the program may not read.
    if (read.read.error == EISDIR || read.read.error == ENODEV)
        native::Fail(native::kAccessDenied, path);
    if (read.read.error != 0)
        native::Fail(read.error, path);
    if (read.read.bytes.size() < kFileSize)
        throw EInOutError("Read beyond end of file");
    return read.read.bytes;
}

void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes,
                            const WriteCall& writeCall) {
    const native::SaveTarget target(path);
    {
        native::PendingFile pending(target);
        if (pending.fd() >= 0)
            WriteInPieces(writeCall, pending.fd(), bytes, target);
        const native::Error refused = pending.fd() >= 0 ? pending.Commit() : pending.error();
        if (refused == 0)
            return;
        if (!target.replacing() || !native::IsRefusal(refused))
            target.Fail(refused);
    }
    // The folder refuses a new file or the move, but the file itself may be
    // written.
    WriteInPlace(target, bytes, writeCall);
}

void WriteQuestionFileBytes(const QString& path, const QByteArray& bytes) {
    WriteQuestionFileBytes(path, bytes, SystemWrite);
}

} // namespace trimarka
