// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question files and whole files under names in any script, and the files a
// save refuses or cannot finish, as every system must treat them: the suite
// builds and runs on POSIX systems and on Windows alike.

#include "filebytes.h"
#include "questionfile.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <stdexcept>

using namespace trimarka;
using test::ErrorOf;

namespace {

// A whole question file told apart from the others by n.
QByteArray Quiz(int n) {
    return test::QuizWithRightVariant(kRecordCount, n);
}

bool OnWindows() {
    return QSysInfo::productType() == QLatin1String("windows");
}

// A save whose write call fails as a full disk at record failing (counted
// from 1), after half of it; nothing at all is stored when half is false.
WriteCall FullDiskAt(int failing, bool half, std::shared_ptr<int> calls) {
    return [=](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++*calls != failing)
            return SystemWrite(fd, data, size);
        if (!half)
            return 0;
        if (SystemWrite(fd, data, size / 2) < 0)
            return -1;
        errno = ENOSPC;
        return -1;
    };
}

} // namespace

class FileAccessTest : public QObject {
    Q_OBJECT

private slots:
    void namesInAnyScript_data();
    void namesInAnyScript();
    void refusedFileIsLeftAsItWas_data();
    void refusedFileIsLeftAsItWas();
    void failedSaveLeavesNoOtherFile_data();
    void failedSaveLeavesNoOtherFile();
    void saveOfAFileAnotherProgramHoldsOpen_data();
    void saveOfAFileAnotherProgramHoldsOpen();
};

void FileAccessTest::namesInAnyScript_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("a teacher's documents")
        << QStringLiteral("Учитель/Мои документы/Викторины 7Б") << QStringLiteral("тест.qz");
    QTest::newRow("spaces, brackets and ё")
        << QStringLiteral("Новая папка (2)") << QStringLiteral("ёлка и ель.qz");
    QTest::newRow("letters beyond the basic plane")
        << QStringLiteral("совы \U0001F989") << QStringLiteral("викторина \U0001F989.qz");
    QTest::newRow("accents") << QStringLiteral("Équipe") << QStringLiteral("quiz façile.qz");
}

// The file has the very name it was given, not one the system's narrow code
// page could make of it; it is written, replaced and read back under it.
void FileAccessTest::namesInAnyScript() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString quiz = dir.filePath(folder + '/' + name);

    WriteQuestionFileBytes(quiz, Quiz(1));
    QCOMPARE(test::QuizBytes(ReadQuestionFile(quiz)), Quiz(1));
    WriteQuestionFileBytes(quiz, Quiz(2));
    QCOMPARE(test::QuizBytes(ReadQuestionFile(quiz)), Quiz(2));
    QCOMPARE(ReadQuestionFileBytes(quiz, kFileSize), Quiz(2));

    const QString saved = dir.filePath(folder + QStringLiteral("/матч «Б» сохранён.txt"));
    WriteWholeFile(saved, QByteArray("ход 1"));
    WriteWholeFile(saved, QByteArray("ход 2"));
    const BoundedRead read = ReadBoundedFile(saved, 100);
    QCOMPARE(read.error, 0);
    QCOMPARE(read.bytes, QByteArray("ход 2"));

    QStringList expected{name, QStringLiteral("матч «Б» сохранён.txt")};
    expected.sort();
    QStringList listing = test::Listing(dir.filePath(folder));
    listing.sort();
    QCOMPARE(listing, expected);
}

void FileAccessTest::refusedFileIsLeftAsItWas_data() {
    QTest::addColumn<QString>("kind"); // "read-only", "folder", "device", "none"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("error");
    // clang-format off
    QTest::newRow("a read-only file loads") << "read-only" << "тест.qz" << "read" << "ok";
    QTest::newRow("a read-only file is not written") << "read-only" << "тест.qz" << "write" << "File access denied";
    QTest::newRow("a folder is not read") << "folder" << "папка.qz" << "read" << "File access denied";
    QTest::newRow("a folder is not written") << "folder" << "папка.qz" << "write" << "File access denied";
    QTest::newRow("the NUL device is not read") << "device" << "NUL" << "read" << "File access denied";
    QTest::newRow("the NUL device is not written") << "device" << "NUL" << "write" << "File access denied";
    QTest::newRow("a missing file") << "none" << "нет такого.qz" << "read" << "File not found";
    QTest::newRow("a missing folder") << "none" << "нет папки/тест.qz" << "write" << "Invalid filename";
    QTest::newRow("a file used as a folder") << "none" << "тест.qz/тест.qz" << "read" << "Invalid filename";
    // clang-format on
}

// A refused file is as it was, and nothing is made beside it.
void FileAccessTest::refusedFileIsLeftAsItWas() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(QString, error);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray former = Quiz(3);
    QString target = dir.filePath(name);
    if (kind == "device") {
        // POSIX systems have no device that a test may write over.
        if (!OnWindows())
            QSKIP("the device names are Windows's");
        target = name;
    }
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(name));
    if (kind == "read-only" || kind == "none")
        QVERIFY(test::WriteAll(dir.filePath("тест.qz"), former));
    if (kind == "read-only") {
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser |
                                                  QFile::ReadGroup | QFile::ReadOther));
        // Root is let write any file on POSIX systems; Windows refuses the
        // attribute to every user.
        QFile anyway(target);
        if (action == "write" && !OnWindows() && anyway.open(QIODevice::Append))
            QSKIP("this user may write a read-only file");
    }
    const QStringList before = test::Listing(dir.path());

    const QString result = ErrorOf([&] {
        if (action == "read")
            ReadQuestionFile(target);
        else
            WriteQuestionFileBytes(target, Quiz(4));
    });
    QCOMPARE(result, error);
    QCOMPARE(test::Listing(dir.path()), before);
    if (kind == "read-only" || kind == "none")
        QCOMPARE(test::ReadAll(dir.filePath("тест.qz")), former);
}

void FileAccessTest::failedSaveLeavesNoOtherFile_data() {
    QTest::addColumn<bool>("former"); // a former file is there
    QTest::addColumn<int>("failing"); // the record whose write fails
    QTest::addColumn<bool>("half");   // half of it is stored first
    QTest::newRow("at record 1") << true << 1 << true;
    QTest::newRow("at record 32") << true << 32 << true;
    QTest::newRow("at record 63") << true << 63 << true;
    QTest::newRow("nothing stored at record 40") << true << 40 << false;
    QTest::newRow("a new file at record 32") << false << 32 << true;
}

void FileAccessTest::failedSaveLeavesNoOtherFile() {
    QFETCH(bool, former);
    QFETCH(int, failing);
    QFETCH(bool, half);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Мои документы"));
    const QString quiz = folder + QStringLiteral("/тест 7Б.qz");
    QVERIFY(QDir().mkdir(folder));
    if (former)
        WriteQuestionFileBytes(quiz, Quiz(5));
    const QStringList before = test::Listing(folder);

    const auto calls = std::make_shared<int>(0);
    QCOMPARE(
        ErrorOf([&] { WriteQuestionFileBytes(quiz, Quiz(6), FullDiskAt(failing, half, calls)); }),
        QStringLiteral("Disk full"));
    QCOMPARE(*calls, failing);
    QCOMPARE(test::Listing(folder), before);
    if (former)
        QCOMPARE(test::ReadAll(quiz), Quiz(5));
}

void FileAccessTest::saveOfAFileAnotherProgramHoldsOpen_data() {
    QTest::addColumn<int>("failing"); // the record whose write fails; 0: none
    QTest::addColumn<QString>("error");
    QTest::newRow("saved") << 0 << "ok";
    QTest::newRow("disk full at record 32 keeps the former file") << 32 << "Disk full";
}

// Windows does not let a file that another program holds open be replaced
// by a new one; the save then writes the file itself.
void FileAccessTest::saveOfAFileAnotherProgramHoldsOpen() {
    QFETCH(int, failing);
    QFETCH(QString, error);
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString quiz = dir.filePath(QStringLiteral("открытый тест.qz"));
    WriteQuestionFileBytes(quiz, Quiz(7));
    QFile holder(quiz);
    QVERIFY(holder.open(QIODevice::ReadOnly));

    const auto calls = std::make_shared<int>(0);
    QCOMPARE(
        ErrorOf([&] { WriteQuestionFileBytes(quiz, Quiz(8), FullDiskAt(failing, true, calls)); }),
        error);
    holder.close();
    QCOMPARE(test::Listing(dir.path()), QStringList{QStringLiteral("открытый тест.qz")});
    QCOMPARE(test::ReadAll(quiz), Quiz(failing == 0 ? 8 : 7));
}

QTEST_GUILESS_MAIN(FileAccessTest)
#include "tst_fileaccess.moc"
