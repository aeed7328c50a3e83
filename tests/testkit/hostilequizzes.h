// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Question files a program may be handed that no editor wrote: each with what
// opening it must give, the error box's text, or "" where it must load.

#include "filebytes.h"
#include "questionfile.h"

#include <QByteArray>
#include <QDir>
#include <QRandomGenerator>
#include <QString>
#include <QTest>

#include <climits>

namespace trimarka::test {

// Builds odd or damaged question files in memory, lists them as rows for a data-driven test, and
// puts one on disk to be opened. AddHostileQuizRows declares the columns and fills the rows; a
// row's bytes and kind then go to PlaceHostileQuiz, whose returned path is the one to open. The
// bytes matter only for the kind File, so the other two kinds carry an empty array.
enum class HostileKind { File, Folder, NulInName };

// The same seed gives the same bytes in every run, so a failing row can be repeated. bounded(256)
// excludes 256 itself, which leaves the byte values 0 to 255.
inline QByteArray RandomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// Every text field of every record claims length, and holds distinct letters.
inline QByteArray WithLengthBytes(int length) {
    QByteArray bytes = RandomBytes(kFileSize, 7);
    // Overwrites only four bytes a record, each at field * kFieldSize from the record's start; the
    // texts and the right variants stay random.
    for (int record = 0; record < kRecordCount; ++record) {
        for (int field = 0; field < 4; ++field)
            bytes[record * kRecordSize + field * kFieldSize] = static_cast<char>(length);
    }
    return bytes;
}

inline QByteArray WithMarkup() {
    QuestionRecords records{};
    for (TQuestionRecord& record : records) {
        StoreText(record, QuestionField::Question, "<b>жирный</b> <img src=\"x.png\">");
        StoreText(record, QuestionField::Variant1, "<i>1</i>");
        StoreText(record, QuestionField::Variant2, "&amp;");
        StoreText(record, QuestionField::Variant3, "<a href=\"x\">3</a>");
        StoreRightVariant(record, 2);
    }
    return QuizBytes(records);
}

inline QByteArray WithExtremeRightVariants() {
    QuestionRecords records{};
    for (int k = 0; k < kRecordCount; ++k) {
        StoreText(records[k], QuestionField::Question, "Q");
        // The extremes alternate from the first record: k = 0 gets INT_MAX, k = 1 gets INT_MIN.
        StoreRightVariant(records[k], k % 2 == 0 ? INT_MAX : INT_MIN);
    }
    return QuizBytes(records);
}

// The _data rows: bytes, kind, error.
inline void AddHostileQuizRows() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<HostileKind>("kind");
    QTest::addColumn<QString>("error");
    const QString loads;
    const QString tooShort = "Read beyond end of file.";
    const auto file = HostileKind::File;
    QTest::newRow("random bytes of a file's length") << RandomBytes(kFileSize, 1) << file << loads;
    QTest::newRow("random bytes, too few") << RandomBytes(5000, 2) << file << tooShort;
    QTest::newRow("length bytes of 71") << WithLengthBytes(71) << file << loads;
    QTest::newRow("length bytes of 255") << WithLengthBytes(255) << file << loads;
    QTest::newRow("right variants at the 32-bit extremes")
        << WithExtremeRightVariants() << file << loads;
    QTest::newRow("markup in the texts") << WithMarkup() << file << loads;
    // With kFileSize at 18,144, one byte less must fail, while one byte more must load despite the
    // surplus.
    QTest::newRow("18,143 bytes") << RandomBytes(kFileSize - 1, 3) << file << tooShort;
    QTest::newRow("18,145 bytes") << RandomBytes(kFileSize + 1, 4) << file << loads;
    QTest::newRow("a folder") << QByteArray() << HostileKind::Folder << "File access denied.";
    QTest::newRow("a name with a NUL") << QByteArray() << HostileKind::NulInName << "I/O error 22.";
}

// Puts the row's file into folder and returns the path to open.
inline QString PlaceHostileQuiz(const QString& folder, const QByteArray& bytes, HostileKind kind) {
    const QString path = QDir(folder).filePath("hostile.qz");
    switch (kind) {
    case HostileKind::File:
        return PutFile(path, bytes);
    case HostileKind::Folder:
        QDir(folder).mkdir("hostile.qz");
        return path;
    case HostileKind::NulInName:
        // Creates nothing on disk: the name itself is the case, hostile.qz followed by a NUL and
        // an x.
        return path + QChar(0) + "x";
    }
    return path;
}

} // namespace trimarka::test

// Stands outside the namespace, with the full name, because the macro specialises a template of
// Qt's.
Q_DECLARE_METATYPE(trimarka::test::HostileKind)
