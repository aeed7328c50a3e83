// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefixture.h"
#include "opendialog.h"
#include "whenshown.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using trimarka::test::WhenShown;

// The window's layout and look, its status line, its fade-out exit and its
// question-file dialog.
class GameWindowTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void windowItself();
    void coloursAndPictures();
    void tabOrder();
    void statusLineFollowsTheTitleBand();
    void fadeOutEndsTheProgram();
    void secondExitPressKeepsThePace();
    void failingExitCueLeavesTheWindowOpaque();
    void closeRequestEndsAtOnce();
    void questionFileDialog();
    void fileTextIsShownAsPlainText();
    void titleIsTheGamesNameWhateverTheFile_data();
    void titleIsTheGamesNameWhateverTheFile();
};

// Each row is named after the control's object name, which the test uses to find it. Positions are
// relative to the parent, so those of the nine cells count from the corner of Panel1, not of the
// window.
void GameWindowTest::layout_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry"); // width -1: sized to its text
    QTest::addColumn<int>("pixels");     // 0: no text of its own
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    // Class names are written with their namespace, as the meta-object reports them.
    const QString label = "QLabel", click = "trimarka::ClickLabel", push = "QPushButton",
                  speed = "trimarka::SpeedButton";
    QTest::newRow("lbl") << label << QRect(0, 0, 1138, 49) << 40 << true << "Тримарка";
    QTest::newRow("lblQuestion") << label << QRect(0, 176, 1017, 37) << 32 << true << "";
    QTest::newRow("SpeedButton1") << speed << QRect(8, 232, 73, 73) << 0 << false << "";
    QTest::newRow("SpeedButton2") << speed << QRect(936, 232, 73, 73) << 0 << false << "";
    const char* variants[] = {"lblcrossA", "lblcrossB", "lblcrossC",
                              "lblZeroA",  "lblZeroB",  "lblZeroC"};
    // The crosses' variants stand at 48 and the noughts' at 704, in rows 72 pixels apart: index 4,
    // lblZeroB, is at 704, 312 + 72 × 1 = 384.
    for (int index = 0; index < 6; ++index)
        QTest::newRow(variants[index])
            << click << QRect(index < 3 ? 48 : 704, 312 + 72 * (index % 3), 273, 36) << 32 << false
            << "";
    QTest::newRow("Label2") << label << QRect(8, 312, -1, -1) << 32 << true << "A";
    QTest::newRow("Label3") << label << QRect(8, 384, -1, -1) << 32 << true << "B";
    QTest::newRow("Label4") << label << QRect(984, 312, -1, -1) << 32 << true << "A";
    QTest::newRow("Label5") << label << QRect(8, 456, -1, -1) << 32 << true << "C";
    QTest::newRow("Label6") << label << QRect(984, 376, -1, -1) << 32 << true << "B";
    QTest::newRow("Label7") << label << QRect(984, 456, -1, -1) << 32 << true << "C";
    QTest::newRow("lblHod") << label << QRect(0, 48, 1025, 41) << 32 << true << "";
    QTest::newRow("SpeedButton12") << speed << QRect(952, 680, 57, 57) << 0 << false << "";
    QTest::newRow("SpeedButton13") << speed << QRect(8, 680, 65, 65) << 0 << false << "";
    // The game buttons are not evenly spaced, so their left edges are listed instead of computed.
    const int gameLefts[] = {8, 152, 312, 472, 624, 776, 936};
    for (int game = 1; game <= 7; ++game)
        QTest::newRow(qPrintable(QStringLiteral("Button%1").arg(game + 1)))
            << push << QRect(gameLefts[game - 1], 96, 75, 73) << 40 << true
            << QString::number(game);
    QTest::newRow("Panel1") << "QFrame" << QRect(328, 224, 369, 369) << 0 << false << "";
    const QString letters = QStringLiteral("АБВГДЕЖЗИ");
    // Cell n is SpeedButton(n + 2), three to a row at a pitch of 120 pixels, which leaves 7
    // between the 113-pixel buttons. Cell 6 is in column 2 and row 1, counted from 0, so it lies
    // at 248, 128.
    for (int cell = 1; cell <= 9; ++cell)
        QTest::newRow(qPrintable(QStringLiteral("SpeedButton%1").arg(cell + 2)))
            << speed << QRect(8 + 120 * ((cell - 1) % 3), 8 + 120 * ((cell - 1) / 3), 113, 113)
            << 40 << true << QString(letters[cell - 1]);
    QTest::newRow("Button9") << push << QRect(8, 600, 1001, 73) << 29 << true
                             << "Подтвердить выбор";
}

// Checks one control per row, in the window as it stands after Create(), before it is shown or
// resized.
void GameWindowTest::layout() {
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    GameFixture game;
    game.Create();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* control = game.Find<QWidget>(name);

    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    // The window is not shown in this test, so isVisible() would be false; isVisibleTo() tells
    // whether the control would appear along with the window.
    QVERIFY(control->isVisibleTo(game.window.get()));
    // The width of such a label depends on the fonts installed, so only its corner is fixed and
    // its size is taken from its own hint.
    if (geometry.width() < 0)
        geometry.setSize(control->sizeHint());
    QCOMPARE(control->geometry(), geometry);
    // Controls that show a picture or nothing carry 0 here, and their font is left unchecked.
    if (pixels > 0) {
        QCOMPARE(control->font().family(), QStringLiteral("Arial"));
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
    }
    if (auto* asLabel = qobject_cast<QLabel*>(control)) {
        QCOMPARE(asLabel->text(), text);
        QCOMPARE(asLabel->textFormat(), Qt::PlainText);
    } else if (auto* asButton = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(asButton->text(), text);
    }
    // "SpeedButton" has 11 letters, so mid(11) is the number: 3 to 11 are the cells inside the
    // panel, while 1, 2, 12 and 13 belong to the window itself.
    const bool inPanel =
        name.startsWith("SpeedButton") && name.mid(11).toInt() >= 3 && name.mid(11).toInt() <= 11;
    QCOMPARE(control->parentWidget()->objectName(),
             inPanel ? QStringLiteral("Panel1") : QStringLiteral("frmMAin"));
}

// Properties of the window as a whole, the idle fade timer, the file dialog's settings, and the
// order of the window's direct children.
void GameWindowTest::windowItself() {
    GameFixture game;
    game.Create();
    QWidget& window = *game.window;
    QCOMPARE(window.objectName(), QStringLiteral("frmMAin"));
    QCOMPARE(window.size(), QSize(1138, 713));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window.font().pixelSize(), 11);
    QCOMPARE(game.controller->Screen().opacity, 255);
    QVERIFY(!FadeTimerOf(*game.controller).isActive());
    // The fade timer is already set to its 100 ms pace at start-up, though nothing has started it.
    QCOMPARE(FadeTimerOf(*game.controller).interval(), 100);
    QCOMPARE(trimarka::GameFileDialogs().filter, QStringLiteral("Файлы вопросов (*.qz)"));
    QCOMPARE(QString::fromLatin1(trimarka::kQuestionFileSuffix), QStringLiteral("qz"));
    // Later children are drawn over earlier ones in Qt, so this order is also the stacking order:
    // lblQuestion comes after the seven game buttons and therefore lies above them. The cells are
    // missing because they are children of Panel1.
    QStringList declared;
    for (const QObject* child : window.children())
        if (child->isWidgetType())
            declared << child->objectName();
    QCOMPARE(
        declared,
        (QStringList{"lbl",          "Button2",       "Button3",      "Button4",     "Button5",
                     "Button6",      "Button7",       "Button8",      "lblQuestion", "SpeedButton1",
                     "SpeedButton2", "Panel1",        "lblcrossA",    "lblcrossB",   "lblcrossC",
                     "lblZeroA",     "lblZeroB",      "lblZeroC",     "Label2",      "Label3",
                     "Label4",       "Label5",        "Label6",       "Label7",      "Button9",
                     "lblHod",       "SpeedButton12", "SpeedButton13"}));
    const auto* panel = game.Find<QFrame>("Panel1");
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    // One button of each sort is sampled: a team button, a cell and the exit button. None of them
    // may take the keyboard focus when clicked.
    for (const char* name : {"SpeedButton1", "SpeedButton3", "SpeedButton12"})
        QCOMPARE(game.Find<QWidget>(name)->focusPolicy(), Qt::NoFocus);
}

// Some colours are fixed and others follow the desktop's scheme; the second kind is compared with
// the palette of the running application, so the test holds under whatever theme it runs.
void GameWindowTest::coloursAndPictures() {
    GameFixture game;
    game.Create();
    const QPalette scheme = QGuiApplication::palette();
    auto colour = [&](const char* name, QPalette::ColorRole role) {
        return game.Find<QWidget>(name)->palette().color(role);
    };
    QCOMPARE(game.window->palette().color(QPalette::Window), scheme.color(QPalette::Button));
    QCOMPARE(colour("lbl", QPalette::Window), scheme.color(QPalette::ButtonText));
    QVERIFY(game.Label("lbl")->autoFillBackground());
    QCOMPARE(colour("lblHod", QPalette::WindowText), QColor(0x00, 0xFF, 0x00));
    QCOMPARE(colour("lblHod", QPalette::Window), QColor(0x00, 0x00, 0x00));
    QVERIFY(game.Label("lblHod")->autoFillBackground());
    QVERIFY(!game.Label("lblQuestion")->autoFillBackground());
    QCOMPARE(colour("lblQuestion", QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    QCOMPARE(colour("lblZeroC", QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    QCOMPARE(colour("Label6", QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(colour("Button5", QPalette::ButtonText), scheme.color(QPalette::Link));
    // A pressed game button is disabled, so its disabled colour is checked apart: it must stay the
    // scheme's own, not the link colour given to the enabled button.
    QCOMPARE(game.GameButton(4)->palette().color(QPalette::Disabled, QPalette::ButtonText),
             scheme.color(QPalette::Disabled, QPalette::ButtonText));
    QCOMPARE(colour("Button9", QPalette::ButtonText), QColor(0x00, 0x00, 0x80));

    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"SpeedButton1", {58, 57}},
                    {"SpeedButton2", {55, 59}},
                    {"SpeedButton12", {53, 51}},
                    {"SpeedButton13", {51, 54}}};
    for (const auto& picture : pictures) {
        const QImage glyph = game.Find<trimarka::SpeedButton>(picture.name)->Glyph();
        QCOMPARE(glyph.size(), picture.size);
        // The bottom left pixel belongs to the background and must have become fully transparent.
        QCOMPARE(glyph.pixelColor(0, glyph.height() - 1).alpha(), 0);
        int opaque = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                opaque += glyph.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        // Guards against a picture that has turned transparent as a whole: more than an eighth of
        // its pixels must be opaque, for the 58 × 57 one more than 413 of 3306.
        QVERIFY2(opaque > glyph.width() * glyph.height() / 8, picture.name);
    }
    // The cells carry no picture at all until a game button gives them the empty one.
    for (int cell = 1; cell <= 9; ++cell)
        QVERIFY(game.Cell(cell)->Glyph().isNull());
}

// Walks the focus chain from the first game button until it comes round again. The chain is a ring
// that also holds widgets Tab passes over, so these are filtered out by their focus policy.
void GameWindowTest::tabOrder() {
    GameFixture game;
    game.Create();
    QStringList order;
    QWidget* start = game.GameButton(1);
    QWidget* widget = start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(order, (QStringList{"Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
                                 "Button8", "Button9"}));
}

// The title band and the status line take on the window's width, while the other controls checked
// here keep their places.
void GameWindowTest::statusLineFollowsTheTitleBand() {
    GameFixture game;
    game.Create();
    QLabel* title = game.Label("lbl");
    QLabel* status = game.Label("lblHod");
    // Before the first resize the status line has its own width, narrower than the window's 1138.
    QCOMPARE(status->width(), 1025);

    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    game.window->resize(1920, 1080);
    QCOMPARE(title->geometry(), QRect(0, 0, 1920, 49));
    // The title is checked right after the resize, but the status line only once grab() has made
    // the window draw itself; without this call the check could come too early.
    game.window->grab();
    QCOMPARE(status->geometry(), QRect(0, 48, 1920, 41));
    QCOMPARE(game.GameButton(7)->geometry(), QRect(936, 96, 75, 73));
    QCOMPARE(game.Find<QWidget>("Panel1")->geometry().topLeft(), QPoint(328, 224));

    // The status line also has to shrink below the 1025 pixels it started with.
    game.window->resize(800, 600);
    game.window->grab();
    QCOMPARE(status->width(), 800);
}

// Calls the timer's step directly, so the whole fade, about 2.6 seconds at 100 ms a step, takes no
// real time.
void GameWindowTest::fadeOutEndsTheProgram() {
    GameFixture game;
    game.Create();
    QSignalSpy terminate(game.controller.get(), &trimarka::GameController::TerminateRequested);
    game.Click("SpeedButton12");
    QCOMPARE(game.mp.played, QStringList{game.InExecutableDir("click.wav")});
    QVERIFY(FadeTimerOf(*game.controller).isActive());

    QList<int> steps;
    // Each step takes 10 off the opacity of 255, so 25 steps lead from 245 down to 5.
    for (int tick = 0; tick < 25; ++tick) {
        FadeTick(*game.controller);
        steps << game.controller->Screen().opacity;
    }
    QList<int> expected;
    for (int value = 245; value >= 5; value -= 10)
        expected << value;
    QCOMPARE(steps, expected);
    QCOMPARE(terminate.count(), 0);

    // A 26th step would go below zero. It asks for the program's end instead and leaves the
    // opacity at 5.
    FadeTick(*game.controller);
    QCOMPARE(terminate.count(), 1);
    QCOMPARE(game.controller->Screen().opacity, 5);
    // The window's opacity runs from 0 to 1; one step of 1/255 is about 0.004, so this tolerance
    // still tells 5 from 4 or 6.
    QVERIFY(qAbs(game.window->windowOpacity() - 5 / 255.0) < 0.001);
    QVERIFY(game.errors.texts.isEmpty());
}

// A second press plays the click again but must not restart the running timer, or repeated presses
// would keep putting off the end.
void GameWindowTest::secondExitPressKeepsThePace() {
    GameFixture game;
    game.Create();
    game.Click("SpeedButton12");
    // Well into the 100 ms interval about 40 ms are left. A restart would set this back to about
    // 100, which the comparison below would catch.
    QTest::qWait(60);
    const int remainingBefore = FadeTimerOf(*game.controller).remainingTime();
    game.Click("SpeedButton12");
    const int remainingAfter = FadeTimerOf(*game.controller).remainingTime();

    QCOMPARE(game.mp.PlayedNames(), (QStringList{"click.wav", "click.wav"}));
    QVERIFY(FadeTimerOf(*game.controller).isActive());
    QVERIFY2(remainingAfter <= remainingBefore,
             qPrintable(QStringLiteral("%1 ms left before, %2 after")
                            .arg(remainingBefore)
                            .arg(remainingAfter)));
}

// The click comes before the fade: when it cannot be played, the press ends with the error and the
// timer does not start.
void GameWindowTest::failingExitCueLeavesTheWindowOpaque() {
    GameFixture game;
    game.Create();
    game.mp.failingName = "click.wav";
    game.Click("SpeedButton12");

    QCOMPARE(game.errors.texts, QStringList{"Cannot open click.wav."});
    QVERIFY(!FadeTimerOf(*game.controller).isActive());
    QCOMPARE(game.controller->Screen().opacity, 255);

    // The failure leaves nothing behind, so the same button works as soon as the cue can be
    // played.
    game.mp.failingName.clear();
    game.Click("SpeedButton12");
    QVERIFY(FadeTimerOf(*game.controller).isActive());
}

// Closing the window by the system's means bypasses the exit button: no click, no fade and no
// TerminateRequested. The program ends because its last window is gone.
void GameWindowTest::closeRequestEndsAtOnce() {
    GameFixture game;
    game.Create();
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    QSignalSpy terminate(game.controller.get(), &trimarka::GameController::TerminateRequested);

    // Closing the last window with this attribute ends the event loop.
    QVERIFY(game.window->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(game.window->close());
    QVERIFY(!game.window->isVisible());
    QVERIFY(game.mp.played.isEmpty());
    QVERIFY(!FadeTimerOf(*game.controller).isActive());
    QCOMPARE(terminate.count(), 0);
}

// The real dialog with the game's settings: the game's filter, no title of its
// own, "qz" added to a typed name, a name that does not exist taken as typed;
// shown again it opens in the folder of the file chosen last, without its name.
void GameWindowTest::questionFileDialog() {
    // Two folders are needed to tell the start folder passed in from the folder of the file chosen
    // last.
    QTemporaryDir start, other;
    trimarka::FileDialogPathAsker asker(trimarka::GameFileDialogs());
    QStringList filters;
    QString suffix, title, directory;
    bool anyFile = false;
    const QString typed = other.filePath("missing");
    // This has to be set up before AskOpenPath, which does not return until the dialog is closed;
    // the function runs while the dialog is open, notes its settings and answers it.
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        anyFile = dialog->fileMode() == QFileDialog::AnyFile;
        dialog->selectFile(typed);
        // QFileDialog declares accept() protected, so it is called through QDialog, where it is
        // public; being virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(asker.AskOpenPath(start.path()), std::optional<QString>(typed + ".qz"));
    QCOMPARE(filters, QStringList{QStringLiteral("Файлы вопросов (*.qz)")});
    QCOMPARE(suffix, QStringLiteral("qz"));
    // Compared with Qt's own translation rather than a fixed word, so the check holds in any
    // language.
    QCOMPARE(title, QCoreApplication::translate("QFileDialog", "Open")); // Qt's own
    QCOMPARE(directory, start.path());
    QVERIFY(anyFile);

    // The second round passes the same start folder again, yet the dialog must open in the other
    // one. Its state is read before reject(), and cancelling yields no path.
    QStringList offered;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        directory = dialog->directory().absolutePath();
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    QCOMPARE(asker.AskOpenPath(start.path()), std::nullopt);
    QCOMPARE(directory, other.path());
    QVERIFY2(!offered.contains(typed + ".qz"), qPrintable(offered.join(' ')));
}

// Texts from a question file may contain anything that looks like markup. A QLabel left at its
// default format would guess rich text and render the tags, so the labels are pinned to plain text
// and must show the tags as written.
void GameWindowTest::fileTextIsShownAsPlainText() {
    GameFixture game;
    trimarka::QuestionRecords quiz = TaggedQuiz("rich");
    trimarka::StoreText(quiz[0], trimarka::QuestionField::Question, "<b>bold</b> & <i>x</i>");
    trimarka::StoreText(quiz[0], trimarka::QuestionField::Variant2, "<font color=red>2</font>");
    // Overwrites the fixture's default.qz before Create() reads it. Record 0 is cell 1 of game 1,
    // the one opened below.
    trimarka::WriteQuestionFile(game.InWork("default.qz"), quiz);
    game.Create();
    game.ClickGame(1);
    // The noughts are chosen so that the variants appear in the lblZero labels, the second of them
    // in lblZeroB.
    game.ClickNoughts();
    game.ClickCell(1);

    QCOMPARE(game.Label("lblQuestion")->textFormat(), Qt::PlainText);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("<b>bold</b> & <i>x</i>"));
    for (const char* name :
         {"lblcrossA", "lblcrossB", "lblcrossC", "lblZeroA", "lblZeroB", "lblZeroC"})
        QCOMPARE(game.Label(name)->textFormat(), Qt::PlainText);
    QCOMPARE(game.Text("lblZeroB"), QStringLiteral("<font color=red>2</font>"));
}

void GameWindowTest::titleIsTheGamesNameWhateverTheFile_data() {
    QTest::addColumn<bool>("loads");
    QTest::newRow("default.qz loaded") << true;
    QTest::newRow("default.qz missing") << false;
}

// The window's title must not depend on the title in the header band, which does change with the
// file and the game.
void GameWindowTest::titleIsTheGamesNameWhateverTheFile() {
    QFETCH(bool, loads);

    GameFixture game;
    if (!loads)
        QVERIFY(QFile::remove(game.InWork("default.qz")));
    game.Create();
    QCOMPARE(game.window->windowTitle(), QStringLiteral("Тримарка"));
    game.ClickGame(2);
    QCOMPARE(game.window->windowTitle(), QStringLiteral("Тримарка"));
    QVERIFY(!game.GameButton(2)->isEnabled());
    // Makes sure each row really took its path: one error when the file is missing, none when it
    // loads.
    QCOMPARE(game.errors.texts.size(), loads ? 0 : 1);
}

QTEST_MAIN(GameWindowTest)
#include "tst_gamewindow.moc"
