// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Files read and written whole, and question files put together byte by byte,
// apart from the programs' own question file code.

#include "questionfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace trimarka::test {

// The whole file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Makes bytes the whole file; false when that fails.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Makes bytes the whole file at path and returns path; a test that cannot
// write its own file stops the run.
inline QString PutFile(const QString& path, const QByteArray& bytes) {
    if (!WriteAll(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Every name in folder, hidden ones too: compared before and after, it shows
// that nothing was left behind or removed.
inline QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The text of the EInOutError that action throws; "ok" when it throws none.
inline QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EInOutError& error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("ok");
}

inline QByteArray QuizBytes(const QuestionRecords& records) {
    return QByteArray(reinterpret_cast<const char*>(records.data()), kFileSize);
}

// One text field as a file holds it: the length byte, then the bytes.
inline void PutField(QByteArray& file, int record, int offset, const QByteArray& text) {
    const int at = kRecordSize * (record - 1) + offset;
    file[at] = static_cast<char>(text.size());
    for (int i = 0; i < text.size(); ++i)
        file[at + 1 + i] = text[i];
}

inline void PutRightVariant(QByteArray& file, int record, qint32 value) {
    const int at = kRecordSize * (record - 1) + 284;
    const auto bits = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

// A question file of 63 empty records but for record's right variant.
inline QByteArray QuizWithRightVariant(int record, qint32 value) {
    QByteArray file(kFileSize, '\0');
    PutRightVariant(file, record, value);
    return file;
}

} // namespace trimarka::test
