// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's import, export and answer key items: where they stand in the
// menu, what each does to the slots, the boxes and the caption, and that a
// failed import changes nothing at all.

#include "cp1251.h"
#include "editortestkit.h"
#include "frmmain.h"
#include "importfaults.h"
#include "pixels.h"
#include "quizbank.h"
#include "wrappingedit.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trimarka;

namespace {

// Drives the editor's main window through its import, export and answer key items, with queued
// answers in place of dialogs. A test fills the queues with paths or decisions, fires a menu item,
// then reads back the slots, the boxes, the recorded errors and warnings, or the file written. The
// queues have to be filled before the item fires, because an empty one reads as a cancelled
// dialog. Several tests start from the same mixed state: a file opened, one slot stored and the
// next only typed. State flattens the window into one text, so that a test expecting no change can
// compare before and after.
struct Editor : test::EditorStandIns {
    explicit Editor(const QString& folder)
        : window(std::make_unique<TfrmMain>(Services(folder + "/KvizorEditor"))) {}

    QString Box(const char* name) const {
        return window->findChild<trimarka::WrappingEdit*>(QString::fromLatin1(name))->text();
    }
    // Fills the boxes of the current slot and checks rb1, rb2 or rb3, so right must be 1 to 3.
    // Nothing is stored yet: the text reaches the slot only when a later action, such as a step to
    // the next slot or an export, takes it from the boxes.
    void Type(const QString& question, const QString& v1, const QString& v2, const QString& v3,
              int right) const {
        window->findChild<trimarka::WrappingEdit*>("EditQuestion")->setText(question);
        window->findChild<trimarka::WrappingEdit*>("Editv1")->setText(v1);
        window->findChild<trimarka::WrappingEdit*>("Editv2")->setText(v2);
        window->findChild<trimarka::WrappingEdit*>("Editv3")->setText(v3);
        window->findChild<QRadioButton*>(QStringLiteral("rb%1").arg(right))->setChecked(true);
    }
    // Joins the three counters into one text, such as "20 21 21": how many slots have variant 1, 2
    // and 3 as the right one.
    QString Counters() const {
        QStringList counters;
        for (const char* name : {"lblS1", "lblS2", "lblS3"})
            counters.append(window->findChild<QLabel*>(QString::fromLatin1(name))->text());
        return counters.join(' ');
    }
    // Everything the teacher could see or save.
    QString State() const {
        QStringList state{
            window->windowTitle(), Counters(),    window->findChild<QLabel*>("lblNumber")->text(),
            Box("EditQuestion"),   Box("Editv1"), Box("Editv2"),
            Box("Editv3")};
        for (int k = 1; k <= kRecordCount; ++k) {
            // Slots are numbered from 1, while the question records used elsewhere in these tests
            // are indexed from 0.
            const EditorSlot& slot = window->Store().Slot(k);
            state.append(QStringList{slot.question, slot.variants[0], slot.variants[1],
                                     slot.variants[2], QString::number(slot.rightVariant)}
                             .join('|'));
        }
        // The bytes of the records are added in hex, so that a difference which the texts above do
        // not show still makes two states unequal.
        state.append(QString::fromLatin1(test::QuizBytes(window->Store().SlotRecords()).toHex()));
        return state.join('\n');
    }

    std::unique_ptr<TfrmMain> window;
};

// Question k of a quiz of count: right variant k % 3 + 1.
QByteArray CsvQuiz(int count) {
    QString text = QStringLiteral("Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный\r\n");
    for (int k = 1; k <= count; ++k)
        text += QStringLiteral("Вопрос %1?;один;два;три;%2\r\n").arg(k).arg(k % 3 + 1);
    return text.toUtf8();
}

} // namespace

class TestBankMenu : public QObject {
    Q_OBJECT

private:
    // One folder serves all the tests of this class, so files left by one test are still there for
    // the next. A test that needs a file absent has to use a name no other test writes, as
    // none.csv and out.doc do.
    QTemporaryDir m_dir;

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // A window that holds a file opened, a slot stepped past and text typed
    // but not stored.
    void Prepare(Editor& editor) {
        // Only the first question is filled, with variant 1 as the right one. Typing over it below
        // with variant 2 lets a test tell the opened text from the typed one.
        QuestionRecords records{};
        StoreText(records[0], QuestionField::Question, QStringLiteral("Открытый вопрос?"));
        StoreText(records[0], QuestionField::Variant1, QStringLiteral("да"));
        StoreRightVariant(records[0], 1);
        WriteQuestionFile(PathOf("open.qz"), records);
        editor.paths.answers = {PathOf("open.qz")};
        editor.window->mnuOpenClick();
        editor.Type("Набранный вопрос?", "а", "б", "в", 2);
        // The step stores the boxes into slot 1 and shows slot 2. What is typed next stays in the
        // boxes alone, so a test can see whether an action stores it, as export and printing do,
        // or leaves it be, as a failed import must.
        editor.window->sbtnRightClick();
        editor.Type("Набрано, не сохранено", "", "", "", 3);
    }

private slots:
    void itemsStandBelowTheExistingOnes() {
        Editor editor(m_dir.path());
        QMenu* file = nullptr;
        for (QAction* top : editor.window->menuBar()->actions())
            if (top->text() == QStringLiteral("Файл"))
                file = top->menu();
        // Leaves the test here if no menu has that title, before the pointer is used.
        QVERIFY(file);
        QStringList items;
        for (QAction* action : file->actions())
            items.append(action->isSeparator() ? QStringLiteral("—") : action->text());
        // The classic save comes last: the items before keep their places.
        QCOMPARE(items, (QStringList{"Открыть", "Сохранить", "Выход", "—", "Импорт…", "Экспорт…",
                                     "Печать ответов…", "—", "Сохранить как классический .qz…"}));
        // The new items take no key of the old ones.
        for (QAction* action : file->actions().mid(4))
            QVERIFY(action->shortcut().isEmpty());
    }

    void importReplacesTheSlots() {
        QVERIFY(test::WriteAll(PathOf("quiz.csv"), CsvQuiz(62)));
        Editor editor(m_dir.path());
        Prepare(editor);
        editor.bank.importAnswers = {PathOf("quiz.csv")};
        // Goes through the menu's action and not the window's method, so this also checks that the
        // item is connected to the import.
        editor.window->findChild<QAction*>("mnuImport")->trigger();

        QCOMPARE(editor.errors.texts, QStringList());
        // The parser's own result is the yardstick here: the window must hold exactly what it
        // returns. The literal checks that follow pin down the ends: slot 62 is the last one
        // filled and slot 63 is empty.
        const QuestionRecords expected = ParseQuiz(CsvQuiz(62), "quiz.csv").records;
        QCOMPARE(test::QuizBytes(editor.window->Store().SlotRecords()), test::QuizBytes(expected));
        QCOMPARE(editor.window->Store().Slot(62).question, QStringLiteral("Вопрос 62?"));
        QCOMPARE(editor.window->Store().Slot(63).question, QString());
        QCOMPARE(editor.window->windowTitle(), "quiz.csv - " + TfrmMain::EditorTitle());
        QCOMPARE(editor.window->Store().CurrentNumber(), 1);
        QCOMPARE(editor.Box("EditQuestion"), QStringLiteral("Вопрос 1?"));
        // The right variant is k % 3 + 1. Over 1 to 62, variant 1 falls on the multiples of 3,
        // which are 20, while variants 2 and 3 get 21 each.
        QCOMPARE(editor.Counters(), QStringLiteral("20 21 21"));
        // A game has nine questions, so 62 fill six games (54) and leave 8 for the seventh. An
        // incomplete quiz is still imported; it only brings a warning.
        QCOMPARE(editor.bank.warnings,
                 QStringList{"геймы 1–6 полные; гейм 7: 8 вопросов из 9\n"
                             "quiz.csv: задано клеток: 62 из 63, остальные пусты"});

        // Saved, the imported quiz is the question file qztool would write.
        editor.paths.answers = {PathOf("saved.qz")};
        editor.window->mnuSaveClick();
        QCOMPARE(test::ReadAll(PathOf("saved.qz")), test::QuizBytes(expected));
    }

    void failedImportChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // none: no file
        QTest::addColumn<QString>("error");    // none: the fixes were offered and declined
        QByteArray tooLong = CsvQuiz(10);
        tooLong += "Вопрос?;" + QByteArray("ж").repeated(122) + ";б;в;1\r\n";
        QTest::newRow("too long, the fixes declined") << "long.csv" << tooLong << QString();
        // Right variant 7 cannot be mended by cutting. One such fault is enough for the whole
        // import to end in an error that lists both rows, with no fixes offered.
        QByteArray tooLongAndWrong = tooLong + "Ещё?;а;б;в;7\r\n";
        QTest::newRow("too long, and a fault no fix mends")
            << "both.csv" << tooLongAndWrong
            << "both.csv, строка 12: вариант 1 длиннее 120 знаков на 2\nboth.csv, строка 13: "
               "правильный вариант «7»: нужен номер 1, 2 или 3.";
        QTest::newRow("a malformed row")
            << "bad.csv" << CsvQuiz(3) + "\"Вопрос;а;б;в;1\r\n"
            << "bad.csv, строка 5: кавычка, открытая в этой строке, не закрыта до конца файла.";
        QTest::newRow("no such file") << "none.csv" << QByteArray() << "none.csv: файл не найден.";
    }

    void failedImportChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        if (!bytes.isEmpty())
            QVERIFY(test::WriteAll(PathOf(name), bytes));
        Editor editor(m_dir.path());
        Prepare(editor);
        // Taken after Prepare, so it includes the text typed into slot 2 but not stored. The
        // import must not store that text when it fails.
        const QString before = editor.State();

        editor.bank.importAnswers = {PathOf(name)};
        editor.window->mnuImportClick();
        QCOMPARE(editor.errors.texts, error.isEmpty() ? QStringList() : QStringList{error});
        // An empty error stands for the case where the fixes are offered. No answer is queued, so
        // the offer is declined: it is recorded once, and no error is shown.
        QCOMPARE(editor.bank.offered.size(), error.isEmpty() ? 1 : 0);
        QCOMPARE(editor.State(), before);
        QCOMPARE(editor.bank.warnings, QStringList());
    }

    void importWithFixesCutsAndListsEachSlot() {
        QByteArray tooLong = CsvQuiz(10);
        // Past what even the whole texts hold; «☺» is kept whole.
        tooLong += "Вопрос?;" + QByteArray("ж").repeated(122) + ";б ☺;в;1\r\n";
        QVERIFY(test::WriteAll(PathOf("long.csv"), tooLong));
        Editor editor(m_dir.path());
        Prepare(editor);
        editor.bank.importAnswers = {PathOf("long.csv")};
        // Accepts the offer. The same kind of file with no answer queued is the declined case of
        // failedImportChangesNothing.
        editor.bank.fixAnswers = {true};
        editor.window->mnuImportClick();

        QCOMPARE(editor.errors.texts, QStringList());
        QCOMPARE(editor.bank.offered.size(), 1);
        const test::ScriptedBank::Offer& offer = editor.bank.offered[0];
        QCOMPARE(offer.fileName, QStringLiteral("long.csv"));
        QCOMPARE(offer.faults,
                 QStringList{"long.csv, строка 12: вариант 1 длиннее 120 знаков на 2"});
        const QStringList changes{
            "long.csv, строка 12: гейм 2, клетка Б: вариант 1 обрезан до 120 знаков, отрезано "
            "«жж»"};
        QCOMPARE(offer.changes, changes);
        QCOMPARE(editor.window->Store().Slot(11).variants[0], QString(120, QChar(u'ж')));
        QCOMPARE(editor.window->Store().Slot(11).variants[1], QStringLiteral("б ☺"));
        // Each mended slot is listed again, so the teacher can find it.
        QCOMPARE(editor.bank.warnings.size(), 1);
        for (const QString& change : changes)
            QVERIFY2(editor.bank.warnings[0].contains(change), qPrintable(editor.bank.warnings[0]));
        // Nothing on disk changed: the open file is as it was.
        QCOMPARE(TakeText(ReadQuestionFile(PathOf("open.qz"))[0], QuestionField::Question),
                 QStringLiteral("Открытый вопрос?"));
    }

    // A Russian spreadsheet's "CSV (разделители — точки с запятой)": 20
    // questions of four variants, windows-1251.
    void aTwentyQuestionSheetBecomesTwoFullGames() {
        QString sheet =
            QStringLiteral("№;Вопрос;Вариант 1;Вариант 2;Вариант 3;Вариант 4;Ответ\r\n");
        // The answers run through k % 4 + 1, so every fourth question or so has the fourth variant
        // as its right one: question 3 gets 3 % 4 + 1 = 4.
        for (int k = 1; k <= 20; ++k)
            sheet +=
                QStringLiteral("%1;Вопрос %1?;один;два;три;четыре;%2\r\n").arg(k).arg(k % 4 + 1);
        QVERIFY(test::WriteAll(PathOf("лист.csv"), ToWindows1251(sheet)));
        Editor editor(m_dir.path());
        editor.bank.importAnswers = {PathOf("лист.csv")};
        editor.window->mnuImportClick();

        QCOMPARE(editor.errors.texts, QStringList());
        QCOMPARE(editor.bank.offered.size(), 0);
        // A slot has room for three variants. Where the answer is the fourth, it takes the third
        // place and the right variant becomes 3, so the correct answer survives the loss of a
        // variant.
        const EditorSlot& fourth = editor.window->Store().Slot(3); // answer 4: «четыре»
        QCOMPARE(fourth.question, QStringLiteral("Вопрос 3?"));
        QCOMPARE((QStringList{fourth.variants[0], fourth.variants[1], fourth.variants[2]}),
                 (QStringList{"один", "два", "четыре"}));
        QCOMPARE(fourth.rightVariant, 3);
        // Twenty questions are two games of nine and two questions over, which the warning below
        // reports as game 3 with 2 of 9.
        QCOMPARE(CheckQuestionRecords(editor.window->Store().SlotRecords()).fullGames, 2);
        QCOMPARE(editor.bank.warnings.size(), 1);
        QVERIFY2(editor.bank.warnings[0].startsWith(QStringLiteral(
                     "геймы 1–2 полные; гейм 3: 2 вопроса из 9; геймы 4–7 пустые\n")),
                 qPrintable(editor.bank.warnings[0]));
        QVERIFY(editor.bank.warnings[0].contains(QStringLiteral("больше трёх вариантов у 20")));
    }

    void faultListShowsFaultsAndChanges() {
        const QStringList faults{"a.csv, строка 2: вопрос длиннее 70 знаков на 4",
                                 "a.csv, строка 3: вариант 1 длиннее 70 знаков на 1"};
        const QStringList changes{"a.csv, строка 2: гейм 1, клетка А: вопрос обрезан до 70 "
                                  "знаков, отрезано «вот»"};
        ImportFaultsDialog dialog(QStringLiteral("a.csv"), faults, changes);
        dialog.show();
        // The rows are laid out and drawn only once the window is up, so the image and the row
        // rectangles below are taken after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* listed = dialog.findChild<QListWidget*>("lstFaults");
        QCOMPARE(listed->count(), 2);
        QCOMPARE(listed->item(1)->text(), faults[1]);
        QCOMPARE(dialog.findChild<QListWidget*>("lstChanges")->count(), 1);
        QCOMPARE(dialog.findChild<QPushButton*>("btnLoadWithFixes")->text(),
                 QStringLiteral("Загрузить с исправлениями"));
        QCOMPARE(dialog.findChild<QPushButton*>("btnCancel")->text(), QStringLiteral("Отмена"));
        // Both rows of faults are drawn: dark text in each row's band.
        const QImage image = listed->viewport()->grab().toImage();
        const QColor text = listed->palette().color(QPalette::Text);
        for (int row = 0; row < 2; ++row) {
            // Counting the text-coloured pixels within one row's rectangle shows that this very
            // row is drawn; a count over the whole image could be met by the other row alone.
            const QRect band = listed->visualItemRect(listed->item(row));
            QVERIFY2(CountNearColour(image, band, text) > 20, qPrintable(QString::number(row)));
        }
        // «Отмена» is the default: Enter does not load a changed quiz.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void cancelledImportChangesNothing() {
        Editor editor(m_dir.path());
        Prepare(editor);
        const QString before = editor.State();
        // No import answer is queued, so the path question returns nothing, as when the teacher
        // cancels it.
        editor.window->mnuImportClick();
        QCOMPARE(editor.State(), before);
        QCOMPARE(editor.errors.texts, QStringList());
    }

    void exportWritesWhatTheTeacherSees_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // The leading line break ties the match to the start of a row. Slot 2 keeps its right
        // variant 3 even with empty variants, and the empty slot 3 still gets a row with its game
        // and cell.
        QTest::newRow("csv") << "out.csv"
                             << "\r\n1;А;Набранный вопрос?;а;б;в;2\r\n"
                                "1;Б;Набрано, не сохранено;;;;3\r\n1;В;;;;;\r\n";
        // The plus marks the right variant: the second for slot 1 and the third for slot 2, whose
        // variants are empty. An untouched slot is a lone question mark.
        QTest::newRow("text") << "out.txt"
                              << "\n? Набранный вопрос?\n- а\n+ б\n- в\n\n"
                                 "? Набрано, не сохранено\n-\n-\n+\n\n?\n";
    }

    void exportWritesWhatTheTeacherSees() {
        QFETCH(QString, name);
        QFETCH(QString, written);
        Editor editor(m_dir.path());
        Prepare(editor);
        editor.bank.exportAnswers = {PathOf(name)};
        editor.window->mnuExportClick();
        QCOMPARE(editor.errors.texts, QStringList());
        // The boxes of slot 2 were stored first.
        QCOMPARE(editor.window->Store().Slot(2).question, QStringLiteral("Набрано, не сохранено"));
        const QString text = QString::fromUtf8(test::ReadAll(PathOf(name)));
        QVERIFY2(text.contains(written), qPrintable(text));
        // Slot 2 lacks its variants: the teacher is told it would not come back.
        QCOMPARE(editor.bank.warnings.size(), 1);
        QVERIFY2(editor.bank.warnings[0].contains(
                     QStringLiteral("не загрузится обратно: нет варианта 1")),
                 qPrintable(editor.bank.warnings[0]));
    }

    void exportAndImportBringTheSlotsBack() {
        // All 63 slots are filled, so neither the imports nor the export has anything to warn
        // about, which the empty warnings below require.
        QVERIFY(test::WriteAll(PathOf("quiz.csv"), CsvQuiz(63)));
        Editor editor(m_dir.path());
        editor.bank.importAnswers = {PathOf("quiz.csv")};
        editor.window->mnuImportClick();
        const QString imported = editor.State();
        editor.bank.exportAnswers = {PathOf("again.txt")};
        editor.window->mnuExportClick();
        // Makes the window let go of the open file before again.txt is read; the print test checks
        // that the title falls back after the same click.
        editor.window->Button3Click();
        editor.bank.importAnswers = {PathOf("again.txt")};
        editor.window->mnuImportClick();
        QCOMPARE(editor.errors.texts, QStringList());
        QCOMPARE(editor.bank.warnings, QStringList());
        // Only the file name in the caption may differ; slots, boxes, counters and the record
        // bytes must be the same after the round trip through text.
        QCOMPARE(editor.State(), QString(imported).replace("quiz.csv - ", "again.txt - "));
    }

    void exportToAnUnknownKindWritesNothing() {
        Editor editor(m_dir.path());
        editor.bank.exportAnswers = {PathOf("out.doc")};
        editor.window->mnuExportClick();
        QCOMPARE(editor.errors.texts,
                 QStringList{QStringLiteral("Выгрузка пишется в файл .txt или .csv.")});
        QVERIFY(!QFile::exists(PathOf("out.doc")));
    }

    void printHandsOverWhatTheTeacherSees() {
        Editor editor(m_dir.path());
        editor.window->findChild<QAction*>("mnuPrintAnswers")->trigger();
        QCOMPARE(editor.bank.printedTitles, QStringList{"Тримарка"});

        Prepare(editor);
        editor.window->mnuPrintAnswersClick();
        QCOMPARE(editor.bank.printedTitles, (QStringList{"Тримарка", "open.qz"}));
        // Refers into the list of recorded printouts, so it is used up before the next print
        // appends to that list, which may move its elements.
        const QuestionRecords& printed = editor.bank.printed.last();
        QCOMPARE(TakeText(printed[1], QuestionField::Question),
                 QStringLiteral("Набрано, не сохранено"));
        QCOMPARE(TakeRightVariant(printed[1]), 3);
        // Slot 1 was opened with variant 1 and typed over with 2, and slot 2 was stored with 3 by
        // the printing, which gives none, one and one.
        QCOMPARE(editor.Counters(), QStringLiteral("0 1 1"));

        editor.window->Button3Click();
        editor.window->mnuPrintAnswersClick();
        QCOMPARE(editor.bank.printedTitles.last(), QStringLiteral("Тримарка"));
    }
};

QTEST_MAIN(TestBankMenu)
#include "tst_bankmenu.moc"
