#include "desktop.h"
#include "editortestkit.h"
#include "whenshown.h"

#include <QApplication>
#include <QFileDialog>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace test = trimarka::test;

using test::WhenShown;

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationIsTheEditor();
    void openDialog();
    void saveDialog();

private:
    QTemporaryDir m_dir;
};

void TestDesktop::initTestCase() {
    trimarka::SetUpEditorApplication(*qApp);
}

void TestDesktop::applicationIsTheEditor() {
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("Kvizoreditor"));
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
    const QString typed = m_dir.filePath("not-there-yet");
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        directory = dialog->directory().absolutePath();
        anyFile = dialog->fileMode() == QFileDialog::AnyFile;
        dialog->selectFile(typed);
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
    QCOMPARE(asker.AskOpenPath(QDir::rootPath()), std::nullopt);
    QCOMPARE(offered, QStringList{typed + ".qz"});
}

void TestDesktop::saveDialog() {
    const QString existing = m_dir.filePath("existing.qz");
    QVERIFY(test::WriteAll(existing, "old"));
    trimarka::FileDialogPathAsker asker(trimarka::EditorFileDialogs());
    QString title;
    QStringList filters;
    QString suffix;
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

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
