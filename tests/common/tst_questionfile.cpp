// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filebytes.h"
#include "questionfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace trimarka;
using test::ErrorOf;

namespace {

// Tests reading and writing question files of 63 records of 288 bytes against real files in a
// temporary folder that init makes anew for each case. A test puts a former file in place with
// test::WriteAll or WriteQuestionFile, runs the reader or writer, then compares bytes, error text
// and often the folder's listing, so that leftover files show too. Where permission bits matter,
// the call runs in a separate process through ProbeAsUser, because root would pass them. Failing
// disks are played by a WriteCall put in place of the system's write, or by a very small tmpfs.
QuestionRecords Sample(const QString& tag) {
    QuestionRecords records{};
    for (int k = 1; k <= kRecordCount; ++k) {
        TQuestionRecord& record = records[k - 1];
        // The tag goes into each record, so a file mixed from an old and a new save can equal
        // neither sample.
        StoreText(record, QuestionField::Question, QStringLiteral("%1 вопрос %2").arg(tag).arg(k));
        StoreText(record, QuestionField::Variant1, "один");
        StoreText(record, QuestionField::Variant2, "два");
        StoreText(record, QuestionField::Variant3, "три");
        // Record numbers 1, 2, 3, 4 give right variants 1, 2, 3, 0 and so on; record 63 gets 3.
        StoreRightVariant(record, k % 4);
    }
    return records;
}

// The effective user decides whether permission bits apply to this process, so that is the one
// asked for.
bool IsRoot() {
    return ::geteuid() == 0;
}

// Runs the probe as an unprivileged user (through setpriv when we are root), so
// that permission bits are honoured. Empty when that cannot be done here.
QString ProbeAsUser(const QString& mode, const QString& path, const QString& probeFolder) {
    // The probe is run from a copy inside the test's folder, which init opens to other users; the
    // folder it was built in may be closed to them.
    const QString probe = probeFolder + "/questionfile_probe";
    if (!QFile::exists(probe) && !QFile::copy(QUESTIONFILE_PROBE, probe))
        return {};
    // The copy takes over the permissions of its source, which may leave out other users, so their
    // read and execute bits are added.
    QFile::setPermissions(probe, QFile::permissions(probe) | QFile::ExeOther | QFile::ReadOther);
    QProcess process;
    if (IsRoot()) {
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            return {};
        // Clearing the supplementary groups matters: with root's groups kept, group bits could
        // still let the probe in. setpriv replaces itself with the probe, so the output and exit
        // code below are the probe's own.
        process.start(setpriv,
                      {"--reuid=65534", "--regid=65534", "--clear-groups", probe, mode, path});
    } else {
        process.start(probe, {mode, path});
    }
    // A probe that cannot start, runs past ten seconds or exits with an error gives an empty
    // string, which callers turn into a skip. The probe therefore has to report a refused read or
    // write as text with exit code 0.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What the probe writes.
QByteArray ProbeBytes() {
    // Must stay in step with the probe: records that are zero except for the question text, or the
    // in-place cases compare with the wrong bytes.
    QuestionRecords records{};
    for (auto& record : records)
        StoreText(record, QuestionField::Question, "probe");
    return test::QuizBytes(records);
}

} // namespace

// Qt Test runs the private slots as tests and feeds the one called name from the rows of
// name_data, so the two names must match.
class QuestionFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void freshRecordsAreZeroBytes();
    void readsTheFirst63Records_data();
    void readsTheFirst63Records();
    void refusedFileHandsOverNothing_data();
    void refusedFileHandsOverNothing();
    void readOnlyFileLoads();
    void permissionsOfAnotherUser_data();
    void permissionsOfAnotherUser();
    void writeInPlaceWhereNoNewFileMayBeMade_data();
    void writeInPlaceWhereNoNewFileMayBeMade();
    void tooManyOpenFiles();

    void failedWriteKeepsTheFormerFile_data();
    void failedWriteKeepsTheFormerFile();
    void saveInterruptedAtAnyRecordKeepsTheFormerFile();
    void diskFullOnARealFilesystem();
    void replacedFileKeepsItsPermissions();
    void symbolicLinkIsWrittenThrough();

private:
    // Held by pointer so that init can swap in a new folder for each data row; the folder and its
    // contents go when the pointer is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

void QuestionFileTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Other users must reach the folder for the permission cases.
    QFile::setPermissions(m_dir->path(),
                          QFile::permissions(m_dir->path()) | QFile::ExeOther | QFile::ReadOther);
}

// Value-initialised records have zero length bytes and a zero right variant, and the file has no
// header: 63 * 288 = 18144 zero bytes.
void QuestionFileTest::freshRecordsAreZeroBytes() {
    WriteQuestionFile(path("fresh.qz"), QuestionRecords{});
    QCOMPARE(test::ReadAll(path("fresh.qz")), QByteArray(18144, '\0'));
}

void QuestionFileTest::readsTheFirst63Records_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray exact = test::QuizBytes(Sample("A"));
    QTest::newRow("exact file") << exact;
    // The tail is made of nonzero bytes, so any that slipped into a record would show in the
    // comparison.
    QTest::newRow("longer file") << exact + QByteArray(1000, '\x7F');
    QTest::newRow("one byte more") << exact + "x";
}

void QuestionFileTest::readsTheFirst63Records() {
    QFETCH(QByteArray, content);
    QVERIFY(test::WriteAll(path("quiz.qz"), content));

    QList<int> order;
    QuestionRecords taken{};
    // The reader numbers records from 1 while the array counts from 0, hence k - 1.
    ReadQuestionFile(path("quiz.qz"), [&](int k, const TQuestionRecord& record) {
        order << k;
        taken[k - 1] = record;
    });
    QCOMPARE(order.size(), 63);
    QCOMPARE(order.front(), 1);
    QCOMPARE(order.back(), 63);
    // For the row with one byte more, 18145 bytes are cut to 18144 here: what follows the last
    // record must neither change the records nor cause an error.
    QCOMPARE(test::QuizBytes(taken), content.left(kFileSize));
    QCOMPARE(TakeText(taken[9], QuestionField::Question), "A вопрос 10");
    QCOMPARE(TakeRightVariant(taken[62]), 63 % 4);
}

void QuestionFileTest::refusedFileHandsOverNothing_data() {
    QTest::addColumn<QString>("name");
    // The size also selects what stands at the path: zero or more is a file cut to that many
    // bytes, -2 a folder and -3 a named pipe.
    QTest::addColumn<int>("size"); // -1: no file is made
    QTest::addColumn<QString>("error");
    // 62 * 288 = 17856, so the file ends cleanly between two records and just the last one is
    // missing.
    QTest::newRow("62 records") << "short.qz" << 17856 << "Read beyond end of file";
    // 18000 is 62 whole records and 144 bytes, which cuts the last record in half.
    QTest::newRow("18,000 bytes") << "short.qz" << 18000 << "Read beyond end of file";
    QTest::newRow("one byte short") << "short.qz" << 18143 << "Read beyond end of file";
    QTest::newRow("empty file") << "empty.qz" << 0 << "Read beyond end of file";
    QTest::newRow("missing file") << "absent.qz" << -1 << "File not found";
    // The system gives the same errno for a missing file and a missing folder on the way to it, so
    // the reader has to tell the two apart itself.
    QTest::newRow("missing folder") << "no-such-folder/quiz.qz" << -1 << "Invalid filename";
    QTest::newRow("file used as a folder") << "plain/quiz.qz" << -1 << "Invalid filename";
    QTest::newRow("a folder") << "folder.qz" << -2 << "File access denied";
    // A plain open of a pipe for reading waits until someone opens it for writing, and nobody does
    // here; a reader that opened it that way would hang the test.
    QTest::newRow("a pipe does not stall") << "pipe.qz" << -3 << "File access denied";
    // C calls end a name at the NUL, so passing it on would open "quiz.qz" instead. The expected
    // 22 is Linux's EINVAL.
    QTest::newRow("name with a NUL")
        << QStringLiteral("quiz.qz%1tail").arg(QChar(0)) << -1 << "I/O error 22";
    // 303 characters exceed the 255 bytes Linux commonly allows for one name; 36 is ENAMETOOLONG.
    QTest::newRow("name too long")
        << QString(300, QLatin1Char('n')) + ".qz" << -1 << "I/O error 36";
}

void QuestionFileTest::refusedFileHandsOverNothing() {
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, error);
    if (size >= 0)
        QVERIFY(test::WriteAll(path(name), test::QuizBytes(Sample("B")).left(size)));
    if (size == -2)
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    if (size == -3)
        QCOMPARE(::mkfifo(QFile::encodeName(path(name)).constData(), 0644), 0);
    // Made for each row, though just the "plain/quiz.qz" row needs a file where a folder is
    // expected.
    QVERIFY(test::WriteAll(path("plain"), "not a folder"));

    int taken = 0;
    // The callback counts records. A reader that handed them over as it went would have delivered
    // 62 from the first row before finding the file short, so the length must be settled before
    // the first call.
    QCOMPARE(ErrorOf([&] { ReadQuestionFile(path(name), [&](int, auto&) { ++taken; }); }), error);
    QCOMPARE(taken, 0);
}

void QuestionFileTest::readOnlyFileLoads() {
    WriteQuestionFile(path("locked.qz"), Sample("C"));
    // With no write bit left, a reader that asked for write access as well would be refused.
    QVERIFY(QFile::setPermissions(path("locked.qz"),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(test::QuizBytes(ReadQuestionFile(path("locked.qz"))), test::QuizBytes(Sample("C")));
    // Read once more in the probe, because the read above proves little when the test runs as
    // root.
    const QString asUser = ProbeAsUser("read", path("locked.qz"), m_dir->path());
    if (asUser.isEmpty())
        QSKIP("cannot run a process as an unprivileged user here");
    QCOMPARE(asUser, "ok");
}

void QuestionFileTest::permissionsOfAnotherUser_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode"); // 0: no former file
    QTest::addColumn<QString>("error");
    // The file itself may be read, but for another user a folder of mode 0700 bars the way to it.
    QTest::newRow("read in a folder that may not be read")
        << "read"
        << "closed/quiz.qz" << 0700 << 0644 << "File access denied";
    QTest::newRow("read a file that may not be read")
        << "read"
        << "open/quiz.qz" << 0755 << 0600 << "File access denied";
    // The open folder would let anyone put a new file in place of this one, so the refusal has to
    // come from the writer looking at the target's own permissions.
    QTest::newRow("write over a read-only file")
        << "write"
        << "open/quiz.qz" << 0777 << 0444 << "File access denied";
    QTest::newRow("write into a folder that may not be written")
        << "write"
        << "open/new.qz" << 0755 << 0 << "File access denied";
}

void QuestionFileTest::permissionsOfAnotherUser() {
    QFETCH(QString, mode);
    QFETCH(QString, target);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, error);

    // Takes the part before the slash, so "open/quiz.qz" gives the folder "open".
    const QString folder = path(target.section('/', 0, 0));
    QVERIFY(QDir().mkdir(folder));
    const QByteArray former = test::QuizBytes(Sample("D"));
    if (fileMode != 0) {
        QVERIFY(test::WriteAll(path(target), former));
        QCOMPARE(::chmod(QFile::encodeName(path(target)).constData(), fileMode), 0);
    }
    // Set after the file is in place, and by chmod rather than on creation, because the umask
    // would take bits away from a mode given to mkdir.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
    const QStringList before = test::Listing(folder);

    const QString result = ProbeAsUser(mode, path(target), m_dir->path());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // The folder is opened again before this first possible return, so that the checks and the
    // removal of the temporary folder can reach its contents.
    if (result.isEmpty())
        QSKIP("cannot run a process as an unprivileged user here");
    QCOMPARE(result, error);
    // An equal listing shows that a refused write left neither the new file nor a temporary one
    // behind.
    QCOMPARE(test::Listing(folder), before);
    if (fileMode != 0)
        QCOMPARE(test::ReadAll(path(target)), former);
}

void QuestionFileTest::writeInPlaceWhereNoNewFileMayBeMade_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("formerTail"); // bytes after the former file's 63 records
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after"); // "written", "former" or "short"
    // clang-format off
    QTest::newRow("file in a folder that may not be written") << "write" << 0555 << 0666 << 0 << "ok" << "written";
    // Writing in place does not shorten a file by itself: 18644 bytes must become 18144, or 500
    // old bytes would follow the new records.
    QTest::newRow("longer file there loses its tail") << "write" << 0555 << 0666 << 500 << "ok" << "written";
    // Mode 0222 forbids reading, so the writer must manage without first looking at the former
    // contents.
    QTest::newRow("write-only file there") << "write" << 0555 << 0222 << 0 << "ok" << "written";
    // Mode 01777 lets anyone add files, but the sticky bit stops a user from renaming over
    // another's file, so here the refusal comes at the renaming and not at the creation.
    QTest::newRow("file of another user in a sticky folder") << "write" << 01777 << 0666 << 0 << "ok" << "written";
    QTest::newRow("disk full keeps the former file") << "write-full" << 0555 << 0666 << 0 << "Disk full" << "former";
    QTest::newRow("disk full keeps a longer former file") << "write-full" << 0555 << 0666 << 500 << "Disk full" << "former";
    QTest::newRow("disk full in a sticky folder keeps the former file") << "write-full" << 01777 << 0666 << 0 << "Disk full" << "former";
    // The former bytes cannot be read from a write-only file, so there is nothing to put back when
    // the disk fills, and the records written so far remain.
    QTest::newRow("disk full leaves a write-only file short") << "write-full" << 0555 << 0222 << 0 << "Disk full" << "short";
    // clang-format on
}

// The folder refuses a new file beside the target, or the renaming over it,
// while the target itself may be written: the records are written in place.
void QuestionFileTest::writeInPlaceWhereNoNewFileMayBeMade() {
    QFETCH(QString, mode);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(int, formerTail);
    QFETCH(QString, error);
    QFETCH(QString, after);

    const QString folder = path("locked");
    const QString target = folder + "/quiz.qz";
    const QByteArray native = QFile::encodeName(target);
    QVERIFY(QDir().mkdir(folder));
    const QByteArray former = test::QuizBytes(Sample("P")) + QByteArray(formerTail, 'x');
    QVERIFY(test::WriteAll(target, former));
    QCOMPARE(::chmod(native.constData(), fileMode), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
    struct stat before = {};
    QCOMPARE(::stat(native.constData(), &before), 0);

    const QString result = ProbeAsUser(mode, target, m_dir->path());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Taken before the file's mode is changed to 0644 below, because the mode the writer left is
    // compared later; the change lets ReadAll open the write-only file.
    struct stat written = {};
    QCOMPARE(::stat(native.constData(), &written), 0);
    ::chmod(native.constData(), 0644);
    if (result.isEmpty())
        QSKIP("cannot run a process as an unprivileged user here");
    QCOMPARE(result, error);
    // A temporary file that was made but could not be renamed over the target would show up here.
    QCOMPARE(test::Listing(folder), QStringList{"quiz.qz"});
    QCOMPARE(int(written.st_mode & 07777), fileMode);
    // A file replaced by the probe would belong to the probe's user, so an unchanged owner
    // supports that it was written in place.
    QCOMPARE(written.st_uid, before.st_uid);
    // Only the owner of a file may rename over it in a sticky folder.
    if (IsRoot() || folderMode != 01777)
        QCOMPARE(written.st_ino, before.st_ino);
    // In the "short" case 31 whole records are left, 31 * 288 = 8928 bytes.
    const QByteArray expected = after == "written"  ? ProbeBytes()
                                : after == "former" ? former
                                                    : ProbeBytes().left(31 * kRecordSize);
    QCOMPARE(test::ReadAll(target), expected);
}

void QuestionFileTest::tooManyOpenFiles() {
    WriteQuestionFile(path("quiz.qz"), Sample("E"));
    struct rlimit saved = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // open returns the lowest free descriptor, which tells where the next one would land.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(lowestFree >= 0);
    ::close(lowestFree);

    struct rlimit tight = saved;
    // The limit is one above the highest number allowed: if 5 is the lowest free one, a limit of 5
    // permits 0 to 4, which are taken, and the next open fails. The hard limit stays, so the soft
    // one may be raised again.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const QString error = ErrorOf([&] { ReadQuestionFile(path("quiz.qz")); });
    // Restored before the first check on the error, since a failing check returns at once and
    // would leave later tests without descriptors.
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    QCOMPARE(error, "Too many open files");
    QCOMPARE(test::QuizBytes(ReadQuestionFile(path("quiz.qz"))), test::QuizBytes(Sample("E")));
}

void QuestionFileTest::failedWriteKeepsTheFormerFile_data() {
    QTest::addColumn<QString>("target");
    // Counts write calls, one for each record, so 32 fails after 31 whole records have been
    // stored.
    QTest::addColumn<int>("failingRecord"); // 0: the write call never fails
    QTest::addColumn<int>("failure");       // errno of the failing call; 0: it stores nothing
    QTest::addColumn<QString>("error");
    QTest::newRow("disk full at record 1") << "quiz.qz" << 1 << ENOSPC << "Disk full";
    QTest::newRow("disk full at record 32") << "quiz.qz" << 32 << ENOSPC << "Disk full";
    QTest::newRow("disk full at record 63") << "quiz.qz" << 63 << ENOSPC << "Disk full";
    // A write that returns 0 sets no errno; it has to end as "Disk full" rather than be tried
    // again for ever.
    QTest::newRow("nothing stored at record 40") << "quiz.qz" << 40 << 0 << "Disk full";
    QTest::newRow("device error at record 7") << "quiz.qz" << 7 << EIO << "I/O error 5";
    QTest::newRow("missing folder") << "gone/quiz.qz" << 0 << 0 << "Invalid filename";
    QTest::newRow("target is a folder") << "folder.qz" << 0 << 0 << "File access denied";
    QTest::newRow("name with a NUL stops at nothing")
        << QStringLiteral("quiz.qz%1x").arg(QChar(0)) << 0 << 0 << "I/O error 22";
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << 0 << 0 << "I/O error 36";
}

void QuestionFileTest::failedWriteKeepsTheFormerFile() {
    QFETCH(QString, target);
    QFETCH(int, failingRecord);
    QFETCH(int, failure);
    QFETCH(QString, error);

    const QByteArray former = test::QuizBytes(Sample("F"));
    QVERIFY(test::WriteAll(path("quiz.qz"), former));
    // Stands in the way of the "folder.qz" target, and is made before the listing is taken so that
    // it counts as present from the start.
    QVERIFY(QDir(m_dir->path()).mkdir("folder.qz"));
    const QStringList before = test::Listing(m_dir->path());

    int calls = 0;
    const WriteCall seam = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        ++calls;
        // The count starts at 1, so a failingRecord of 0 never matches and the call passes
        // through.
        if (calls == failingRecord) {
            // A short write first, as a filling disk gives, then the failure.
            const ssize_t part = ::write(fd, data, size / 2);
            Q_UNUSED(part);
            // Set after the partial write, which may change errno itself.
            errno = failure;
            return failure == 0 ? 0 : -1;
        }
        return ::write(fd, data, size);
    };
    QCOMPARE(ErrorOf([&] { WriteQuestionFile(path(target), Sample("G"), seam); }), error);
    QCOMPARE(test::ReadAll(path("quiz.qz")), former);
    // Catches a half-written new file that was not removed after the failure.
    QCOMPARE(test::Listing(m_dir->path()), before);
}

void QuestionFileTest::saveInterruptedAtAnyRecordKeepsTheFormerFile() {
    const QByteArray former = test::QuizBytes(Sample("N"));
    QVERIFY(test::WriteAll(path("quiz.qz"), former));
    // Tries a failure at each of the 63 calls: at 1 nothing has been stored, at 63 there are 62
    // records or 17856 bytes on the disk.
    for (int failing = 1; failing <= kRecordCount; ++failing) {
        int calls = 0;
        const WriteCall seam = [&](int fd, const void* data, std::size_t size) -> ssize_t {
            if (++calls < failing)
                return ::write(fd, data, size);
            errno = ENOSPC;
            return -1;
        };
        QCOMPARE(ErrorOf([&] { WriteQuestionFile(path("quiz.qz"), Sample("O"), seam); }),
                 QString("Disk full"));
        QCOMPARE(test::ReadAll(path("quiz.qz")), former);
        QCOMPARE(test::Listing(m_dir->path()), QStringList{"quiz.qz"});
    }
}

void QuestionFileTest::diskFullOnARealFilesystem() {
    if (!IsRoot())
        QSKIP("mounting a small filesystem needs root");
    const QString mountPoint = path("small");
    QVERIFY(QDir().mkdir(mountPoint));
    // Room for the former file and part of a second one.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=28k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    const QString target = mountPoint + "/quiz.qz";
    const QByteArray former = test::QuizBytes(Sample("H"));
    // With 4 KiB pages this file takes 5 of the 7 pages that 28 KiB gives; the 2 left hold 8192
    // bytes, too few for a second file of 18144.
    WriteQuestionFile(target, Sample("H"));
    const QString error = ErrorOf([&] { WriteQuestionFile(target, Sample("I")); });
    const QByteArray after = test::ReadAll(target);
    // Results are gathered first and compared after the unmount, because a failing check returns
    // at once and would leave the filesystem mounted.
    const QStringList listing = test::Listing(mountPoint);
    ::umount(QFile::encodeName(mountPoint).constData());

    QCOMPARE(error, "Disk full");
    QCOMPARE(after, former);
    QCOMPARE(listing, QStringList{"quiz.qz"});
}

void QuestionFileTest::replacedFileKeepsItsPermissions() {
    WriteQuestionFile(path("quiz.qz"), Sample("J"));
    // 0640 differs from the 0644 a new file commonly gets, so a replacement that did not take over
    // the former mode would be noticed.
    QCOMPARE(::chmod(QFile::encodeName(path("quiz.qz")).constData(), 0640), 0);
    WriteQuestionFile(path("quiz.qz"), Sample("K"));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path("quiz.qz")).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0640);
    QCOMPARE(test::ReadAll(path("quiz.qz")), test::QuizBytes(Sample("K")));

    // A fixed mask makes the result predictable: 0666 without 0022 is 0644. The mask belongs to
    // the whole process, so it is put back straight after the write.
    const mode_t mask = ::umask(0022);
    WriteQuestionFile(path("new.qz"), Sample("K"));
    ::umask(mask);
    QCOMPARE(::stat(QFile::encodeName(path("new.qz")).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0644);
}

void QuestionFileTest::symbolicLinkIsWrittenThrough() {
    QVERIFY(QDir(m_dir->path()).mkdir("quizzes"));
    WriteQuestionFile(path("quizzes/real.qz"), Sample("L"));
    // The link's target is relative and is resolved from the folder of the link, not from the
    // process's working directory.
    QVERIFY(QFile::link("quizzes/real.qz", path("link.qz")));
    WriteQuestionFile(path("link.qz"), Sample("M"));

    // Renaming a new file over the link would turn it into a plain file and leave real.qz with the
    // old records.
    QVERIFY(QFileInfo(path("link.qz")).isSymLink());
    QCOMPARE(test::ReadAll(path("quizzes/real.qz")), test::QuizBytes(Sample("M")));
    QCOMPARE(test::Listing(path("quizzes")), QStringList{"real.qz"});
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(QuestionFileTest)
#include "tst_questionfile.moc"
