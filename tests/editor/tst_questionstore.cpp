// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editortestkit.h"
#include "questionstore.h"

#include <QTemporaryDir>
#include <QTest>

using trimarka::EditorSlot;
using trimarka::EInOutError;
using trimarka::kFileSize;
using trimarka::kRecordSize;
using trimarka::QuestionStore;
using trimarka::SlotView;
namespace test = trimarka::test;

using VariantCounts = std::array<int, 3>;

namespace {

// The defaults make View({}) an empty slot with no button checked, the same view that an untouched
// slot shows.
SlotView View(const QString& question, int checked = 0, const QString& v1 = {},
              const QString& v2 = {}, const QString& v3 = {}) {
    return SlotView{question, {v1, v2, v3}, checked};
}

// Goes to slot number by stepping with empty, unchecked views, as a teacher
// who types nothing on the way.
void GoTo(QuestionStore& store, int number) {
    // Only the question is passed back, so a slot left on the way loses its variant texts, while
    // its right variant stays because 0 is passed as checked. The number must lie in 1 to 63:
    // stepping stops at both ends, and the loop would never finish for a number beyond them.
    while (store.CurrentNumber() < number)
        store.Next(View(store.Slot(store.CurrentNumber()).question));
    while (store.CurrentNumber() > number)
        store.Previous(View(store.Slot(store.CurrentNumber()).question));
}

// A call keeps the commas inside parentheses. A bare braced list would be split by the
// preprocessor into extra QCOMPARE arguments.
VariantCounts Counters(int first, int second, int third) {
    return {first, second, third};
}

} // namespace

class TestQuestionStore : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyAtSlotOne();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row, so the two names must stay in step.
    void steppingStopsAtBothEnds_data();
    void steppingStopsAtBothEnds();
    void steppingStoresTheViewIntoTheSlotLeft();
    void storedRightVariant_data();
    void storedRightVariant();
    void shownRightVariant_data();
    void shownRightVariant();
    void countersFollowEveryChange();
    void clearCurrentSlot();
    void clearAllSlotsKeepsSlotRecords();
    void saveWritesTheFileLayout();
    void longTextsWholeInFileFittedInRecord();
    void recordsKeepTailsOfLongerTexts();
    void roundTripIsByteForByte();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void failedSaveChangesNothing();

private:
    // One folder serves the whole run and is removed with the test object. Tests therefore use
    // file names of their own, and the rows of one test may overwrite each other's files.
    QTemporaryDir m_dir;
};

void TestQuestionStore::startsEmptyAtSlotOne() {
    const QuestionStore store;
    QCOMPARE(store.CurrentNumber(), 1);
    QCOMPARE(store.VariantCounters(), Counters(0, 0, 0));
    for (int k = 1; k <= trimarka::kSlotCount; ++k)
        QCOMPARE(store.Slot(k), EditorSlot{});
    QCOMPARE(store.SlotRecords(), trimarka::QuestionRecords{});
}

void TestQuestionStore::steppingStopsAtBothEnds_data() {
    QTest::addColumn<int>("nexts");
    QTest::addColumn<int>("previouses");
    QTest::addColumn<int>("reached");
    QTest::newRow("previous at 1 stays at 1") << 0 << 1 << 1;
    QTest::newRow("next from 1 gives 2") << 1 << 0 << 2;
    QTest::newRow("62 nexts reach 63") << 62 << 0 << 63;
    // From slot 1, 62 steps reach 63 and the other 8 of the 70 must change nothing.
    QTest::newRow("next at 63 stays at 63") << 70 << 0 << 63;
    QTest::newRow("back from the end") << 70 << 3 << 60;
    // Five steps lead to 6, five steps back return to 1, and the remaining four stay there.
    QTest::newRow("back past the start") << 5 << 9 << 1;
}

void TestQuestionStore::steppingStopsAtBothEnds() {
    QFETCH(int, nexts);
    QFETCH(int, previouses);
    QFETCH(int, reached);
    QuestionStore store;
    for (int i = 0; i < nexts; ++i)
        store.Next(View({}));
    for (int i = 0; i < previouses; ++i)
        store.Previous(View({}));
    QCOMPARE(store.CurrentNumber(), reached);
}

void TestQuestionStore::steppingStoresTheViewIntoTheSlotLeft() {
    QuestionStore store;
    store.Next(View("first", 1, "a", "b", "c"));
    // The outer parentheses protect the commas in the braces from the QCOMPARE macro. The last
    // three members stay empty or 0 when a slot is filled by a step.
    QCOMPARE(store.Slot(1), (EditorSlot{"first", {"a", "b", "c"}, 1, {}, {}, 0}));
    QCOMPARE(store.CurrentSlotView(), View({}));

    store.Previous(View("second"));
    QCOMPARE(store.Slot(2).question, QString("second"));
    QCOMPARE(store.CurrentSlotView(), View("first", 1, "a", "b", "c"));

    // At either end the step stores the view and shows the same slot again.
    store.Previous(View("first again", 2));
    QCOMPARE(store.CurrentNumber(), 1);
    QCOMPARE(store.CurrentSlotView(), View("first again", 2));
    // At 63 there is no next slot, so the step below must still store its view instead of dropping
    // it along with the move.
    GoTo(store, 63);
    store.Next(View("last", 3));
    QCOMPARE(store.CurrentNumber(), 63);
    QCOMPARE(store.CurrentSlotView(), View("last", 3));
}

// A checked button replaces the stored right variant, but 0 means that no button was checked and
// keeps what is stored. Unchecking can therefore not reset a slot; clearing does that.
void TestQuestionStore::storedRightVariant_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("after");
    QTest::newRow("none checked keeps 0") << 0 << 0 << 0;
    QTest::newRow("none checked keeps 2") << 2 << 0 << 2;
    QTest::newRow("checked 1 over 2") << 2 << 1 << 1;
    QTest::newRow("checked 3 over 0") << 0 << 3 << 3;
    QTest::newRow("checked 2 over 2") << 2 << 2 << 2;
}

void TestQuestionStore::storedRightVariant() {
    QFETCH(int, before);
    QFETCH(int, checked);
    QFETCH(int, after);
    QuestionStore store;
    // The first step gives slot 1 its starting value, the step back stores an empty view into slot
    // 2 only, and the last step stores the view under test into slot 1.
    store.Next(View("q", before));
    store.Previous(View({}));
    store.Next(View("q", checked));
    QCOMPARE(store.Slot(1).rightVariant, after);
}

void TestQuestionStore::shownRightVariant_data() {
    QTest::addColumn<int>("rightVariant");
    QTest::addColumn<int>("checked");
    QTest::addColumn<VariantCounts>("counters");
    QTest::newRow("0") << 0 << 0 << Counters(0, 0, 0);
    QTest::newRow("1") << 1 << 1 << Counters(1, 0, 0);
    QTest::newRow("2") << 2 << 2 << Counters(0, 1, 0);
    QTest::newRow("3") << 3 << 3 << Counters(0, 0, 1);
    // Only 1 to 3 have a button and a counter. Any other number has to survive in the slot without
    // selecting a button or indexing the three counters.
    QTest::newRow("7 from a file") << 7 << 0 << Counters(0, 0, 0);
    QTest::newRow("-1 from a file") << -1 << 0 << Counters(0, 0, 0);
}

// A value read from a file is held unchanged, shown as no checked button and
// counted nowhere, and stays as it is while no button is stored.
void TestQuestionStore::shownRightVariant() {
    QFETCH(int, rightVariant);
    QFETCH(int, checked);
    QFETCH(VariantCounts, counters);
    const QByteArray file = test::QuizWithRightVariant(1, rightVariant);
    const QString path = m_dir.filePath("variant.qz");
    QVERIFY(test::WriteAll(path, file));

    QuestionStore store;
    store.OpenQuestions(path);
    QCOMPARE(store.Slot(1).rightVariant, rightVariant);
    QCOMPARE(store.CurrentSlotView().checkedVariant, checked);
    QCOMPARE(store.VariantCounters(), counters);

    // For 7 the view says 0 checked, so storing it keeps 7. Had the shown 0 been stored instead,
    // the saved file would differ from the one opened.
    store.Next(store.CurrentSlotView());
    QCOMPARE(store.Slot(1).rightVariant, rightVariant);
    const QString again = m_dir.filePath("variant-again.qz");
    store.SaveQuestions(again);
    // Comparing whole files also proves that opening, showing and storing the slot altered none of
    // its texts.
    QCOMPARE(test::ReadAll(again), file);
}

// The counters tell how many slots have right variant 1, 2 and 3. Steps, clearing and opening
// refresh them, while StoreCurrentSlot leaves them as they were until Recount is called.
void TestQuestionStore::countersFollowEveryChange() {
    QuestionStore store;
    store.Next(View("1", 2));
    QCOMPARE(store.VariantCounters(), Counters(0, 1, 0));
    store.Next(View("2", 2));
    store.Next(View("3", 3));
    QCOMPARE(store.VariantCounters(), Counters(0, 2, 1));
    // This stores 1 into slot 4 and returns to slot 3. The right variants of slots 1 to 4 are now
    // 2, 2, 3 and 1, which gives the counts 1, 2, 1.
    store.Previous(View("4", 1));
    QCOMPARE(store.VariantCounters(), Counters(1, 2, 1));

    // Storing without a step does not count; the recount does.
    GoTo(store, 2);
    // Slot 2 changes from 2 to 1, so the recount moves one from the second counter to the first:
    // 1, 2, 1 becomes 2, 1, 1.
    store.StoreCurrentSlot(View("2", 1));
    QCOMPARE(store.VariantCounters(), Counters(1, 2, 1));
    store.Recount();
    QCOMPARE(store.VariantCounters(), Counters(2, 1, 1));

    // Clearing slot 2 takes its right variant 1 out of the count at once, without a separate
    // recount.
    store.ClearCurrentSlot();
    QCOMPARE(store.VariantCounters(), Counters(1, 1, 1));

    const QString path = m_dir.filePath("counted.qz");
    store.SaveQuestions(path);
    store.ClearAllSlots();
    QCOMPARE(store.VariantCounters(), Counters(0, 0, 0));
    store.OpenQuestions(path);
    QCOMPARE(store.VariantCounters(), Counters(1, 1, 1));
}

void TestQuestionStore::clearCurrentSlot() {
    QuestionStore store;
    store.Next(View("kept", 1));
    store.Next(View("cleared", 3, "a", "b", "c"));
    // The empty view goes into slot 3, the slot being left, so slot 2 is current again with its
    // texts and right variant 3 intact.
    store.Previous(View({}));
    QCOMPARE(store.VariantCounters(), Counters(1, 0, 1));

    store.ClearCurrentSlot();
    QCOMPARE(store.CurrentNumber(), 2);
    QCOMPARE(store.Slot(2), EditorSlot{});
    QCOMPARE(store.CurrentSlotView(), View({}));
    QCOMPARE(store.Slot(1).question, QString("kept"));
    QCOMPARE(store.VariantCounters(), Counters(1, 0, 0));

    // Moving on without checking a button leaves right variant 0.
    store.Next(store.CurrentSlotView());
    QCOMPARE(store.Slot(2).rightVariant, 0);
}

// The slots are what the editor shows; the slot records are the fixed-size records last saved or
// opened. Clearing resets the first and must leave the second, on which later saves build.
void TestQuestionStore::clearAllSlotsKeepsSlotRecords() {
    QuestionStore store;
    store.Next(View("one", 2));
    GoTo(store, 40);
    store.Next(View("forty", 3));
    const QString path = m_dir.filePath("before-clear.qz");
    store.SaveQuestions(path);
    // Taken after the save, because typing alone does not fill the records; an earlier copy would
    // be empty and the comparison at the end would prove little.
    const trimarka::QuestionRecords records = store.SlotRecords();

    store.ClearAllSlots();
    QCOMPARE(store.CurrentNumber(), 1);
    QCOMPARE(store.VariantCounters(), Counters(0, 0, 0));
    for (int k = 1; k <= trimarka::kSlotCount; ++k)
        QCOMPARE(store.Slot(k), EditorSlot{});
    QCOMPARE(store.SlotRecords(), records);
}

// The file is checked against the layout itself: 63 records of 288 bytes, four
// 71-byte texts in windows-1251 with a length byte, a little-endian int32.
void TestQuestionStore::saveWritesTheFileLayout() {
    QuestionStore store;
    const QString empty = m_dir.filePath("empty.qz");
    store.SaveQuestions(empty);
    // An empty store writes zero bytes throughout: length 0 for each text, right variant 0, and 63
    // times 288, or 18144, bytes in all.
    QCOMPARE(test::ReadAll(empty), QByteArray(kFileSize, '\0'));

    store.Next(View(QString::fromUtf8("Вопрос"), 2, "v1", "", "v3"));
    GoTo(store, 63);
    store.Next(View("last", 3, "", "x"));
    const QString path = m_dir.filePath("layout.qz");
    store.SaveQuestions(path);

    QByteArray expected(kFileSize, '\0');
    // The four texts start at 0, 71, 142 and 213 within a record, and the right variant follows at
    // 284. The six Cyrillic letters take one byte each, so the length byte is 6, not the 12 of
    // UTF-8.
    test::PutField(expected, 1, 0, QByteArray("\xC2\xEE\xEF\xF0\xEE\xF1"));
    test::PutField(expected, 1, 71, "v1");
    test::PutField(expected, 1, 213, "v3");
    test::PutRightVariant(expected, 1, 2);
    test::PutField(expected, 63, 0, "last");
    test::PutField(expected, 63, 142, "x");
    test::PutRightVariant(expected, 63, 3);
    QCOMPARE(test::ReadAll(path), expected);
}

// A text field has room for 70 characters. The lengths 70 and 71 stand on either side of that
// limit, so the first must be written whole and the second cut.
void TestQuestionStore::longTextsWholeInFileFittedInRecord() {
    const QString question100 = QString("q").repeated(100);
    const QString variant70 = QString("v").repeated(70);
    const QString variant71 = QString("w").repeated(71);
    QuestionStore store;
    GoTo(store, 3);
    store.Next(View(question100, 1, variant70, variant71));
    // Stepping back from the empty slot 4 shows slot 3 again, proving that the slot itself holds
    // all 100 characters before any file is involved.
    store.Previous(store.CurrentSlotView());
    QCOMPARE(store.CurrentSlotView().question, question100);

    // A classic reader sees each long text cut with «…» (once, the first 70
    // characters, which lost the rest without a word); the whole texts follow
    // the records.
    const QString path = m_dir.filePath("long.qz");
    store.SaveQuestions(path);
    QCOMPARE(store.Slot(3).question, question100);
    QByteArray expected(kFileSize, '\0');
    // The ellipsis is the single byte 0x85 in windows-1251, so 69 characters and the mark fill the
    // 70 exactly.
    test::PutField(expected, 3, 0, QByteArray(69, 'q') + "\x85");
    test::PutField(expected, 3, 71, QByteArray(70, 'v'));
    test::PutField(expected, 3, 142, QByteArray(69, 'w') + "\x85");
    test::PutRightVariant(expected, 3, 1);
    const QByteArray saved = test::ReadAll(path);
    QVERIFY(saved.size() > kFileSize);
    QCOMPARE(saved.left(kFileSize), expected);
    // The records held in memory are the fitted ones, equal to what is read from the file,
    // although the slot keeps the whole text.
    QCOMPARE(store.SlotRecords(), trimarka::ReadQuestionFile(path));

    QuestionStore reopened;
    // The returned text is empty for this file, and the whole texts replace the cut ones from the
    // records.
    QCOMPARE(reopened.OpenQuestions(path), QString());
    QCOMPARE(reopened.Slot(3), (EditorSlot{question100, {variant70, variant71, {}}, 1, {}, {}, 0}));
}

// A shorter text saved into a record that held a longer one leaves the longer
// one's tail after it, whether the longer one was saved or opened earlier.
void TestQuestionStore::recordsKeepTailsOfLongerTexts() {
    QuestionStore store;
    store.Next(View("abcdef", 1));
    const QString first = m_dir.filePath("tails-1.qz");
    store.SaveQuestions(first);

    store.Previous(View({}));
    // No button is checked, so slot 1 keeps right variant 1, which the expected file repeats
    // below.
    store.Next(View("ab"));
    const QString second = m_dir.filePath("tails-2.qz");
    store.SaveQuestions(second);
    QByteArray expected(kFileSize, '\0');
    test::PutField(expected, 1, 0, "abcdef");
    // The second PutField replaces the length 6 with 2 and rewrites "ab", leaving "cdef" in the
    // bytes behind it, just as the save must.
    test::PutField(expected, 1, 0, "ab");
    test::PutRightVariant(expected, 1, 1);
    QCOMPARE(test::ReadAll(second), expected);

    // Opened text, cleared slots: the record still holds the opened text.
    QByteArray opened(kFileSize, '\0');
    test::PutField(opened, 5, 71, "variant from a file");
    const QString openedPath = m_dir.filePath("tails-opened.qz");
    QVERIFY(test::WriteAll(openedPath, opened));
    store.OpenQuestions(openedPath);
    store.ClearAllSlots();
    GoTo(store, 5);
    // The opened text has 19 bytes and "var" is its beginning, so only the length byte changes,
    // from 19 to 3, and "iant from a file" stays behind it.
    store.Next(View({}, 0, "var"));
    const QString third = m_dir.filePath("tails-3.qz");
    store.SaveQuestions(third);
    QByteArray expectedThird = opened;
    test::PutField(expectedThird, 5, 71, "var");
    QCOMPARE(test::ReadAll(third), expectedThird);
}

void TestQuestionStore::roundTripIsByteForByte() {
    QByteArray file(kFileSize, '\0');
    for (int k = 1; k <= trimarka::kRecordCount; ++k) {
        test::PutField(file, k, 0, "a much longer question of record " + QByteArray::number(k));
        // Writing the short question over the long one plants leftover bytes in each record, so a
        // save that zeroed unused space would fail the comparison.
        test::PutField(file, k, 0, "Q" + QByteArray::number(k));
        test::PutField(file, k, 71, QByteArray(70, static_cast<char>('A' + k % 26)));
        test::PutField(file, k, 142, "\xE4\xE0"); // "да"
        test::PutField(file, k, 213, "");
        // The remainders 0 to 4 include 4, which has no button. Among 63 records, 1, 2 and 3 occur
        // 13 times each, while 0 and 4 occur 12 times each and are not counted.
        test::PutRightVariant(file, k, k % 5);
    }
    const QString path = m_dir.filePath("round.qz");
    // Bytes after the records that are not the store's own long texts must not stop the open, nor
    // come back in the saved file.
    QVERIFY(test::WriteAll(path, file + QByteArray("trailing data")));

    QuestionStore store;
    store.OpenQuestions(path);
    // For record 10 the letter is 'A' + 10, or 'K', and the right variant is 10 % 5, or 0.
    QCOMPARE(store.Slot(10),
             (EditorSlot{"Q10", {QString(70, 'K'), QString::fromUtf8("да"), {}}, 0, {}, {}, 0}));
    QCOMPARE(store.VariantCounters(), Counters(13, 13, 13));
    const QString saved = m_dir.filePath("round-saved.qz");
    store.SaveQuestions(saved);
    QCOMPARE(test::ReadAll(saved), file);

    QuestionStore fresh;
    fresh.OpenQuestions(saved);
    for (int k = 1; k <= trimarka::kSlotCount; ++k)
        QCOMPARE(fresh.Slot(k), store.Slot(k));
}

void TestQuestionStore::failedOpenChangesNothing_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty file") << 0 << "Read beyond end of file";
    QTest::newRow("62 records") << 62 * kRecordSize << "Read beyond end of file";
    // 62 records take 17856 bytes, so 18000 ends 144 bytes into the last one, halfway through its
    // 288.
    QTest::newRow("62 records and a part") << 18000 << "Read beyond end of file";
    // The size -1 tells the test to create no file at all, which must give a different message
    // from a file that is too short.
    QTest::newRow("no such file") << -1 << "File not found";
}

void TestQuestionStore::failedOpenChangesNothing() {
    QFETCH(int, size);
    QFETCH(QString, error);
    QuestionStore store;
    store.Next(View("typed before", 2, "a"));
    const QString before = m_dir.filePath("before-open.qz");
    // Saving first fills the slot records, so the last check can notice a failed open that
    // replaced or emptied them.
    store.SaveQuestions(before);
    const auto records = store.SlotRecords();

    const QString path = m_dir.filePath(QString("short-%1.qz").arg(size));
    if (size >= 0)
        QVERIFY(test::WriteAll(path, QByteArray(size, 'x')));
    try {
        store.OpenQuestions(path);
        // Reached only when the open returned normally, which would mean that a short file had
        // been accepted.
        QFAIL("the open did not fail");
    } catch (const EInOutError& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), error);
    }
    QCOMPARE(store.CurrentNumber(), 2);
    // Even with 62 complete records available, none may be applied: the file has to be read in
    // full before the first slot changes.
    QCOMPARE(store.Slot(1), (EditorSlot{"typed before", {"a", {}, {}}, 2, {}, {}, 0}));
    QCOMPARE(store.Slot(63), EditorSlot{});
    QCOMPARE(store.VariantCounters(), Counters(0, 1, 0));
    QCOMPARE(store.SlotRecords(), records);
}

void TestQuestionStore::failedSaveChangesNothing() {
    QTemporaryDir locked;
    // The folder lies in a directory of this test's own, so its changed permissions cannot disturb
    // the files of the other tests. An empty result means that the process may write everywhere,
    // as an administrator might, and the test is skipped.
    const QString folder = test::UnwritableFolder(locked.path());
    if (folder.isEmpty())
        QSKIP("no folder here refuses this process a new file");
    QuestionStore store;
    store.Next(View("never saved", 1));
    try {
        store.SaveQuestions(QDir(folder).filePath("quiz.qz"));
        QFAIL("the save did not fail");
    } catch (const EInOutError& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), QString("File access denied"));
    }
    // The records must take over the typed text only once the file is written; otherwise they
    // would describe a save that never happened.
    QCOMPARE(store.SlotRecords(), trimarka::QuestionRecords{});
    QVERIFY(!QFile::exists(QDir(folder).filePath("quiz.qz")));
    // Owner rights are restored so that QTemporaryDir can delete the directory when it goes out of
    // scope.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The store needs no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestQuestionStore)
#include "tst_questionstore.moc"
