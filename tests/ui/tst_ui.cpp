// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activewindow.h"
#include "boxowner.h"
#include "clicklabel.h"
#include "errorbox.h"
#include "pathasker.h"
#include "whenshown.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using trimarka::test::Activate;
using trimarka::test::WhenShown;

namespace {

// A widget that counts the mouse presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

} // namespace

// What both programs show besides their windows: the error box, the
// question-file dialogs and the clickable label.
class UiTest : public QObject {
    Q_OBJECT

private slots:
    void errorBox_data();
    void errorBox();
    void boxesComeAboveAWindowThatStaysOnTop_data();
    void boxesComeAboveAWindowThatStaysOnTop();
    void questionFilesFolder_data();
    void questionFilesFolder();
    void clickLabel();
};

void UiTest::errorBox_data() {
    QTest::addColumn<bool>("parentSet");
    QTest::addColumn<bool>("warning");
    QTest::newRow("over the active window") << false << false;
    QTest::newRow("over the parent set") << true << false;
    QTest::newRow("warning over the active window") << false << true;
    QTest::newRow("warning over the parent set") << true << true;
}

// Captioned with the application's display name, the text as given and never
// as markup, an error (or warning) icon and one OK button; centred over the
// parent set, or else over the active window.
void UiTest::errorBox() {
    QFETCH(bool, parentSet);
    QFETCH(bool, warning);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("qz"));
    QWidget active, parent;
    active.show();
    QVERIFY(Activate(&active));
    trimarka::MessageBoxErrorDisplay display;
    if (parentSet)
        display.SetParent(&parent);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QWidget* boxParent = nullptr;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        format = box->textFormat();
        buttons = box->standardButtons();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    const QString shown = QStringLiteral("Cannot open file \"<b>.bmp\".");
    if (warning)
        display.ShowWarning(shown);
    else
        display.ShowError(shown);

    QCOMPARE(title, QStringLiteral("qz"));
    QCOMPARE(text, QStringLiteral("Cannot open file \"<b>.bmp\"."));
    QCOMPARE(icon, warning ? QMessageBox::Warning : QMessageBox::Critical);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxParent, parentSet ? &parent : &active);
}

void UiTest::boxesComeAboveAWindowThatStaysOnTop_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("error box") << "error";
    QTest::newRow("error box whose parent is set") << "error, parent set";
    QTest::newRow("open dialog") << "open";
    QTest::newRow("save dialog") << "save";
}

// A window that stays on top (the editor's About box) is shown beside the
// active main window: every box is modal over it, so the window manager keeps
// the box above it, and the box takes the clicks; OK closes it. Without such a
// window, the box belongs to the main window.
void UiTest::boxesComeAboveAWindowThatStaysOnTop() {
    QFETCH(QString, box);
    QWidget main;
    main.resize(400, 300);
    main.show();
    QDialog onTop(&main, Qt::Dialog | Qt::WindowStaysOnTopHint);
    onTop.resize(200, 100);
    onTop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onTop));
    QVERIFY(Activate(&main));
    QCOMPARE(trimarka::BoxOwner(), &onTop);
    QCOMPARE(trimarka::BoxOwner(&main), &onTop);

    QWidget* owner = nullptr;
    QWindow* transientParent = nullptr;
    bool modal = false;
    bool closed = false;
    WhenShown<QDialog>([&](QDialog* shown) {
        owner = shown->parentWidget();
        transientParent = shown->windowHandle()->transientParent();
        modal = shown->isModal() && QApplication::activeModalWidget() == shown;
        if (auto* message = qobject_cast<QMessageBox*>(shown))
            QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
        else
            shown->reject();
        closed = !shown->isVisible();
    });
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker paths({QStringLiteral("Вопросы (*.qz)"), {}, true});
    if (box == "error, parent set")
        errors.SetParent(&main);
    if (box.startsWith("error"))
        errors.ShowError(QStringLiteral("Файл не найден"));
    else if (box == "open")
        paths.AskOpenPath(QDir::tempPath());
    else
        paths.AskSavePath();
    QCOMPARE(owner, &onTop);
    QCOMPARE(transientParent, onTop.windowHandle());
    QVERIFY(modal);
    QVERIFY(closed);
    QVERIFY(onTop.isVisible());

    onTop.hide();
    QCOMPARE(trimarka::BoxOwner(&main), &main);
}

void UiTest::questionFilesFolder_data() {
    QTest::addColumn<QString>("program"); // under the temporary home; "" for none
    QTest::addColumn<bool>("documents");  // whether ~/Documents exists
    QTest::addColumn<QString>("start");   // relative to the home folder
    QTest::newRow("a folder the user may write: the folder itself") << "bin" << true << "bin";
    QTest::newRow("not the user's: the documents") << "" << true << "Documents";
    QTest::newRow("not the user's and no documents: the home folder") << "" << false << "";
}

// The question-file dialogs start in the program's folder when the user may
// write there (a build), and otherwise (an installed program, such as
// /usr/bin) in the documents folder, or the home folder.
void UiTest::questionFilesFolder() {
    QFETCH(QString, program);
    QFETCH(bool, documents);
    QFETCH(QString, start);
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir(home.path()).mkpath("bin"));
    if (documents)
        QVERIFY(QDir(home.path()).mkpath("Documents"));
    // Root may write anywhere but in a folder that does not exist.
    const QString programFolder =
        program.isEmpty() ? home.filePath("not/there/bin") : home.filePath(program);
    const QString expected = QDir::cleanPath(home.path() + '/' + start);

    const QString chosen = trimarka::QuestionFilesFolder(programFolder);
    QString shown;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        dialog->reject();
    });
    trimarka::FileDialogPathAsker paths({QStringLiteral("Вопросы (*.qz)"), {}, true});
    paths.AskOpenPath(programFolder);
    qputenv("HOME", savedHome);
    if (savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
    QCOMPARE(QDir::cleanPath(chosen), expected);
    QCOMPARE(shown, expected);
}

// A left press and release over the label is a click; a right click, or a
// release away from the label, is none. The left press stays with the label.
void UiTest::clickLabel() {
    PressCounter parent;
    parent.resize(200, 100);
    trimarka::ClickLabel label(&parent);
    label.setGeometry(10, 10, 80, 30);
    label.setText(QStringLiteral("A"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicked(&label, &trimarka::ClickLabel::clicked);

    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(parent.presses, 0);

    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(parent.presses, 1);

    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
