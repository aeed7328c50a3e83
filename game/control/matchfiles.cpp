// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchfiles.h"

#include "wholefile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace trimarka {

namespace {

// A save is a few kilobytes; anything much larger is not one.
constexpr qint64 kLargestSave = 1 << 20;
// Counted separately for each question file's hash, not for the whole folder.
constexpr int kKeptAside = 10;
const QString kSuffix = QStringLiteral(".match");

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// Text 0 is the question and texts 1 to 3 its variants. The raw record bytes are kept beside the
// decoded texts, so that QuestionRecordsOf can give the records back unchanged.
MatchQuestions MatchQuestionsOf(const QuestionRecords& records) {
    MatchQuestions questions{};
    for (int k = 0; k < kRecordCount; ++k) {
        const RecordTexts taken = TakeRecord(records[k]);
        MatchQuestion& question = questions[k];
        question.question = Utf8(taken.texts[0]);
        question.variants = {Utf8(taken.texts[1]), Utf8(taken.texts[2]), Utf8(taken.texts[3])};
        question.rightVariant = taken.right;
        question.record = records[k].bytes;
    }
    return questions;
}

// Starts from the plain records and replaces only the texts, where the quiz has its own. The right
// variant and the record bytes still come from the records.
MatchQuestions MatchQuestionsOf(const RichQuiz& quiz) {
    MatchQuestions questions = MatchQuestionsOf(quiz.records);
    for (int k = 0; k < kRecordCount; ++k) {
        if (!quiz.extras[k].texts)
            continue;
        const RecordTexts taken = quiz.TextsOf(k);
        questions[k].question = Utf8(taken.texts[0]);
        questions[k].variants = {Utf8(taken.texts[1]), Utf8(taken.texts[2]), Utf8(taken.texts[3])};
    }
    return questions;
}

QuestionRecords QuestionRecordsOf(const MatchQuestions& questions) {
    QuestionRecords records{};
    for (int k = 0; k < kRecordCount; ++k)
        records[k].bytes = questions[k].record;
    return records;
}

// Hashes the record bytes in order, so a change in one record or in their order leads to a
// different save file. The result is 64 hex digits, fit for a file name.
QString QuizHash(const QuestionRecords& records) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TQuestionRecord& record : records)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(record.bytes.data()),
                                    static_cast<qsizetype>(record.bytes.size())));
    return QString::fromLatin1(hash.result().toHex());
}

QString MatchStore::FileOf(const QString& hash) const {
    return m_folder + QLatin1Char('/') + hash + kSuffix;
}

// A missing file is the normal case and stays silent. The failures handled below are reported on
// stderr and also give nullopt, so the caller cannot tell them from no save.
std::optional<SavedMatch> MatchStore::Read(const QString& hash) const {
    const QString path = FileOf(hash);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    auto ignored = [&path](const QString& why) {
        std::fprintf(stderr, "qz: the saved match %s is ignored: %s\n", qPrintable(path),
                     qPrintable(why));
        return std::nullopt;
    };
    const BoundedRead read = ReadBoundedFile(path, kLargestSave);
    if (read.error != 0)
        return ignored(qt_error_string(read.error));
    // A file of exactly 1 << 20 bytes (1048576) still passes.
    if (read.bytes.size() > kLargestSave)
        return ignored(QStringLiteral("too large"));
    try {
        SavedMatch saved =
            ReadMatchSave(std::string_view(read.bytes.constData(), read.bytes.size()));
        // The hash inside the file must agree with the one in its name, so a save copied under
        // another file's hash is refused.
        if (QString::fromStdString(saved.quizHash) != hash)
            return ignored(QStringLiteral("it belongs to another question file"));
        return saved;
    } catch (const MatchSaveError& error) {
        return ignored(QString::fromUtf8(error.what()));
    }
}

// Throws when the folder cannot be made; MatchAutosave::SaveNow catches that and tells the
// presenter.
void MatchStore::Write(const SavedMatch& saved) const {
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(
            QStringLiteral("не удаётся создать папку %1").arg(m_folder).toStdString());
    WriteWholeFile(FileOf(QString::fromStdString(saved.quizHash)),
                   QByteArray::fromStdString(WriteMatchSave(saved)));
}

// Renames the save, so that Read no longer finds it under the hash, then prunes older copies.
void MatchStore::SetAside(const QString& hash) const {
    const QString current = FileOf(hash);
    if (!QFile::exists(current))
        return;
    // Fixed-width fields from year down to milliseconds make order by name the same as order by
    // time.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    QFile::rename(current, m_folder + QLatin1Char('/') + hash + QLatin1Char('-') + stamp + kSuffix);
    // The stamps sort by time.
    QStringList aside = QDir(m_folder).entryList({hash + QStringLiteral("-*") + kSuffix},
                                                 QDir::Files, QDir::Name | QDir::Reversed);
    // The list runs from newest to oldest, so with 12 copies those at 10 and 11, the two oldest,
    // go. The pattern's hyphen keeps the current save out of the list.
    for (qsizetype k = kKeptAside; k < aside.size(); ++k)
        QFile::remove(m_folder + QLatin1Char('/') + aside[k]);
}

} // namespace trimarka
