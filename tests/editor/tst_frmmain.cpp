// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activewindow.h"
#include "desktop.h"
#include "editortestkit.h"
#include "errorbox.h"
#include "frmabout.h"
#include "frmmain.h"
#include "hints.h"
#include "pixels.h"
#include "whenshown.h"
#include "wrappingedit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <climits>
#include <memory>

using trimarka::EditorSlot;
using trimarka::kFileSize;
using trimarka::TfrmAbout;
using trimarka::TfrmMain;
namespace test = trimarka::test;

namespace {

// No test here creates this folder. It serves as text: the folder in which the open dialog must
// start and the base of the addresses of the about pages are worked out from it.
const QString kProgramFolder = QStringLiteral("/opt/trimarka");

// A fresh main window with recording stand-ins for its services.
struct Editor : test::EditorStandIns {
    // Tests of where files are looked for pass a program path of their own. Nothing has to exist
    // at that path, as the tests create no executable there.
    explicit Editor(const QString& programPath = kProgramFolder + "/KvizorEditor")
        : window(std::make_unique<TfrmMain>(Services(programPath))) {}

    // A wrong name or type ends the whole run through qFatal, so callers use the result without a
    // null check.
    template <class T = QWidget> T* Find(const QString& name) const {
        auto* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Boxes and labels are read through one call: the name is tried as a WrappingEdit first and
    // then as a label. A name that is neither ends the run in Find.
    QString Text(const QString& name) const {
        if (auto* edit = window->findChild<trimarka::WrappingEdit*>(name))
            return edit->text();
        return Find<QLabel>(name)->text();
    }
    // Sets all four boxes at once. Variants left out are emptied, not kept, so Type("second") also
    // clears what the variant boxes showed. The radio buttons stay as they are, and nothing is
    // stored until a command of the window does so.
    void Type(const QString& question, const QString& v1 = {}, const QString& v2 = {},
              const QString& v3 = {}) const {
        Find<trimarka::WrappingEdit>("EditQuestion")->setText(question);
        Find<trimarka::WrappingEdit>("Editv1")->setText(v1);
        Find<trimarka::WrappingEdit>("Editv2")->setText(v2);
        Find<trimarka::WrappingEdit>("Editv3")->setText(v3);
    }
    // Types text key by key, as a keyboard would.
    void Keys(const QString& name, const QString& text) const {
        QWidget* box = Find(name);
        box->setFocus();
        // The events go straight to the box, and their text does the typing, so the key code can
        // stay unknown. The loop sends one UTF-16 unit at a time, which is enough for the Cyrillic
        // and Latin texts used here.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
    // Clicks the middle of the control. It works on a window that was not shown as well, which
    // many tests here rely on.
    void Click(const QString& name) const { QTest::mouseClick(Find(name), Qt::LeftButton); }
    // The checked radio button, 0 for none.
    int Checked() const {
        for (int v = 1; v <= 3; ++v) {
            if (Find<QRadioButton>(QString("rb%1").arg(v))->isChecked())
                return v;
        }
        return 0;
    }
    // Joins the three counters for one comparison: "0 1 0" means that one slot has variant 2 as
    // the right one and no slot has variant 1 or 3.
    QString Counters() const { return Text("lblS1") + " " + Text("lblS2") + " " + Text("lblS3"); }
    void Show() const {
        window->show();
        // Keyboard shortcuts, focus and hints depend on an active window, so a desktop that does
        // not grant it ends the run here instead of causing puzzling failures later.
        if (!test::Activate(window.get()))
            qFatal("the window does not become active");
    }

    std::unique_ptr<TfrmMain> window;
};

// The title while a question file is named. With no file the title is EditorTitle() alone, which
// the tests use to show that a name was not taken or was dropped.
QString Caption(const QString& fileName) {
    return fileName + " - " + TfrmMain::EditorTitle();
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowTable_data();
    void windowTable();
    void windowFrame();
    void focusOrder();
    void menu_data();
    void menu();
    void shortcutsRunTheirCommands_data();
    void shortcutsRunTheirCommands();
    void hintsShowForTheirTime();

    void typingAndStepping();
    void radioButtonsFollowTheSlot_data();
    void radioButtonsFollowTheSlot();
    void longTextsAreKept();
    void numbersAreDrawnWhole();
    void clearCurrentQuestion();
    void clearAllQuestions();

    void saveStoresTheBoxesFirst();
    void saveCancelledChangesNothing();
    void saveFailureIsShown();
    void openShowsSlotOne();
    void openCancelledChangesNothing();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void openAtStartAsOpenDoes_data();
    void openAtStartAsOpenDoes();

    void helpFile_data();
    void helpFile();
    void aboutBoxTable_data();
    void aboutBoxTable();
    void aboutBoxStaysOpenOnTop();
    void errorBoxComesAboveTheAboutBox();
    void aboutBoxLinks();
    void aboutBoxLinksFindTheInstalledPages();

private:
    // One folder for the whole run. Files that one test or data row writes are still there for the
    // next, so a test that needs a file to be absent has to remove it or work in another folder.
    QTemporaryDir m_dir;
    QString m_startFolder;
};

void TestFrmMain::initTestCase() {
    trimarka::SetUpEditorApplication(*qApp);
    // Has to be noted here, before init() moves the process to the temporary folder for the first
    // time.
    m_startFolder = QDir::currentPath();
}

void TestFrmMain::init() {
    // The help command looks in the current folder first, so the tests need a current folder whose
    // contents they control.
    QDir::setCurrent(m_dir.path());
}

void TestFrmMain::cleanup() {
    // Runs after failed tests too. helpFile() moves to a temporary folder of its own, which goes
    // out of scope before this line, so the process must be brought back to a folder that lasts.
    QDir::setCurrent(m_startFolder);
    // A hint left on screen would make the next test that asks whether a hint is visible see the
    // old one.
    QToolTip::hideText();
}

// The name of a row is the object name of the control, which windowTable() uses to find it.
// Positions are relative to the parent: Gb stands at (8, 40), so EditQuestion at (8, 24) inside it
// is at (16, 64) of the central widget. The class names are as the meta-object gives them, with
// the namespace.
void TestFrmMain::windowTable_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour"); // invalid: the style's own
    QTest::addColumn<QString>("hint");

    const QColor navy(0, 0, 128);
    const QColor green(0, 128, 0);
    const QColor none;
    const QString central = "centralwidget";
    const QString counterHint = "Счетчик выбранных вариантов";
    const QString variantHint = "Введите сюда варинат ответа";
    // clang-format off
    QTest::newRow("Label1") << central << "QLabel" << QRect(8, 8, 141, 24) << "Вопрос номер" << 14 << true << navy << "";
    QTest::newRow("lblNumber") << central << "QLabel" << QRect(152, 8, 12, 24) << "1" << 14 << true << navy << "";
    QTest::newRow("sbtnLeft") << central << "QToolButton" << QRect(192, 8, 33, 25) << "" << 8 << false << none << "Предыдущий вопрос";
    QTest::newRow("sbtnRight") << central << "QToolButton" << QRect(232, 8, 33, 25) << "" << 8 << false << none << "Следующий вопрос";
    QTest::newRow("Gb") << central << "QGroupBox" << QRect(8, 40, 593, 185) << " Сформулируйте вопрос, варианты ответов и правильный вариант " << 8 << false << none << "";
    QTest::newRow("EditQuestion") << "Gb" << "trimarka::WrappingEdit" << QRect(8, 24, 577, 33) << "" << 14 << true << navy << "Введите сюда вопрос";
    QTest::newRow("rb1") << "Gb" << "QRadioButton" << QRect(8, 72, 73, 17) << "Вариант 1" << 8 << false << none << "Выбор варианта";
    QTest::newRow("rb2") << "Gb" << "QRadioButton" << QRect(8, 112, 73, 17) << "Вариант 2" << 8 << false << none << "Выбор варианта";
    QTest::newRow("rb3") << "Gb" << "QRadioButton" << QRect(8, 152, 73, 17) << "Вариант 3" << 8 << false << none << "Выбор варианта";
    QTest::newRow("Editv1") << "Gb" << "trimarka::WrappingEdit" << QRect(88, 64, 209, 33) << "" << 14 << true << green << variantHint;
    QTest::newRow("Editv2") << "Gb" << "trimarka::WrappingEdit" << QRect(88, 104, 209, 33) << "" << 14 << true << green << variantHint;
    QTest::newRow("Editv3") << "Gb" << "trimarka::WrappingEdit" << QRect(88, 144, 209, 33) << "" << 14 << true << green << variantHint;
    QTest::newRow("lblS1") << "Gb" << "QLabel" << QRect(304, 64, 12, 24) << "0" << 14 << true << navy << counterHint;
    QTest::newRow("lblS2") << "Gb" << "QLabel" << QRect(304, 104, 12, 24) << "0" << 14 << true << navy << counterHint;
    QTest::newRow("lblS3") << "Gb" << "QLabel" << QRect(304, 144, 12, 24) << "0" << 14 << true << navy << counterHint;
    QTest::newRow("Button2") << "Gb" << "QPushButton" << QRect(336, 64, 249, 33) << "Очистить текущий вопрос" << 14 << false << none << "Очищает все поля текущего вопроса";
    QTest::newRow("Button3") << "Gb" << "QPushButton" << QRect(336, 104, 249, 33) << "Очистить все вопросы" << 14 << false << none << "Очищает все вопросы";
    // clang-format on
}

void TestFrmMain::windowTable() {
    QFETCH(QString, parent);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QString, hint);
    const Editor editor;
    const QWidget* control = editor.Find(QTest::currentDataTag());

    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->geometry(), geometry);
    // These kinds of control have no common way to ask for their text, so each is tried in turn. A
    // control of another kind would leave the text empty and pass only where the row expects none.
    QString shown;
    if (auto* label = qobject_cast<const QLabel*>(control))
        shown = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(control))
        shown = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(control))
        shown = box->title();
    else if (auto* edit = qobject_cast<const trimarka::WrappingEdit*>(control))
        shown = edit->text();
    QCOMPARE(shown, text);
    QCOMPARE(control->font().family(), QString("MS Sans Serif"));
    QCOMPARE(control->font().pointSize(), pointSize);
    QCOMPARE(control->font().bold(), bold);
    if (colour.isValid()) {
        // An edit box draws its text with another palette role than a label does. Both colour
        // groups are compared, so the colour must not change when the window loses the focus.
        const auto role = qobject_cast<const trimarka::WrappingEdit*>(control)
                              ? QPalette::Text
                              : QPalette::WindowText;
        QCOMPARE(control->palette().color(QPalette::Active, role), colour);
        QCOMPARE(control->palette().color(QPalette::Inactive, role), colour);
    }
    QCOMPARE(trimarka::HintFilter::HintFor(control), hint);
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        // Plain text keeps a label from taking its content for markup. Label1 alone may be left at
        // Qt's default, AutoText.
        QVERIFY(label->textFormat() == Qt::PlainText || label->textFormat() == Qt::AutoText);
        if (label->objectName() != "Label1")
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void TestFrmMain::windowFrame() {
    const Editor editor;
    TfrmMain& window = *editor.window;
    QCOMPARE(window.windowTitle(), QString("Редактор вопросов для игры \"Тримарка\""));
    QCOMPARE(window.centralWidget()->size(), QSize(604, 230));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // The layout's 604 by 230 is the area below the menu bar. The height of the bar depends on
    // style and font, so it is asked for and added, not written as a number.
    QCOMPARE(window.size(), QSize(604, 230 + window.menuBar()->sizeHint().height()));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.font().family(), QString("MS Sans Serif"));
    QCOMPARE(window.font().pointSize(), 8);
    // The window has a hint of its own, with the same text as the one of Button2.
    // hintsShowForTheirTime() checks that it does not turn up over other controls.
    QCOMPARE(window.toolTip(), QString("Очищает все поля текущего вопроса"));
    for (const QString name : {"sbtnLeft", "sbtnRight"}) {
        auto* button = editor.Find<QToolButton>(name);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->autoRaise());
        QCOMPARE(button->iconSize(), QSize(25, 19));
        // An icon without a picture has no sizes. value(0) then gives an invalid size, and the
        // comparison fails without reading past the list.
        QCOMPARE(button->icon().availableSizes().value(0), QSize(25, 19));
    }
    // One exclusive group for the three radio buttons, none checked at start.
    auto* group = editor.Find<QRadioButton>("rb1")->group();
    QVERIFY(group);
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), 3);
    QCOMPARE(editor.Checked(), 0);
    QVERIFY(editor.errors.texts.isEmpty());
}

void TestFrmMain::focusOrder() {
    const Editor editor;
    QStringList order;
    // The focus chain is a ring, so the walk starts at the question box and ends when it comes
    // round to it. The ring also holds widgets that Tab skips, and the condition leaves those out.
    // The window is not shown here, so isVisibleTo() asks whether a widget would be visible with
    // it. The two step buttons are missing from the expected order because they take no focus.
    QWidget* widget = editor.Find("EditQuestion");
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(editor.window.get()) && widget->window() == editor.window.get())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != editor.Find("EditQuestion"));
    QCOMPARE(order, QStringList({"EditQuestion", "rb1", "rb2", "rb3", "Editv1", "Editv2", "Editv3",
                                 "Button2", "Button3"}));
}

// The name of a row is the object name of the action, by which menu() finds it.
void TestFrmMain::menu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("image");
    // clang-format off
    QTest::newRow("mnuOpen") << "Файл" << "Открыть" << QKeySequence(Qt::CTRL | Qt::Key_O) << "image2-open.png";
    QTest::newRow("mnuSave") << "Файл" << "Сохранить" << QKeySequence(Qt::CTRL | Qt::Key_S) << "image0-floppy.png";
    QTest::newRow("mnuExit") << "Файл" << "Выход" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X) << "image5-exit.png";
    QTest::newRow("mnuHelpF1") << "Справка" << "Помощь" << QKeySequence(Qt::Key_F1) << "image4-help.png";
    QTest::newRow("mnuAbout") << "Справка" << "О программе" << QKeySequence(Qt::CTRL | Qt::Key_F1) << "image1-info.png";
    // clang-format on
}

void TestFrmMain::menu() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, image);
    const Editor editor;
    const QString name = QTest::currentDataTag();
    auto* action = editor.window->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    const QImage picture(":/editor/pictures/" + image);
    // Comes before the comparison of the pictures: a resource that is missing loads as a null
    // image of size 0 by 0 and fails here.
    QCOMPARE(picture.size(), QSize(32, 32));
    // An empty result means that no difference was found.
    QCOMPARE(DrawnDifference(action->icon().pixmap(32, 32).toImage(), picture), QString());

    QMenu* owner = nullptr;
    // The menu is found from the menu bar down, so the test also fails for an action that exists
    // but was not put into a menu of the bar.
    for (QAction* top : editor.window->menuBar()->actions()) {
        if (top->menu() && top->menu()->actions().contains(action))
            owner = top->menu();
    }
    QVERIFY(owner);
    QCOMPARE(owner->title(), menu);
}

void TestFrmMain::shortcutsRunTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("inAbout"); // pressed while the About box is active
    const QList<std::pair<QString, QString>> shortcuts = {{"Ctrl+O", "open"},
                                                          {"Ctrl+S", "save"},
                                                          {"F1", "help"},
                                                          {"Ctrl+F1", "about"},
                                                          {"Ctrl+Alt+X", "exit"}};
    // Five shortcuts in two windows make ten rows. The second round checks that the commands of
    // the main window are also reached while the About box has the keyboard.
    for (const bool inAbout : {false, true}) {
        for (const auto& [keys, command] : shortcuts) {
            const QString tag = inAbout ? keys + " in the About box" : keys;
            QTest::newRow(qPrintable(tag)) << QKeySequence(keys) << command << inAbout;
        }
    }
}

void TestFrmMain::shortcutsRunTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, command);
    QFETCH(bool, inAbout);
    // init() has made m_dir the current folder, so F1 finds this file there and the address to
    // expect is known.
    QVERIFY(test::WriteAll(m_dir.filePath("Help.chm"), "help"));
    Editor editor;
    editor.Show();
    editor.Type("typed, never stored");
    TfrmAbout* about = editor.window->About();
    if (inAbout) {
        // The box is opened by its own shortcut and then has to be active, or the keys below would
        // not be a test of the box.
        QTest::keySequence(editor.window.get(), QKeySequence("Ctrl+F1"));
        QVERIFY(test::Activate(about));
    }
    QTest::keySequence(inAbout ? static_cast<QWidget*>(about) : editor.window.get(), keys);

    // Each command leaves its own trace: a folder asked for, a question where to save, an address,
    // a visible box or a closed window. All are compared in each row, so a shortcut that ran a
    // second command as well would fail. No answers are scripted, so open and save end as
    // cancelled after the trace is left.
    QCOMPARE(editor.paths.openDirectories,
             command == "open" ? QStringList{kProgramFolder} : QStringList{});
    QCOMPARE(editor.paths.saveQuestions, command == "save" ? 1 : 0);
    QCOMPARE(editor.urls.urls, command == "help"
                                   ? QList<QUrl>{QUrl::fromLocalFile(m_dir.filePath("Help.chm"))}
                                   : QList<QUrl>{});
    QCOMPARE(about->isVisible(), inAbout || command == "about");
    // Exit asks nothing, even with text that no slot holds.
    QCOMPARE(editor.window->isVisible(), command != "exit");
    QVERIFY(editor.errors.texts.isEmpty());
}

void TestFrmMain::hintsShowForTheirTime() {
    trimarka::EditorStyle style;
    // The delay is asked of the style by itself and then of the running application, which shows
    // that the application really uses a style with this value.
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    Editor editor;
    editor.Show();
    QWidget* button2 = editor.Find("Button2");
    // The event is sent directly, so the test needs no resting mouse and does not wait for the
    // delay checked above.
    QHelpEvent onButton(QEvent::ToolTip, QPoint(5, 5), button2->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button2, &onButton);
    QElapsedTimer shown;
    shown.start();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Очищает все поля текущего вопроса"));
    // Hidden after 2.5 s; Qt by itself would keep this text up for over 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000);
    // The lower bound leaves some room below 2.5 s, since the clock starts after the event was
    // sent. The wait above allows 6 s, longer than the upper bound, so a hint hidden a little too
    // late still fails here with its time in the message.
    QVERIFY2(shown.elapsed() >= 2200 && shown.elapsed() < 5000,
             qPrintable(QString::number(shown.elapsed())));

    // The window's own hint shows for no other control and not over the
    // window itself.
    for (const QString name : {"Label1", "Gb", "centralwidget"}) {
        QWidget* control = editor.Find(name);
        // A tooltip event that a widget does not take is passed on by Qt to its parent, and so
        // would climb to the window, which has a hint. The test requires that it shows nothing on
        // the way or at the top.
        QHelpEvent onControl(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &onControl);
        QVERIFY2(!QToolTip::isVisible(), qPrintable(name));
    }
}

// Follows a text from the boxes to the store and back, and then tries both ends of the row of
// slots.
void TestFrmMain::typingAndStepping() {
    Editor editor;
    editor.Show();
    editor.Keys("EditQuestion", "Столица Франции?");
    editor.Keys("Editv1", "Лион");
    editor.Keys("Editv2", "Париж");
    editor.Click("rb2");
    QCOMPARE(editor.Checked(), 2);
    // Typing changes only the boxes.
    QCOMPARE(editor.window->Store().Slot(1), EditorSlot{});

    editor.Click("sbtnRight");
    QCOMPARE(editor.Text("lblNumber"), QString("2"));
    QCOMPARE(editor.Text("EditQuestion"), QString());
    QCOMPARE(editor.Text("Editv2"), QString());
    QCOMPARE(editor.Checked(), 0);
    // The counters cover the stored slots, not the buttons on show: slot 1 was stored with variant
    // 2 by the step, while slot 2, now shown, has no button checked.
    QCOMPARE(editor.Counters(), QString("0 1 0"));
    QCOMPARE(editor.window->Store().Slot(1),
             (EditorSlot{"Столица Франции?", {"Лион", "Париж", ""}, 2, {}, {}, 0}));

    editor.Type("second");
    editor.Click("sbtnLeft");
    QCOMPARE(editor.Text("lblNumber"), QString("1"));
    QCOMPARE(editor.Text("EditQuestion"), QString("Столица Франции?"));
    QCOMPARE(editor.Text("Editv1"), QString("Лион"));
    QCOMPARE(editor.Checked(), 2);
    // The step back stored slot 2 before it showed slot 1. Without that order "second" would be
    // lost.
    QCOMPARE(editor.window->Store().Slot(2).question, QString("second"));

    // At slot 1 previous stores the boxes and shows slot 1 again.
    editor.Type("first, changed", "a");
    editor.Click("rb3");
    editor.Click("sbtnLeft");
    QCOMPARE(editor.Text("lblNumber"), QString("1"));
    QCOMPARE(editor.Text("EditQuestion"), QString("first, changed"));
    QCOMPARE(editor.Checked(), 3);
    // Slot 1 went from variant 2 to variant 3, so its old count must go as the new one comes: "0 1
    // 0" turns into "0 0 1", not "0 1 1".
    QCOMPARE(editor.Counters(), QString("0 0 1"));

    // At slot 63 next does the same for slot 63.
    for (int i = 0; i < 62; ++i)
        editor.Click("sbtnRight");
    // 62 steps from slot 1 lead to slot 63, the last. One more step must store the boxes without
    // leaving it.
    QCOMPARE(editor.Text("lblNumber"), QString("63"));
    editor.Type("last");
    editor.Click("sbtnRight");
    QCOMPARE(editor.Text("lblNumber"), QString("63"));
    QCOMPARE(editor.Text("EditQuestion"), QString("last"));
    QCOMPARE(editor.window->Store().Slot(63).question, QString("last"));
    QVERIFY(editor.errors.texts.isEmpty());
}

void TestFrmMain::radioButtonsFollowTheSlot_data() {
    QTest::addColumn<int>("rightVariant");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("counters");
    QTest::newRow("0") << 0 << 0 << "0 0 0";
    QTest::newRow("1") << 1 << 1 << "1 0 0";
    QTest::newRow("2") << 2 << 2 << "0 1 0";
    QTest::newRow("3") << 3 << 3 << "0 0 1";
    // A file can hold a number that is no variant. No button shows it and no counter counts it,
    // but it must survive in the store.
    QTest::newRow("7") << 7 << 0 << "0 0 0";
}

// Slot 2 of an opened file holds the right variant; slot 1 has button 1
// checked. Stepping to slot 2 shows its own button or none, never the one left
// checked, and stepping on stores no button that the file did not hold.
void TestFrmMain::radioButtonsFollowTheSlot() {
    QFETCH(int, rightVariant);
    QFETCH(int, checked);
    QFETCH(QString, counters);
    const QString path = m_dir.filePath("variants.qz");
    // Slot 2 is the one with a right variant here, so the counters after opening depend on the
    // row's value alone.
    QVERIFY(test::WriteAll(path, test::QuizWithRightVariant(2, rightVariant)));
    Editor editor;
    editor.paths.answers = {path};
    editor.window->mnuOpenClick();
    QCOMPARE(editor.Counters(), counters);

    // Leaves button 1 checked when slot 2 comes up. In the rows for 0 and 7 nothing may be checked
    // there, although the three buttons form an exclusive group, which by itself does not let the
    // user uncheck the last one.
    editor.Click("rb1");
    editor.Click("sbtnRight");
    QCOMPARE(editor.Checked(), checked);
    editor.Click("sbtnRight");
    // Leaving slot 2 has stored it again from the boxes. For 7 no button was checked, and the
    // store must still say 7, not 0, so the lack of a checked button must not overwrite the number
    // from the file.
    QCOMPARE(editor.window->Store().Slot(2).rightVariant, rightVariant);
    QCOMPARE(editor.Checked(), 0);
    editor.Click("sbtnLeft");
    QCOMPARE(editor.Checked(), checked);
}

void TestFrmMain::longTextsAreKept() {
    Editor editor;
    const QString long40000 = QString("ы").repeated(40000);
    editor.Type(long40000, QString(100, 'v'));
    // One step stores the boxes and the step back fills them from the store. No file takes part,
    // so the size of a field in a record must not cut the text on this way.
    editor.Click("sbtnRight");
    editor.Click("sbtnLeft");
    QCOMPARE(editor.Text("EditQuestion"), long40000);
    QCOMPARE(editor.Text("Editv1"), QString(100, 'v'));
}

// The slot number and the counters grow with their text: two digits are drawn
// whole, right of the first one, and the left edges stay where the layout has
// them.
void TestFrmMain::numbersAreDrawnWhole() {
    QByteArray file(kFileSize, '\0');
    // Gives each variant a third of the 63 records: (record - 1) / 21 + 1 is 1 for records 1 to
    // 21, 2 for 22 to 42 and 3 for 43 to 63. Each counter thus shows 21, a number of two digits.
    for (int record = 1; record <= 63; ++record)
        test::PutRightVariant(file, record, (record - 1) / 21 + 1);
    const QString path = m_dir.filePath("counted.qz");
    QVERIFY(test::WriteAll(path, file));
    Editor editor;
    editor.Show();
    editor.paths.answers = {path};
    editor.window->mnuOpenClick();
    for (int i = 0; i < 62; ++i)
        editor.Click("sbtnRight");
    QCOMPARE(editor.Text("lblNumber"), QString("63"));
    QCOMPARE(editor.Counters(), QString("21 21 21"));
    QVERIFY(editor.errors.texts.isEmpty());

    // The picture is read with the window's own coordinates, which are those of its pixels at a
    // device pixel ratio of 1.
    const QImage shown = editor.window->grab().toImage();
    // Pixels of the numbers' navy, also where the letters' edges blend it
    // into the window's grey.
    const auto navyPixels = [&shown](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Full navy, (0, 0, 128), has 128 more blue than red and green. Half blended into
                // a grey of 192 it is (96, 96, 160), still 64 more, and counts. A pure grey has no
                // difference and does not count.
                count += c.blue() - c.red() > 40 && c.blue() - c.green() > 40;
            }
        }
        return count;
    };
    const QList<std::pair<QString, QPoint>> labels = {{"lblNumber", QPoint(152, 8)},
                                                      {"lblS1", QPoint(304, 64)},
                                                      {"lblS2", QPoint(304, 104)},
                                                      {"lblS3", QPoint(304, 144)}};
    for (const auto& [name, place] : labels) {
        const auto* label = editor.Find<QLabel>(name);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->height(), 24);
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        const int firstDigit = metrics.horizontalAdvance(text.left(1));
        // pos() is relative to the label's parent, but the picture is of the whole window with its
        // menu bar, so the corner is mapped to the window.
        const QPoint origin = label->mapTo(editor.window.get(), QPoint(0, 0));
        const QRect first(origin, QSize(firstDigit, label->height()));
        // Starts where the first digit ends by the font's own measure. A label that had kept its
        // width for one digit would cut the second digit off, and few or no navy pixels would be
        // found in this area.
        const QRect second(origin + QPoint(firstDigit, 0),
                           QSize(metrics.horizontalAdvance(text) - firstDigit, label->height()));
        const int inFirst = navyPixels(first);
        const int inSecond = navyPixels(second);
        // Both areas have to pass: a total over the label could be reached by the first digit
        // alone.
        QVERIFY2(inFirst > 15 && inSecond > 15,
                 qPrintable(QString("%1 \"%2\": %3 navy pixels in the first digit, %4 right of it")
                                .arg(name, text)
                                .arg(inFirst)
                                .arg(inSecond)));
    }
    // Back at one digit, the label is as narrow as the layout has it.
    for (int i = 0; i < 62; ++i)
        editor.Click("sbtnLeft");
    QCOMPARE(editor.Find("lblNumber")->geometry(), QRect(152, 8, 12, 24));
}

void TestFrmMain::clearCurrentQuestion() {
    Editor editor;
    editor.Type("kept", "k");
    editor.Click("rb3");
    editor.Click("sbtnRight");
    editor.Type("cleared", "a", "b", "c");
    editor.Click("rb3");
    // A step on and a step back store slot 2, so that clearing has a stored slot to empty and not
    // just boxes. Slots 1 and 2 both hold variant 3, hence "0 0 2".
    editor.Click("sbtnRight");
    editor.Click("sbtnLeft");
    QCOMPARE(editor.Counters(), QString("0 0 2"));
    QCOMPARE(editor.Checked(), 3);

    editor.Click("Button2");
    QCOMPARE(editor.Text("lblNumber"), QString("2"));
    QCOMPARE(editor.Text("EditQuestion"), QString());
    QCOMPARE(editor.Text("Editv3"), QString());
    QCOMPARE(editor.Checked(), 0);
    // The count falls at once, without a step: the button empties the stored slot along with the
    // boxes, and slot 1 keeps its share.
    QCOMPARE(editor.Counters(), QString("0 0 1"));
    QCOMPARE(editor.window->Store().Slot(2), EditorSlot{});
    QCOMPARE(editor.window->Store().Slot(1).question, QString("kept"));
    editor.Click("sbtnRight");
    // The step stores the boxes again. A radio button left checked by the clearing would bring
    // variant 3 back here.
    QCOMPARE(editor.window->Store().Slot(2).rightVariant, 0);
}

void TestFrmMain::clearAllQuestions() {
    Editor editor;
    editor.Type("one");
    editor.Click("rb1");
    // 39 steps from slot 1 lead to slot 40, so that clearing has to reach a slot that is far from
    // the one it then shows.
    for (int i = 0; i < 39; ++i)
        editor.Click("sbtnRight");
    editor.Type("forty", "a");
    editor.Click("rb2");
    editor.paths.answers = {m_dir.filePath("named.qz")};
    // Saving gives the window a file name for the clearing to drop. It also stores slot 40 first,
    // which is why the counters then read "1 1 0".
    editor.window->mnuSaveClick();
    QCOMPARE(editor.window->windowTitle(), Caption("named.qz"));
    QCOMPARE(editor.Counters(), QString("1 1 0"));
    const auto records = editor.window->Store().SlotRecords();

    editor.Click("Button3");
    QCOMPARE(editor.Text("lblNumber"), QString("1"));
    QCOMPARE(editor.Text("EditQuestion"), QString());
    QCOMPARE(editor.Text("Editv1"), QString());
    QCOMPARE(editor.Checked(), 0);
    QCOMPARE(editor.Counters(), QString("0 0 0"));
    QCOMPARE(editor.window->windowTitle(), TfrmMain::EditorTitle());
    QCOMPARE(editor.window->Store().Slot(40), EditorSlot{});
    // The records are kept apart from the slots: clearing empties the slots and leaves the records
    // as the save made them.
    QCOMPARE(editor.window->Store().SlotRecords(), records);
}

void TestFrmMain::saveStoresTheBoxesFirst() {
    Editor editor;
    editor.Type(QString(80, 'q'), "Лион");
    editor.Click("rb1");
    const QString path = m_dir.filePath("quiz.qz");
    editor.paths.answers = {path};
    editor.window->mnuSaveClick();

    QVERIFY(editor.errors.texts.isEmpty());
    // The record holds the long question fitted, the whole one follows.
    QByteArray expected(kFileSize, '\0');
    // The question of 80 characters does not fit its field. The record gets 69 of them and \x85,
    // the ellipsis in Windows-1251, 70 bytes in all. The first variant starts at offset 71 and is
    // "Лион" in the same encoding.
    test::PutField(expected, 1, 0, QByteArray(69, 'q') + "\x85");
    test::PutField(expected, 1, 71, "\xCB\xE8\xEE\xED");
    test::PutRightVariant(expected, 1, 1);
    // Cut to the size of the records, because the whole question is stored behind them. The next
    // line reads it from there. TextsOf() counts from 0, so TextsOf(0) belongs to record 1.
    QCOMPARE(test::ReadAll(path).left(kFileSize), expected);
    QCOMPARE(trimarka::ReadRichQuizFile(path).quiz.TextsOf(0).texts[0], QString(80, 'q'));
    QCOMPARE(editor.window->Store().Slot(1).question, QString(80, 'q'));
    QCOMPARE(editor.window->windowTitle(), Caption("quiz.qz"));
    QCOMPARE(editor.Text("lblNumber"), QString("1"));
    QCOMPARE(editor.Text("EditQuestion"), QString(80, 'q'));
    QCOMPARE(editor.Counters(), QString("1 0 0"));

    // Saving again replaces the file without a question; the record keeps the
    // tails of the longer texts saved into it before.
    editor.Type("short");
    editor.paths.answers = {path};
    editor.window->mnuSaveClick();
    // Written over the bytes expected before, so what the shorter texts do not cover remains. The
    // right variant stays 1, because Type() does not touch the radio buttons.
    test::PutField(expected, 1, 0, "short");
    test::PutField(expected, 1, 71, "");
    // Compared whole this time: all texts now fit their fields, so nothing may follow the records.
    QCOMPARE(test::ReadAll(path), expected);
}

void TestFrmMain::saveCancelledChangesNothing() {
    Editor editor;
    editor.Type("typed");
    editor.Click("rb2");
    // No answer is scripted, so the question for a path ends as cancelled. The boxes must not have
    // been stored by then: slot 1 is still empty and no counter has moved, though a button is
    // checked.
    editor.window->mnuSaveClick();
    QCOMPARE(editor.paths.saveQuestions, 1);
    QCOMPARE(editor.window->Store().Slot(1), EditorSlot{});
    QCOMPARE(editor.window->windowTitle(), TfrmMain::EditorTitle());
    QCOMPARE(editor.Counters(), QString("0 0 0"));
    QCOMPARE(editor.Text("EditQuestion"), QString("typed"));
}

void TestFrmMain::saveFailureIsShown() {
    QTemporaryDir locked;
    // An empty result means that this process can write anywhere, as an administrator's process
    // can. The failure cannot be caused then, and the test is skipped.
    const QString folder = test::UnwritableFolder(locked.path());
    if (folder.isEmpty())
        QSKIP("no folder here refuses this process a new file");
    Editor editor;
    editor.Type("never saved");
    const QString path = QDir(folder).filePath("quiz.qz");
    editor.paths.answers = {path};
    editor.window->mnuSaveClick();
    // Gives the rights back so that the temporary folder can be removed. This has to come before
    // the checks, since a failed QCOMPARE leaves the function at once.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(editor.errors.texts, QStringList{"File access denied."});
    QVERIFY(!QFile::exists(path));
    QCOMPARE(editor.window->windowTitle(), TfrmMain::EditorTitle());
    QCOMPARE(editor.Text("EditQuestion"), QString("never saved"));
    // A save that fails must leave the records as they were at the start. The texts typed stay in
    // the boxes, so the user can save them elsewhere.
    QCOMPARE(editor.window->Store().SlotRecords(), trimarka::QuestionRecords{});
}

void TestFrmMain::openShowsSlotOne() {
    QByteArray file(kFileSize, '\0');
    test::PutField(file, 1, 0, "\xCF\xE5\xF0\xE2\xFB\xE9"); // "Первый"
    test::PutField(file, 1, 213, "three");
    test::PutRightVariant(file, 1, 3);
    // A second record with a right variant, far from the one shown, so the counters "1 0 1" prove
    // that all of the file was counted and not slot 1 alone.
    test::PutRightVariant(file, 9, 1);
    const QString path = m_dir.filePath("opened.qz");
    QVERIFY(test::WriteAll(path, file));

    Editor editor(QStringLiteral("/usr/games/trimarka/KvizorEditor"));
    // Four steps lead to slot 5. The text typed there is not stored by the opening, in contrast to
    // a step or a save, so slot 5 is empty as in the file.
    for (int i = 0; i < 4; ++i)
        editor.Click("sbtnRight");
    editor.Type("dropped by the open");
    editor.paths.answers = {path};
    editor.window->mnuOpenClick();

    // The dialog starts in the folder of the program path, which is why this test passes a path
    // other than the default.
    QCOMPARE(editor.paths.openDirectories, QStringList{"/usr/games/trimarka"});
    QVERIFY(editor.errors.texts.isEmpty());
    QCOMPARE(editor.window->windowTitle(), Caption("opened.qz"));
    QCOMPARE(editor.Text("lblNumber"), QString("1"));
    QCOMPARE(editor.Text("EditQuestion"), QString("Первый"));
    QCOMPARE(editor.Text("Editv3"), QString("three"));
    QCOMPARE(editor.Checked(), 3);
    QCOMPARE(editor.Counters(), QString("1 0 1"));
    QCOMPARE(editor.window->Store().Slot(5), EditorSlot{});

    // Saved again, the file comes back byte for byte.
    const QString again = m_dir.filePath("opened-again.qz");
    editor.paths.answers = {again};
    editor.window->mnuSaveClick();
    // The lengths are compared too: texts that fit their fields must add nothing behind the
    // records.
    QCOMPARE(test::ReadAll(again), file);
}

void TestFrmMain::openCancelledChangesNothing() {
    Editor editor;
    editor.Type("first");
    editor.Click("rb1");
    editor.Click("sbtnRight");
    editor.Click("sbtnRight");
    editor.Type("typed, not stored", "v");
    editor.Click("rb2");
    // Cancelled, as no answer is scripted. Slot 3 must stay on show with its boxes, and its
    // checked button must stay uncounted: "1 0 0" comes from slot 1 alone.
    editor.window->mnuOpenClick();

    QCOMPARE(editor.paths.openDirectories.size(), 1);
    QVERIFY(editor.errors.texts.isEmpty());
    QCOMPARE(editor.Text("lblNumber"), QString("3"));
    QCOMPARE(editor.Text("EditQuestion"), QString("typed, not stored"));
    QCOMPARE(editor.Text("Editv1"), QString("v"));
    QCOMPARE(editor.Checked(), 2);
    QCOMPARE(editor.Counters(), QString("1 0 0"));
    QCOMPARE(editor.window->windowTitle(), TfrmMain::EditorTitle());
}

void TestFrmMain::failedOpenChangesNothing_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    QTest::newRow("62 whole records and a part") << 18000 << "Read beyond end of file.";
    QTest::newRow("empty file") << 0 << "Read beyond end of file.";
    // A size of -1 stands for no file at all, while 0 writes an empty one.
    QTest::newRow("no such file") << -1 << "File not found.";
}

void TestFrmMain::failedOpenChangesNothing() {
    QFETCH(int, size);
    QFETCH(QString, error);
    const QString path = m_dir.filePath("short.qz");
    // The folder is shared by the rows, so the file of the row before would still be there for the
    // row that needs it missing.
    QFile::remove(path);
    if (size >= 0)
        QVERIFY(test::WriteAll(path, QByteArray(size, '\x05')));

    Editor editor;
    editor.Type("first");
    editor.Click("rb3");
    editor.Click("sbtnRight");
    editor.Type("typed, not stored");
    // The answers are used in this order: the save takes the first path and so names the window,
    // and the opening that must fail takes the second.
    editor.paths.answers = {m_dir.filePath("named.qz"), path};
    editor.window->mnuSaveClick();
    editor.window->mnuOpenClick();

    QCOMPARE(editor.errors.texts, QStringList{error});
    QCOMPARE(editor.window->windowTitle(), Caption("named.qz"));
    QCOMPARE(editor.Text("lblNumber"), QString("2"));
    QCOMPARE(editor.Text("EditQuestion"), QString("typed, not stored"));
    QCOMPARE(editor.Counters(), QString("0 0 1"));
    QCOMPARE(editor.window->Store().Slot(1), (EditorSlot{"first", {}, 3, {}, {}, 0}));
    QCOMPARE(editor.window->Store().Slot(63), EditorSlot{});
}

// The kinds tell openAtStartAsOpenDoes() what to put at the path: a whole file, one that is too
// short, nothing, or a folder with that name. An empty error means that the file loads.
void TestFrmMain::openAtStartAsOpenDoes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("a question file") << "good"
                                     << "";
    QTest::newRow("too short") << "short"
                               << "Read beyond end of file.";
    QTest::newRow("missing") << "missing"
                             << "File not found.";
    QTest::newRow("a folder") << "folder"
                              << "File access denied.";
}

void TestFrmMain::openAtStartAsOpenDoes() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QByteArray bytes(kind == "short" ? 18000 : kFileSize, '\0');
    test::PutField(bytes, 1, 0, "\xC2\xEE\xEF\xF0\xEE\xF1 1"); // "Вопрос 1"
    test::PutField(bytes, 1, 142, "\xC4\xE0");                 // "Да", variant 2
    test::PutRightVariant(bytes, 1, 2);
    test::PutRightVariant(bytes, 2, 2);
    QTemporaryDir folder;
    // A space and Cyrillic letters in the name must come through both ways of opening and into the
    // title.
    const QString path = folder.filePath("7 класс.qz");
    if (kind == "good" || kind == "short")
        QVERIFY(test::WriteAll(path, bytes));
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));

    // Started with the file named, and started bare with the file then opened.
    Editor atStart;
    // Calls what takes a path directly, while the second editor gets the same path through the
    // dialog. The remaining checks hold the two editors against each other and against the row.
    atStart.window->OpenQuestionFile(path);
    Editor opened;
    opened.paths.answers = {path};
    opened.window->mnuOpenClick();

    QCOMPARE(atStart.errors.texts, error.isEmpty() ? QStringList{} : QStringList{error});
    for (const Editor* editor : {&atStart, &opened}) {
        const bool loaded = error.isEmpty();
        QCOMPARE(editor->errors.texts, atStart.errors.texts);
        QCOMPARE(editor->window->windowTitle(),
                 loaded ? Caption("7 класс.qz") : TfrmMain::EditorTitle());
        QCOMPARE(editor->Text("lblNumber"), QString("1"));
        QCOMPARE(editor->Text("EditQuestion"), loaded ? QString("Вопрос 1") : QString());
        QCOMPARE(editor->Text("Editv2"), loaded ? QString("Да") : QString());
        QCOMPARE(editor->Checked(), loaded ? 2 : 0);
        // Records 1 and 2 both have variant 2 as the right one, hence "0 2 0". After a failure the
        // window is as at a bare start.
        QCOMPARE(editor->Counters(), loaded ? QString("0 2 0") : QString("0 0 0"));
    }
    // The controls show slot 1 alone, so the other slots are compared in the store.
    for (int slot = 1; slot <= trimarka::kSlotCount; ++slot)
        QCOMPARE(atStart.window->Store().Slot(slot), opened.window->Store().Slot(slot));
    if (kind == "good" || kind == "short")
        QCOMPARE(test::ReadAll(path), bytes);
}

// The rows with several holders fix the order of the search: the current folder, then the editor's
// own, then the installed data folder. If the file is nowhere, no address is opened and no error
// is shown.
void TestFrmMain::helpFile_data() {
    QTest::addColumn<QStringList>("holders"); // "current", "own", "data"
    QTest::addColumn<QString>("opened");      // one of them, or ""
    QTest::newRow("in all three") << QStringList{"current", "own", "data"} << "current";
    QTest::newRow("in the current folder") << QStringList{"current"} << "current";
    QTest::newRow("in the editor's folder") << QStringList{"own"} << "own";
    QTest::newRow("in the editor's and the data folder") << QStringList{"own", "data"} << "own";
    QTest::newRow("in the installed data folder") << QStringList{"data"} << "data";
    QTest::newRow("nowhere") << QStringList{} << "";
}

void TestFrmMain::helpFile() {
    QFETCH(QStringList, holders);
    QFETCH(QString, opened);
    // Installed: the editor in <root>/bin, its files in <root>/share/trimarka.
    QTemporaryDir current;
    QTemporaryDir root;
    // The data folder is found from the editor's place: from bin up to the root and down into
    // share/trimarka. The current folder is a separate one, so that each holder can be tried
    // alone.
    QMap<QString, QString> folders{{"current", current.path()},
                                   {"own", root.filePath("bin")},
                                   {"data", root.filePath("share/trimarka")}};
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(folder));
    // Replaces the folder set by init(). That one may hold a Help.chm written by
    // shortcutsRunTheirCommands(), which would be found first and hide the other places.
    QDir::setCurrent(current.path());
    for (const QString& holder : holders)
        QVERIFY(test::WriteAll(folders[holder] + "/Help.chm", "help"));

    Editor editor(folders["own"] + "/KvizorEditor");
    editor.window->mnuHelpF1Click();
    QList<QUrl> expected;
    if (!opened.isEmpty())
        expected << QUrl::fromLocalFile(folders[opened] + "/Help.chm");
    QCOMPARE(editor.urls.urls, expected);
    QVERIFY(editor.errors.texts.isEmpty());
}

void TestFrmMain::aboutBoxTable_data() {
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("link");
    // clang-format off
    QTest::newRow("Label1") << QPoint(8, 8) << "Игра \"Тримарка\" и редактор вопросов разработаны для проведения предметных декад." << false << false;
    QTest::newRow("Label2") << QPoint(8, 32) << "Идея проекта:" << false << false;
    QTest::newRow("Label3") << QPoint(40, 48) << "Команда проекта «Тримарка»" << true << false;
    QTest::newRow("Label4") << QPoint(40, 64) << "сценарий игры и вопросы для декад" << false << false;
    // A link is drawn underlined and in blue and has the pointing hand as its cursor. Being a link
    // does not depend on being bold: Label6 is both, and Label3 is bold without a link.
    QTest::newRow("Label9") << QPoint(328, 64) << "Страница проекта «Тримарка»" << false << true;
    QTest::newRow("Label5") << QPoint(8, 88) << "Программирование:" << false << false;
    QTest::newRow("Label6") << QPoint(40, 104) << "Команда разработчиков «Тримарки»" << true << true;
    QTest::newRow("Label7") << QPoint(40, 120) << "игра и редактор вопросов" << false << false;
    QTest::newRow("Label10") << QPoint(272, 120) << "Страница проекта «Тримарка»" << false << true;
    QTest::newRow("Label8") << QPoint(8, 144) << "Проект «Тримарка», 2026 год" << false << false;
    // clang-format on
}

void TestFrmMain::aboutBoxTable() {
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, link);
    const Editor editor;
    TfrmAbout* about = editor.window->About();
    // Looked up from the box and not through Find(), because the main window has a Label1 too.
    auto* label = about->findChild<QLabel*>(QTest::currentDataTag());
    QVERIFY(label);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->font().family(), QString("MS Sans Serif"));
    QCOMPARE(label->font().pointSize(), 8);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().underline(), link);
    QCOMPARE(label->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (link)
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // Every text is whole inside the box.
    QVERIFY(about->rect().contains(label->geometry()));
    // A label inside the box could still cut its own text, so its width must reach what the text
    // needs.
    QVERIFY(label->width() >= label->sizeHint().width());
}

void TestFrmMain::aboutBoxStaysOpenOnTop() {
    Editor editor;
    editor.Show();
    TfrmAbout* about = editor.window->About();
    // The box exists from the start and is merely hidden. Opening and closing show and hide this
    // one object, which the check after the click on OK confirms.
    QVERIFY(!about->isVisible());
    QCOMPARE(about->windowTitle(), QString("О программе"));
    QCOMPARE(about->size(), QSize(533, 166));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about->windowIcon().isNull());
    auto* ok = about->findChild<QPushButton*>("Button1");
    QCOMPARE(ok->geometry(), QRect(440, 136, 75, 25));
    QCOMPARE(ok->text(), QString("OK"));

    editor.window->mnuAboutClick();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The command must return with the box open. A modal box would block the main window, which
    // has to go on working below.
    QVERIFY(!about->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    const QPoint placed = about->pos();

    // The main window goes on working under the box.
    editor.Type("while the box is open");
    editor.Click("sbtnRight");
    QCOMPARE(editor.Text("lblNumber"), QString("2"));
    QVERIFY(about->isVisible());
    editor.window->mnuAboutClick();
    QVERIFY(about->isVisible());
    // Choosing the command again while the box is open must neither close it nor move it from
    // where the user has it.
    QCOMPARE(about->pos(), placed);

    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QCOMPARE(editor.window->About(), about);
    editor.window->mnuAboutClick();
    QVERIFY(about->isVisible());
}

// The About box stays on top; an error raised from the main window while it is
// open (Ctrl+O of a missing file) comes above it and takes the mouse, and a
// click on its OK closes it. The About box stays open.
void TestFrmMain::errorBoxComesAboveTheAboutBox() {
    // The real display of errors is needed here, so the window is built by hand and not through
    // Editor. The services are declared before the window and thus outlive it.
    trimarka::MessageBoxErrorDisplay boxes;
    test::ScriptedPaths paths;
    paths.answers = {m_dir.filePath("missing.qz")};
    test::RecordingUrls urls;
    test::ScriptedBank bank;
    test::ScriptedRich rich;
    test::RecordingSoundPlayer sound;
    TfrmMain window({boxes, paths, urls, kProgramFolder + "/KvizorEditor", bank, rich, sound});
    window.show();
    window.mnuAboutClick();
    TfrmAbout* about = window.About();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // Opening the box may have taken the activation. It goes back to the main window, as the error
    // is to come from there while the box is open.
    QVERIFY(test::Activate(&window));

    QWidget* owner = nullptr;
    QWindow* transientParent = nullptr;
    bool modal = false;
    QString text;
    bool closed = false;
    // Has to be set up before the command, since the message box holds the command up until it is
    // closed, and the click in here is what closes it. The results go into variables and are
    // compared afterwards, because a failed QCOMPARE in the lambda would leave only the lambda.
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
        owner = box->parentWidget();
        transientParent = box->windowHandle()->transientParent();
        modal = box->isModal() && QApplication::activeModalWidget() == box;
        text = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        closed = !box->isVisible();
    });
    window.mnuOpenClick();
    QCOMPARE(text, QString("File not found."));
    QCOMPARE(owner, about);
    // Windows that stay on top cover ordinary ones. Belonging to the About box, and not to the
    // main window, is what puts the message above it.
    QCOMPARE(transientParent, about->windowHandle());
    QVERIFY(modal);
    // Stays false if no message box was shown or if the click did not reach its OK button.
    QVERIFY(closed);
    QVERIFY(about->isVisible());
}

void TestFrmMain::aboutBoxLinks() {
    Editor editor;
    editor.window->mnuAboutClick();
    TfrmAbout* about = editor.window->About();
    // Label4 is no link, so four clicks must give three addresses, in the order of the clicks.
    for (const QString name : {"Label9", "Label10", "Label6", "Label4"})
        QTest::mouseClick(about->findChild<QLabel*>(name), Qt::LeftButton);
    // The test creates no pages, and the addresses still have to be opened: they then point into
    // the help folder beside the program.
    const QUrl project = QUrl::fromLocalFile(kProgramFolder + "/help/about.html");
    const QUrl team = QUrl::fromLocalFile(kProgramFolder + "/help/team.html");
    QCOMPARE(editor.urls.urls, (QList<QUrl>{project, project, team}));
    QVERIFY(about->isVisible());
}

void TestFrmMain::aboutBoxLinksFindTheInstalledPages() {
    QTemporaryDir root;
    const QString pages = root.filePath("share/trimarka/help");
    QVERIFY(QDir().mkpath(pages));
    QVERIFY(QDir().mkpath(root.filePath("bin")));
    for (const QString page : {"about.html", "team.html"})
        QVERIFY(test::WriteAll(pages + '/' + page, "<html></html>"));

    // The program is in bin, where no help folder exists, and the pages are in share/trimarka/help
    // under the same root. The links must lead to the pages that exist.
    Editor editor(root.filePath("bin/KvizorEditor"));
    editor.window->mnuAboutClick();
    for (const QString name : {"Label9", "Label6"})
        QTest::mouseClick(editor.window->About()->findChild<QLabel*>(name), Qt::LeftButton);
    QCOMPARE(editor.urls.urls, (QList<QUrl>{QUrl::fromLocalFile(pages + "/about.html"),
                                            QUrl::fromLocalFile(pages + "/team.html")}));
}

// Creates a full QApplication, which the windows need.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
