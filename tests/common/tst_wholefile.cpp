// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bounded reader's answer for each kind of thing a path may name, and the
// whole-file writer that leaves a former file as it was when writing fails.

#include "wholefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>

using namespace trimarka;

// Checks a reader that stops at a size limit and reports an errno value, and a writer that
// replaces a file whole or not at all. The slots share one temporary folder, removed with the test
// object. Qt Test runs initTestCase first, and the rows of the read test rely on the file, folder
// and pipe it makes there. The write test makes its own file.
class TestWholeFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        QFile file(PathOf("ten"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        file.close();
        QVERIFY(QDir(m_dir.path()).mkdir("folder"));
        // No one writes to this pipe, so a plain blocking open for reading would wait for ever.
        QVERIFY(::mkfifo(QFile::encodeName(PathOf("pipe")).constData(), 0600) == 0);
    }

    void boundedReadSaysWhyItStopped_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("whole") << "ten" << qint64(10) << 0 << QByteArray("0123456789");
        // Bytes beyond the limit of 4 are how the caller learns that the file is longer; it is not
        // an error.
        QTest::newRow("one byte past the limit shows")
            << "ten" << qint64(4) << 0 << QByteArray("0123456789");
        QTest::newRow("missing") << "none" << qint64(10) << ENOENT << QByteArray();
        QTest::newRow("folder") << "folder" << qint64(10) << EISDIR << QByteArray();
        QTest::newRow("a pipe does not hang") << "pipe" << qint64(10) << ENODEV << QByteArray();
        // As a C string this name would end at the NUL and open the existing "ten", so it must be
        // refused instead.
        QTest::newRow("a NUL in the name")
            << QStringLiteral("ten") + QChar(0) + "x" << qint64(10) << EINVAL << QByteArray();
    }

    void boundedReadSaysWhyItStopped() {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        QFETCH(int, error);
        QFETCH(QByteArray, bytes);
        const BoundedRead read = ReadBoundedFile(PathOf(name), limit);
        QCOMPARE(read.error, error);
        // Reads are whole chunks: at least limit + 1 bytes where there are more.
        QVERIFY(read.bytes.size() == bytes.size() || read.bytes.size() > limit);
        // In the error rows the expected bytes are empty, so this also demands that nothing was
        // read.
        QVERIFY(bytes.startsWith(read.bytes));
    }

    void aFailedWriteLeavesTheFormerFile() {
        QFile former(PathOf("kept.txt"));
        QVERIFY(former.open(QIODevice::WriteOnly));
        former.write("former");
        former.close();
        try {
            // The callback reports failure by returning a text, after some bytes are already
            // written; an empty text, as further down, means success.
            WriteWholeFile(PathOf("kept.txt"), [](QIODevice& file) {
                file.write("half");
                return QStringLiteral("не дописан");
            });
            QFAIL("written");
        } catch (const std::runtime_error& error) {
            // The message names the file without its folder, then gives the callback's own text.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("kept.txt: не удаётся записать файл: не дописан"));
        }
        QVERIFY(former.open(QIODevice::ReadOnly));
        QCOMPARE(former.readAll(), QByteArray("former"));
        // A half-written file left beside it under a name that begins with kept.txt would be a
        // second entry here.
        QCOMPARE(QDir(m_dir.path()).entryList({"kept.txt*"}, QDir::Files), QStringList{"kept.txt"});
        WriteWholeFile(PathOf("kept.txt"), [](QIODevice& file) {
            file.write("new");
            return QString();
        });
        // Still open from the reading above, and QFile refuses to open twice. Opening it again by
        // name finds the new contents.
        former.close();
        QVERIFY(former.open(QIODevice::ReadOnly));
        QCOMPARE(former.readAll(), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
