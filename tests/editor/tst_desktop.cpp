// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "editortestkit.h"
#include "whenshown.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace test = trimarka::test;

using test::WhenShown;

// Checks the real desktop dialogs of the editor: file choosers, the warning box and the print
// dialog. These calls do not return until their dialog is closed, so a test first arms WhenShown
// with a function, then makes the call. The function runs while the dialog is up, copies its
// settings into locals and accepts or rejects it. The comparisons come after the call has
// returned, since a failed QCOMPARE inside the function would leave only that function.
// Application-wide settings are made once in initTestCase, which Qt Test runs before the other
// tests.
class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationIsTheEditor();
    void openDialog();
    void saveDialog();
    void importDialog();
    void exportDialog();
    void warningBox();
    void printDialogPrintsToAPdfFile();

private:
    QTemporaryDir m_dir;
};

// Works on the application object that QTEST_MAIN has created. The tests below depend on the name
// and the Russian texts set up here.
void TestDesktop::initTestCase() {
    trimarka::SetUpEditorApplication(*qApp);
}

void TestDesktop::applicationIsTheEditor() {
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Kvizoreditor"));
    // The style hint is in milliseconds, so a tooltip waits half a second.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    // Qt's own texts are Russian.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QString("Открыть"));
}

void TestDesktop::openDialog() {
    trimarka::FileDialogPathAsker asker(trimarka::EditorFileDialogs());
    QStringList filters;
    QString suffix;
    QString directory;
    bool anyFile = false;
    // Neither the file nor its suffix exists yet: the dialog must accept the name all the same and
    // add ".qz" to it.
    const QString typed = m_dir.filePath("not-there-yet");
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        directory = dialog->directory().absolutePath();
        anyFile = dialog->fileMode() == QFileDialog::AnyFile;
        dialog->selectFile(typed);
        // QFileDialog declares accept() protected while QDialog has it public. The cast makes the
        // call possible, and as the method is virtual, the file dialog's own version still runs,
        // including its suffix handling.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto chosen = asker.AskOpenPath(m_dir.path());
    QCOMPARE(filters, QStringList{"Вопросы (*.qz)"});
    QCOMPARE(suffix, QString("qz"));
    QCOMPARE(directory, m_dir.path());
    QVERIFY(anyFile);
    QCOMPARE(chosen, std::optional<QString>(typed + ".qz"));

    // The next time it offers the same file; cancelling answers nothing.
    QStringList offered;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    // Asks from the root folder this time, so the file offered can only come from the asker's
    // memory of the last choice, not from the folder passed in.
    QCOMPARE(asker.AskOpenPath(QDir::rootPath()), std::nullopt);
    QCOMPARE(offered, QStringList{typed + ".qz"});
}

void TestDesktop::saveDialog() {
    const QString existing = m_dir.filePath("existing.qz");
    // The file has to be on disk, for only then could the dialog ask about replacing it.
    QVERIFY(test::WriteAll(existing, "old"));
    trimarka::FileDialogPathAsker asker(trimarka::EditorFileDialogs());
    QString title;
    QStringList filters;
    QString suffix;
    // Starts as the opposite of what is expected, so the check fails if the dialog was never
    // shown. The flags in the open and import tests start out the same way.
    bool asksBeforeReplacing = true;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(asker.AskSavePath(), std::optional<QString>(existing));
    QCOMPARE(title, QString("Сохранение файла вопросов"));
    QCOMPARE(filters, QStringList{"Вопросы (*.qz)"});
    QCOMPARE(suffix, QString("qz"));
    QVERIFY(!asksBeforeReplacing);
}

void TestDesktop::importDialog() {
    const QString source = m_dir.filePath("quiz.csv");
    // Unlike the open dialog, this one takes existing files only, so the file is written before it
    // is chosen.
    QVERIFY(test::WriteAll(source, "Вопрос?;а;б;в;1\n"));
    trimarka::MessageBoxErrorDisplay boxes;
    trimarka::DesktopBankDialogs dialogs(boxes);
    QString title;
    QStringList filters;
    bool existingOnly = false;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
        dialog->selectFile(source);
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.AskImportPath(), std::optional<QString>(source));
    QCOMPARE(title, QString("Импорт вопросов"));
    QCOMPARE(filters, QStringList({"Вопросы: текст, таблица CSV, Aiken (*.txt *.csv *.tsv)",
                                   "Все файлы (*)"}));
    QVERIFY(existingOnly);

    QStringList offered;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    // A cancelled dialog gives no path, yet the file chosen the time before is still the one
    // offered.
    QCOMPARE(dialogs.AskImportPath(), std::nullopt);
    QCOMPARE(offered, QStringList{source});
}

void TestDesktop::exportDialog() {
    trimarka::MessageBoxErrorDisplay boxes;
    trimarka::DesktopBankDialogs dialogs(boxes);
    QString title;
    QStringList filters;
    QString suffix;
    // A name typed without an extension takes the one of the filter chosen.
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // Typed without an extension while the CSV filter is in force, so the answer must end in
        // ".csv".
        dialog->selectFile(m_dir.filePath("table"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.AskExportPath(), std::optional<QString>(m_dir.filePath("table.csv")));
    QCOMPARE(title, QString("Экспорт вопросов"));
    QCOMPARE(filters, QStringList({"Таблица CSV (*.csv)", "Текст (*.txt)"}));
    QCOMPARE(suffix, QString("csv"));

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectNameFilter("Текст (*.txt)");
        // Qt sends this signal when the user picks a filter, not when code selects one, so the
        // test sends it itself. It comes before the dialog is accepted, because the suffix must
        // have changed from csv to txt by the time the name "text" is completed.
        emit dialog->filterSelected("Текст (*.txt)");
        dialog->selectFile(m_dir.filePath("text"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.AskExportPath(), std::optional<QString>(m_dir.filePath("text.txt")));

    // The next time it offers that file with its filter.
    QString offeredFilter;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        offeredFilter = dialog->selectedNameFilter();
        suffix = dialog->defaultSuffix();
        dialog->reject();
    });
    QCOMPARE(dialogs.AskExportPath(), std::nullopt);
    QCOMPARE(offeredFilter, QString("Текст (*.txt)"));
    QCOMPARE(suffix, QString("txt"));
}

void TestDesktop::warningBox() {
    QString caption;
    QString text;
    // The icon and the format below start with values other than the expected ones, so they match
    // only if the box was really shown and read.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::RichText;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        format = box->textFormat();
        // Closes the box, without which ShowWarnings would not return.
        box->button(QMessageBox::Ok)->click();
    });
    trimarka::MessageBoxErrorDisplay boxes;
    trimarka::DesktopBankDialogs dialogs(boxes);
    // The box must show its text as plain, so that markup characters in a question or a file name
    // appear as they are typed.
    dialogs.ShowWarnings("quiz.csv, строка 2: нет правильного варианта");
    QCOMPARE(caption, QString("Kvizoreditor"));
    QCOMPARE(text, QString("quiz.csv, строка 2: нет правильного варианта"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(format, Qt::PlainText);
}

void TestDesktop::printDialogPrintsToAPdfFile() {
    trimarka::QuestionRecords records{};
    for (std::size_t k = 0; k < records.size(); ++k) {
        trimarka::StoreText(records[k], trimarka::QuestionField::Question,
                            QString("Вопрос %1?").arg(k + 1));
        trimarka::StoreRightVariant(records[k], 1);
    }
    const QString pdf = m_dir.filePath("key.pdf");
    QString title;
    WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        // These are the object names Qt gives the printer list and the file name field inside its
        // own print dialog on Unix.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        const int toFile = printers->findText("PDF", Qt::MatchContains);
        // Ends the whole run, since a failed check here would only leave this function, with the
        // dialog still open and the call waiting.
        if (toFile < 0)
            qFatal("the print dialog offers no PDF file");
        printers->setCurrentIndex(toFile);
        dialog->findChild<QLineEdit*>("filename")->setText(pdf);
        dialog->accept();
    });
    trimarka::MessageBoxErrorDisplay boxes;
    trimarka::DesktopBankDialogs dialogs(boxes);
    dialogs.PrintAnswerKey(trimarka::RichQuiz{records}, "quiz.qz");
    QCOMPARE(title, QString("Печать ответов"));
    // The file is read as Latin-1, one character a byte, so the pattern can search it. "[^s]"
    // skips the "/Pages" node that holds the page list; the 63 questions at nine a game leave 7
    // pages.
    const QByteArray printed = test::ReadAll(pdf);
    QVERIFY(printed.startsWith("%PDF-"));
    // A page a game.
    QCOMPARE(QString::fromLatin1(printed).count(QRegularExpression("/Type\\s*/Page[^s]")), 7);

    // Cancelled, it prints nothing.
    QVERIFY(QFile::remove(pdf));
    // The earlier PDF has been removed, so a file found afterwards could only come from this
    // cancelled call.
    WhenShown<QPrintDialog>([&](QPrintDialog* dialog) { dialog->reject(); });
    dialogs.PrintAnswerKey(trimarka::RichQuiz{records}, "quiz.qz");
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
