// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a teacher waits: a full quiz of 63 questions imported from text and
// CSV into a question file (and only read, in memory), exported to both from a
// question file, and its answer key drawn.
// Reports figures; fails on no time.

#include "answerkey.h"
#include "banktestkit.h"
#include "quizbank.h"

#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;
using namespace trimarka::test;

class BenchQuizBank : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QuestionRecords m_records = RecordsOf(GeneratedSlots(kRecordCount));

private slots:
    void importText() {
        const QString path = m_dir.filePath(QStringLiteral("quiz.txt"));
        QVERIFY(WriteAll(path, ExportQuiz(m_records, QuizFormat::Text, "quiz.txt").bytes));
        QBENCHMARK {
            WriteQuestionFile(m_dir.filePath(QStringLiteral("quiz.qz")),
                              ReadQuizSource(path).records);
        }
    }

    void importCsv() {
        const QString path = m_dir.filePath(QStringLiteral("quiz.csv"));
        QVERIFY(WriteAll(path, ExportQuiz(m_records, QuizFormat::Csv, "quiz.csv").bytes));
        QBENCHMARK {
            WriteQuestionFile(m_dir.filePath(QStringLiteral("quiz.qz")),
                              ReadQuizSource(path).records);
        }
    }

    // The reading alone, in memory, without the files.
    void parseText() {
        const QByteArray bytes = ExportQuiz(m_records, QuizFormat::Text, "quiz.txt").bytes;
        QBENCHMARK {
            ParseQuiz(bytes, QStringLiteral("quiz.txt"));
        }
    }

    void parseCsv() {
        const QByteArray bytes = ExportQuiz(m_records, QuizFormat::Csv, "quiz.csv").bytes;
        QBENCHMARK {
            ParseQuiz(bytes, QStringLiteral("quiz.csv"));
        }
    }

    void exportText() {
        const QString qz = m_dir.filePath(QStringLiteral("export.qz"));
        WriteQuestionFile(qz, m_records);
        QBENCHMARK {
            WriteWholeFile(m_dir.filePath(QStringLiteral("out.txt")),
                           ExportQuiz(ReadQuestionFile(qz), QuizFormat::Text, "out.txt").bytes);
        }
    }

    void exportCsv() {
        const QString qz = m_dir.filePath(QStringLiteral("export.qz"));
        WriteQuestionFile(qz, m_records);
        QBENCHMARK {
            WriteWholeFile(m_dir.filePath(QStringLiteral("out.csv")),
                           ExportQuiz(ReadQuestionFile(qz), QuizFormat::Csv, "out.csv").bytes);
        }
    }

    void answerKey() {
        QBENCHMARK {
            WriteAnswerKeyPdf(m_dir.filePath(QStringLiteral("key.pdf")), m_records,
                              QStringLiteral("quiz.qz"));
        }
    }
};

QTEST_MAIN(BenchQuizBank)
#include "bench_quizbank.moc"
