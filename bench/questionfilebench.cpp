// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// questionfile_bench: how long the shared reader and writer take for one
// question file.
//
//   questionfile_bench [--count N] FOLDER
//
// Writes a full quiz into FOLDER (which should lie on the disk the files are
// kept on), then reads it N times (1000 unless given) and writes it N times,
// each write wholly on the disk when it returns (the writer's own flush).
// Prints "read_ms ..." and "write_ms ..." with the median, min and max.
#include "benchtools.h"
#include "questionfile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

trimarka::QuestionRecords FullQuiz() {
    trimarka::QuestionRecords records{};
    for (int k = 1; k <= trimarka::kRecordCount; ++k) {
        auto& record = records[k - 1];
        const QString number = QString::number(k);
        trimarka::StoreText(record, trimarka::QuestionField::Question,
                            QStringLiteral("Сколько будет %1 умножить на %1?").arg(number));
        trimarka::StoreText(record, trimarka::QuestionField::Variant1, number);
        trimarka::StoreText(record, trimarka::QuestionField::Variant2, QString::number(k * k));
        trimarka::StoreText(record, trimarka::QuestionField::Variant3, QString::number(2 * k));
        trimarka::StoreRightVariant(record, 2);
    }
    return records;
}

} // namespace

int main(int argc, char** argv) {
    int count = 0;
    const char* const folderArgument = CountAndFolder(argc, argv, "questionfile_bench", count);
    if (!folderArgument)
        return 2;
    const QString path = QDir(QString::fromLocal8Bit(folderArgument)).filePath("bench.qz");
    const trimarka::QuestionRecords quiz = FullQuiz();

    try {
        trimarka::WriteQuestionFile(path, quiz);

        std::vector<double> reads;
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            const trimarka::QuestionRecords read = trimarka::ReadQuestionFile(path);
            reads.push_back(MsSince(start));
            if (read != quiz) {
                std::fprintf(stderr, "questionfile_bench: the file read back differs\n");
                return 1;
            }
        }

        std::vector<double> writes;
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            trimarka::WriteQuestionFile(path, quiz);
            writes.push_back(MsSince(start));
        }

        PrintSpread("read_ms", reads, 4);
        PrintSpread("write_ms", writes, 4);
    } catch (const trimarka::EInOutError& error) {
        std::fprintf(stderr, "questionfile_bench: %s\n", error.what());
        return 1;
    }
    QFile::remove(path);
    return 0;
}
