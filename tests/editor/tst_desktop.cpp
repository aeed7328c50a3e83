#include "desktop.h"
#include "editortestkit.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace test = trimarka::test;

namespace {

// Runs inspect on the modal dialog that the next call opens, once it is up.
template <class Dialog> void WhenShown(const std::function<void(Dialog*)>& inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("no dialog came up");
        inspect(dialog);
    });
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void applicationIsTheEditor();
    void errorBox();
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

void TestDesktop::errorBox() {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    Qt::TextFormat format = Qt::RichText;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    trimarka::MessageBoxErrorDisplay display;
    display.ShowError("<b>File not found</b>.");
    QCOMPARE(caption, QString("Kvizoreditor"));
    QCOMPARE(text, QString("<b>File not found</b>."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
}

void TestDesktop::openDialog() {
    trimarka::FileDialogPathAsker asker;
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
    trimarka::FileDialogPathAsker asker;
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
