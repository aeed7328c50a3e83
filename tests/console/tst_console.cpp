// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The presenter's console beside the game window: its buttons and keys run
// the game window's own handlers, it shows the match as the presenter needs
// it, and the audience window gets the timer's digits and the blank curtain.
#include "consolewindow.h"
#include "cuefiles.h"
#include "gamefixture.h"
#include "picturedecoder.h"
#include "pixels.h"
#include "presentation.h"
#include "richfixture.h"
#include "swapmemory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

using trimarka::KeyAction;
using trimarka::KeyCommand;

namespace {

// Types text as the keyboard would, letter by letter.
void Type(QWidget* widget, const QString& text) {
    // For Latin letters and digits the Qt key code is the upper-case character, so "f" is sent as
    // Key_F with the text "f". A field takes the text, a key handler the code, so one event can
    // test both.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(letter.toUpper().unicode()),
                            QString(letter), Qt::NoModifier);
}

// A game window with the presentation around it and its console built, on the
// one offscreen screen (--console). The answer timer measures time on nowMs,
// which a test moves on.
class ConsoleFixture : public GameFixture {
public:
    // The wish for a console, the failing cue and the clock are set before Create() builds the
    // game, and the presentation comes last because it is handed the finished window and
    // controller.
    explicit ConsoleFixture(const QString& failingCue = QString())
        : swaps(swapFolder.filePath(QStringLiteral("qz.conf"))) {
        options.console = trimarka::ConsoleWish::Always;
        mp.failingName = failingCue;
        // Reads nowMs at each call, so a test moves time on by adding milliseconds to it. The
        // field already has its value here, as members are initialised before the constructor's
        // body.
        timerClock = [this] { return nowMs; };
        Create();
        presentation = std::make_unique<trimarka::Presentation>(
            trimarka::Presentation::Parts{*window, *controller, swaps}, options);
        presentation->Show();
        // The console need not exist as soon as Show() returns, so this runs the event loop until
        // it does. On failure the macro leaves the constructor and console stays null.
        QTRY_VERIFY(presentation->Console());
        console = presentation->Console();
    }
    // The presentation works with the window, the controller and swaps, so it goes before them.
    ~ConsoleFixture() { presentation.reset(); }

    // Clicks the button as the presenter would, so a disabled button runs nothing. Step() below
    // hands the command straight to the controller. A failed check here returns from this helper
    // only, and the test goes on.
    void ClickStep(const KeyCommand& command) const {
        QPushButton* button = console->StepButton(command);
        QVERIFY2(button, qPrintable(trimarka::KeysOf(command)));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QImage TitleBand() const { return window->TitleBand().grab().toImage(); }
    void Step(const KeyCommand& command) const { controller->Run(command); }

    // Must stay declared before swaps, whose settings file is named from this folder in the
    // constructor.
    QTemporaryDir swapFolder;
    trimarka::SwapMemory swaps;
    std::unique_ptr<trimarka::Presentation> presentation;
    trimarka::ConsoleWindow* console = nullptr;
    qint64 nowMs = 1000000;
};

// What a game window shows and played, to compare two runs.
QStringList StateOf(const GameFixture& game) {
    QStringList state;
    // The cues are joined in the order they were played, so a cue missing, repeated or out of turn
    // makes the states differ.
    state << game.mp.PlayedNames().join(QLatin1Char(','))
          << game.errors.texts.join(QLatin1Char('|')) << game.Text(QStringLiteral("lbl"))
          << game.Text(QStringLiteral("lblHod")) << game.Text(QStringLiteral("lblQuestion"));
    for (int cell = 1; cell <= trimarka::kCellCount; ++cell)
        state << game.Cell(cell)->text() +
                     QString::number(
                         int(game.controller->MatchEngine().CurrentBoard().MarkAt(cell)));
    for (int game_ = 1; game_ <= trimarka::kGameCount; ++game_)
        state << QString::number(game.GameButton(game_)->isEnabled());
    return state;
}

} // namespace

// Lets a test table hold a list of commands as a column. It must stand outside any namespace and
// before the first use of that column type.
Q_DECLARE_METATYPE(QList<KeyCommand>)

class ConsoleTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepHasAButtonCaptionedWithItsKey();
    void buttonsDoWhatTheAudienceClicksDo_data();
    void buttonsDoWhatTheAudienceClicksDo();
    void keysWorkInTheConsoleButNotInItsTextFields();
    void timerShowsInTheTitleBandAndCuesAtZero();
    void mutedTimerRunsOutSilently();
    void blankTurnsTheAudienceWindowBlackAndBack();
    void showsTheMatchWithTheRightAnswer();
    void teamNamesAndCorrectionsGoToTheMatch();
    void cellOpenStartsTheTimerWhenAsked();
    void showsWholeTextsPictureTitleAndNotice();
    void blankHidesLongQuestionsAndPictures();
    void readsAloudAndKeepsItsSwitch();
    void questionSoundRowFollowsTheSound();
};

// Every step's button names its key, as the game window's tooltips did.
void ConsoleTest::everyStepHasAButtonCaptionedWithItsKey() {
    ConsoleFixture game;
    QCOMPARE(game.console->windowTitle(), QStringLiteral("Тримарка — пульт ведущего"));
    // Goes through the full list of commands, so a command added without a button on the console
    // fails here.
    for (const KeyCommand& command : trimarka::AllKeyCommands()) {
        QPushButton* button = game.console->StepButton(command);
        QVERIFY2(button, qPrintable(trimarka::KeysOf(command)));
        // KeysOf() gives the keys separated by a comma and a space. The caption needs the first of
        // them.
        const QString key = trimarka::KeysOf(command).section(QStringLiteral(", "), 0, 0);
        QVERIFY2(button->text().contains(key), qPrintable(button->text() + " / " + key));
        // Every key of the step, in its tooltip.
        QVERIFY2(button->toolTip().contains(trimarka::KeysOf(command)),
                 qPrintable(button->toolTip()));
    }
}

void ConsoleTest::buttonsDoWhatTheAudienceClicksDo_data() {
    QTest::addColumn<QList<KeyCommand>>("steps");
    QTest::addColumn<QString>("failingCue");
    // In game 1 the right variant of a cell is 1 + cell mod 3. Cell 5 with variant 3 is right (1 +
    // 2); cell 1 with variant 1 is wrong, as is variant 3 after the undo, since 2 is right. So
    // both answer cues come up. Then game 1 is started a second time, and cell 9 of game 2 is
    // opened before a side is called there, to compare steps out of the usual order as well.
    const QList<KeyCommand> move{{KeyAction::StartGame, 1},     {KeyAction::CrossesAnswer},
                                 {KeyAction::OpenCell, 5},      {KeyAction::ChooseVariant, 3},
                                 {KeyAction::Confirm},          {KeyAction::NoughtsAnswer},
                                 {KeyAction::OpenCell, 1},      {KeyAction::ChooseVariant, 1},
                                 {KeyAction::Confirm},          {KeyAction::Undo},
                                 {KeyAction::ChooseVariant, 3}, {KeyAction::Confirm},
                                 {KeyAction::StartGame, 1},     {KeyAction::StartGame, 2},
                                 {KeyAction::OpenCell, 9}};
    QTest::newRow("a game") << move << QString();
    QTest::newRow("the click cue missing") << move << QStringLiteral("click.wav");
    QTest::newRow("the right answer's cue missing") << move << QStringLiteral("good.wav");
    QTest::newRow("the wrong answer's cue missing") << move << QStringLiteral("bad.wav");
}

// The same steps from the console's buttons and from the audience window's
// own keys leave both windows alike: the same cues, errors, texts and marks.
void ConsoleTest::buttonsDoWhatTheAudienceClicksDo() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(QString, failingCue);

    GameFixture byAudience;
    // Set before Create(), as ConsoleFixture does, so both games start with the same failing cue.
    byAudience.mp.failingName = failingCue;
    byAudience.Create();
    ConsoleFixture byConsole(failingCue);
    for (const KeyCommand& step : steps) {
        byAudience.controller->Run(step);
        byConsole.ClickStep(step);
        // Compared after each step, so that a difference cannot be covered up by a later step.
        QCOMPARE(StateOf(byConsole), StateOf(byAudience));
    }
    // Makes sure the cue was really asked for and its failure shown; otherwise the row would be no
    // more than the first one again.
    if (!failingCue.isEmpty())
        QVERIFY(!byConsole.errors.texts.isEmpty());
}

void ConsoleTest::keysWorkInTheConsoleButNotInItsTextFields() {
    ConsoleFixture game;
    game.console->activateWindow();
    // The window system activates a window in its own time, and the focus check below needs it
    // active.
    QTRY_VERIFY(game.console->isActiveWindow());
    // The console itself holds the focus, not a field in it; that is the state in which keys are
    // commands.
    QCOMPARE(QApplication::focusWidget(), game.console);
    QTest::keyClick(game.console, Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!game.GameButton(1)->isEnabled());
    QCOMPARE(game.mp.PlayedNames(), QStringList{QStringLiteral("click.wav")});
    // Left calls a side, F opens cell 1 and 2 chooses its second variant. The answer is left
    // unconfirmed, so the checks below can tell whether Enter was taken as Confirm.
    QTest::keyClick(game.console, Qt::Key_Left);
    QTest::keyClick(game.console, Qt::Key_F);
    QTest::keyClick(game.console, Qt::Key_2);
    QCOMPARE(game.controller->MatchEngine().CurrentGame(), 1);
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 2);

    // Typed into a team name, the keys are letters, and its Enter confirms
    // nothing.
    auto* name = game.console->findChild<QLineEdit*>(QStringLiteral("crossesName"));
    name->setFocus();
    // The f and the 1 are also keys of the game, for a cell and a variant, so a key that slipped
    // through would change the match.
    Type(name, QStringLiteral("Фf1"));
    QTest::keyClick(name, Qt::Key_Left);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QStringLiteral("Фf1"));
    // The cell is still free, so Enter did not confirm, and the variant is still 2, so the typed 1
    // did not choose the first.
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    QCOMPARE(game.controller->MatchEngine().ChosenVariant(), 2);
    // Enter gave the keys back to the game.
    QTRY_COMPARE(QApplication::focusWidget(), game.console);
    // The same key as in the field, now with the focus on the console: this time it confirms, and
    // cell 1 is taken.
    QTest::keyClick(game.console, Qt::Key_Return);
    QVERIFY(!game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    QTest::keyClick(game.console, Qt::Key_N);
    QVERIFY(game.controller->Timer().State().Running());

    // Tab reaches the timer's length; Enter there sets it.
    QTest::keyClick(game.console, Qt::Key_Tab);
    auto* length = game.console->findChild<QSpinBox*>(QStringLiteral("timerLength"));
    // One Tab from the console must land on this field, so it has to stay first in the tab order.
    QCOMPARE(QApplication::focusWidget(), length);
    // Selected first, so that the 5 replaces the old number instead of joining its digits.
    length->selectAll();
    Type(length, QStringLiteral("5"));
    QTest::keyClick(length, Qt::Key_Return);
    QCOMPARE(game.controller->Timer().State().LengthSeconds(), 5);
    QTRY_COMPARE(QApplication::focusWidget(), game.console);
}

void ConsoleTest::timerShowsInTheTitleBandAndCuesAtZero() {
    ConsoleFixture game;
    // Taken before the timer has shown anything, as the band must match it to the pixel after the
    // reset.
    const QImage before = game.TitleBand();
    // The digits are looked for in the right half; further down the left third must stay
    // unchanged. The strip between them is left out of both checks.
    const QRect right(before.width() / 2, 0, before.width() / 2, before.height());
    game.console->findChild<QSpinBox*>(QStringLiteral("timerLength"))->setValue(5);
    QCOMPARE(game.controller->Timer().State().LengthSeconds(), 5);
    // N pressed on the audience window.
    QTest::keyClick(game.window.get(), Qt::Key_N);
    QVERIFY(game.controller->Timer().State().Running());
    const QImage running = game.TitleBand();
    QCOMPARE(running.size(), before.size());
    // The left part, the title, is as before.
    const QRect left(0, 0, before.width() / 3, before.height());
    QCOMPARE(running.copy(left), before.copy(left));
    const QColor digits = game.window->TitleBand().palette().color(QPalette::WindowText);
    // The digits have the colour of the title's text, which may reach into this half, so what
    // counts is the gain over the picture taken before: more than 50 pixels.
    QVERIFY(CountNearColour(running, right, digits) > CountNearColour(before, right, digits) + 50);

    // Exactly the length set above, 5 s. The timer still has to look at the clock, so the checks
    // that follow wait with the event loop running.
    game.nowMs += 5000;
    QTRY_VERIFY(game.controller->Timer().State().Expired());
    // The count must be 1: the cue plays at zero and is not repeated by later ticks.
    QTRY_COMPARE(game.mp.PlayedNames().count(QStringLiteral("time.wav")), 1);
    const QImage expired = game.TitleBand();
    QVERIFY(CountNearColour(expired, right, QColor(0xFF, 0, 0)) > 50);
    // No red before the start, so the red counted above can only come from the run-out timer.
    QVERIFY(CountNearColour(before, right, QColor(0xFF, 0, 0)) == 0);

    // Reset: the band as it was.
    QTest::mouseClick(game.console->findChild<QPushButton*>(QStringLiteral("timerReset")),
                      Qt::LeftButton);
    QCOMPARE(game.TitleBand(), before);
}

void ConsoleTest::mutedTimerRunsOutSilently() {
    ConsoleFixture game;
    QTest::keyClick(game.console, Qt::Key_M);
    QVERIFY(game.controller->Screen().muted);
    game.ClickStep({KeyAction::Timer});
    // No length is set in this test; 30 s is enough to use up the one the timer starts with.
    game.nowMs += 30000;
    QTRY_VERIFY(game.controller->Timer().State().Expired());
    // A sound that must not come cannot be waited for, so this gives a late one 100 ms to show up
    // before the check.
    QTest::qWait(100);
    QVERIFY(!game.mp.PlayedNames().contains(QStringLiteral("time.wav")));
    QVERIFY(game.errors.texts.isEmpty());
    auto* sound = game.console->findChild<QLabel*>(QStringLiteral("sound"));
    QCOMPARE(sound->text(), QStringLiteral("Звук выключен"));
}

void ConsoleTest::blankTurnsTheAudienceWindowBlackAndBack() {
    ConsoleFixture game;
    const QImage before = game.window->grab().toImage();
    const QRect all = before.rect();
    QTest::keyClick(game.window.get(), Qt::Key_Period);
    QVERIFY(game.controller->Screen().blank);
    const QImage blank = game.window->grab().toImage();
    // The number of black pixels equals the window's area, so not one pixel of the game shows
    // through.
    QCOMPARE(CountNearColour(blank, all, Qt::black), all.width() * all.height());
    auto* state = game.console->findChild<QLabel*>(QStringLiteral("blank"));
    QCOMPARE(state->text(), QStringLiteral("Экран зала затемнён"));
    // The score asked for stays under the curtain.
    QTest::keyClick(game.console, Qt::Key_C);
    QVERIFY(game.controller->Screen().scoreShown);
    QCOMPARE(CountNearColour(game.window->grab().toImage(), all, Qt::black),
             all.width() * all.height());
    // Takes the score away again; left on, it would make the last comparison with the first
    // picture fail.
    QTest::keyClick(game.console, Qt::Key_C);
    // Clicks on the black window reach nothing.
    QTest::mouseClick(game.window.get(), Qt::LeftButton, {},
                      game.GameButton(1)->geometry().center());
    // Starting game 1 disables its button, so a button still enabled means the click did not get
    // through.
    QVERIFY(game.GameButton(1)->isEnabled());

    game.ClickStep({KeyAction::Blank});
    QVERIFY(!game.controller->Screen().blank);
    QCOMPARE(game.window->grab().toImage(), before);
}

void ConsoleTest::showsTheMatchWithTheRightAnswer() {
    ConsoleFixture game;
    auto text = [&game](const char* name) {
        auto* label = game.console->findChild<QLabel*>(QLatin1String(name));
        // A label that is not there gives a text that matches no expected one, so the test fails
        // at the comparison instead of crashing on a null pointer.
        return label ? label->text() : QStringLiteral("<none>");
    };
    QCOMPARE(text("game"), QStringLiteral("Гейм не начат"));
    QCOMPARE(text("question"), QStringLiteral("Вопрос не открыт"));

    game.Step({KeyAction::StartGame, 2});
    game.Step({KeyAction::NoughtsAnswer});
    game.Step({KeyAction::OpenCell, 4});
    // Game 2, cell 4: record 13, whose right variant is 1 + 13 mod 3 = 2.
    QCOMPARE(text("game"), QStringLiteral("Гейм 2 из 7"));
    QCOMPARE(text("turn"), QStringLiteral("Ход: Нолики"));
    // Г is the fourth letter, for cell 4, and the number is (2 - 1) * 9 + 4 = 13.
    QCOMPARE(text("question"), QStringLiteral("Г. default 13"));
    QCOMPARE(text("variant2"), QStringLiteral("B) default 13.2"));
    QCOMPARE(text("rightAnswer"), QStringLiteral("Верный ответ: B) default 13.2"));
    QCOMPARE(text("chosenVariant"), QStringLiteral("Вариант не выбран"));
    // A wrong variant on purpose, as 2 is the right one. The console shows the choice and the
    // right answer side by side before Confirm.
    game.Step({KeyAction::ChooseVariant, 3});
    QCOMPARE(text("chosenVariant"), QStringLiteral("Выбран: C) default 13.3"));
    game.Step({KeyAction::Confirm});

    // A wrong answer of the noughts gives the cell to the crosses.
    QPushButton* cell = game.console->findChild<QPushButton*>(QStringLiteral("consoleCell4"));
    QCOMPARE(cell->text(), QStringLiteral("✕"));
    // A free cell shows its letter and, in brackets, the key that opens it.
    QVERIFY(game.console->findChild<QPushButton*>(QStringLiteral("consoleCell1"))->text() ==
            QStringLiteral("А (F)"));
    auto* questions = game.console->findChild<QTableWidget*>(QStringLiteral("gameQuestions"));
    // Rows count from 0, so row 3 is cell 4. Column 1 holds the question, 2 the right answer and 3
    // the side that took the cell.
    QCOMPARE(questions->item(3, 1)->text(), QStringLiteral("default 13"));
    QCOMPARE(questions->item(3, 2)->text(), QStringLiteral("B) default 13.2"));
    QCOMPARE(questions->item(3, 3)->text(), QStringLiteral("✕"));
    // Row 0 is cell 1, record 10, with the right variant 1 + 10 mod 3 = 2. The answer is listed
    // although the cell was not opened, and the mark's column is empty.
    QCOMPARE(questions->item(0, 2)->text(), QStringLiteral("B) default 10.2"));
    QCOMPARE(questions->item(0, 3)->text(), QString());
    // The right answer is the console's: the audience window shows none.
    for (const QLabel* label : game.window->findChildren<QLabel*>())
        QVERIFY(!label->text().contains(QStringLiteral("Верный ответ")));
}

void ConsoleTest::teamNamesAndCorrectionsGoToTheMatch() {
    ConsoleFixture game;
    const trimarka::Match& match = game.controller->MatchEngine();
    auto* crosses = game.console->findChild<QLineEdit*>(QStringLiteral("crossesName"));
    crosses->setFocus();
    Type(crosses, QStringLiteral("Орлы"));
    QTest::keyClick(crosses, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(match.CrossesName()), QStringLiteral("Орлы"));
    // The match keeps an empty name for a team not named; the score line below puts Нолики in its
    // place.
    QVERIFY(match.NoughtsName().empty());
    auto* score = game.console->findChild<QLabel*>(QStringLiteral("score"));
    QCOMPARE(score->text(), QStringLiteral("Счёт: Орлы 0 : 0 Нолики"));

    game.Step({KeyAction::StartGame, 1});
    auto* correction = game.console->findChild<QComboBox*>(QStringLiteral("correction1"));
    QCOMPARE(correction->itemText(2), QStringLiteral("победа: Нолики"));
    // Emits the signal a user's choice would send; setting the index from code does not send it.
    // Entry 2 is a win for the noughts, and entry 0, used below, takes the correction back.
    correction->activated(2);
    QCOMPARE(match.CorrectionOf(1), std::optional(trimarka::GameResult::NoughtsWon));
    // The corrected result counts in the score at once, though no cell of game 1 was played.
    QCOMPARE(score->text(), QStringLiteral("Счёт: Орлы 0 : 1 Нолики"));
    auto* results = game.console->findChild<QTableWidget*>(QStringLiteral("results"));
    QCOMPARE(results->item(0, 1)->text(), QStringLiteral("победа: Нолики (исправлено)"));
    correction->activated(0);
    QVERIFY(!match.CorrectionOf(1));
    QVERIFY(game.errors.texts.isEmpty());
}

void ConsoleTest::cellOpenStartsTheTimerWhenAsked() {
    ConsoleFixture game;
    game.Step({KeyAction::StartGame, 1});
    game.Step({KeyAction::CrossesAnswer});
    game.Step({KeyAction::OpenCell, 1});
    // With the switch off, as it is at the start, opening a cell leaves the timer alone.
    QVERIFY(!game.controller->Timer().State().Started());
    auto* onOpen = game.console->findChild<QCheckBox*>(QStringLiteral("timerOnCellOpen"));
    QVERIFY(!onOpen->isChecked());
    onOpen->setChecked(true);
    game.Step({KeyAction::Confirm});
    // Neither setting the switch nor confirming starts the timer; it takes the next opening of a
    // cell.
    QVERIFY(!game.controller->Timer().State().Started());
    game.Step({KeyAction::OpenCell, 2});
    QVERIFY(game.controller->Timer().State().Running());
}

// Brings a QApplication, which widgets need. The slots defined below are run as well, since the
// list comes from the class declaration.
QTEST_MAIN(ConsoleTest)
// The console shows the whole question, the picture small, the game's title,
// and what of a question file could not be read.
void ConsoleTest::showsWholeTextsPictureTitleAndNotice() {
    ConsoleFixture game;
    auto label = [&game](const char* name) {
        return game.console->findChild<QLabel*>(QLatin1String(name));
    };
    const QString rich = game.InWork(QStringLiteral("rich.qz"));
    trimarka::WriteRichQuizFile(rich, RichTaggedQuiz());
    // The answer for the next request for a path. It must be queued before the click that opens a
    // file, as no one is there to choose one.
    game.paths.answers << rich;
    game.ClickStep({KeyAction::OpenQuestionFile});
    game.ClickStep({KeyAction::StartGame, 1});
    QCOMPARE(label("game")->text(), QStringLiteral("Гейм 1 из 7 — География"));
    // The audience window shows the game's title too, in its own wording.
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: первый гейм — География"));
    game.ClickStep({KeyAction::CrossesAnswer});
    game.ClickStep({KeyAction::OpenCell, 1});
    QCOMPARE(label("question")->text(), QStringLiteral("А. ") + kLongQuestion);
    QCOMPARE(label("variant1")->text(), QStringLiteral("A) ") + kLongVariant);
    // Cell 1 has a long question but no picture, so the label must not stand empty on the console.
    QVERIFY(label("picture")->isHidden());

    game.ClickStep({KeyAction::OpenCell, 5});
    QVERIFY(!label("picture")->isHidden());
    const QImage small = label("picture")->pixmap().toImage();
    // The picture must fit a square of 160 pixels, but a width under 100 would be too small to
    // make out.
    QVERIFY(small.width() <= 160 && small.height() <= 160 && small.width() >= 100);
    // More pixels of the picture's colour than ten full rows hold, so a blank pixmap of the right
    // size does not pass.
    QVERIFY(CountNearColour(small, small.rect(), QColor(kPictureColour)) > small.width() * 10);
    // The common conversion's, as the editor's preview and the game draw it.
    QCOMPARE(small,
             trimarka::PicturePixmap(game.controller->Screen().picture, QSize(160, 160)).toImage());
    QVERIFY(label("notice")->isHidden());

    // Records changed by another program: the notice on the console.
    QFile file(rich);
    // ReadWrite keeps the contents, where WriteOnly alone would empty the file. One byte among the
    // records is then overwritten, and the length stays the same.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(1));
    QCOMPARE(file.write("X"), 1);
    file.close();
    game.paths.answers << rich;
    game.ClickStep({KeyAction::OpenQuestionFile});
    QVERIFY(!label("notice")->isHidden());
    // The file still opens, but what follows its questions is left out. That is told in the
    // notice, and the check below makes sure no error box came up.
    QVERIFY(label("notice")->text().startsWith(
        QStringLiteral("rich.qz: дополнение после вопросов не прочитано")));
    QVERIFY(game.errors.texts.isEmpty());
}

// Under the curtain a question opened at length and its picture stay unseen.
void ConsoleTest::blankHidesLongQuestionsAndPictures() {
    ConsoleFixture game;
    const QString rich = game.InWork(QStringLiteral("rich.qz"));
    trimarka::WriteRichQuizFile(rich, RichTaggedQuiz());
    game.paths.answers << rich;
    game.ClickStep({KeyAction::OpenQuestionFile});
    game.ClickStep({KeyAction::StartGame, 1});
    // The curtain goes down before any cell is opened, so the long question and the picture both
    // arrive while it is there.
    game.ClickStep({KeyAction::Blank});
    game.ClickStep({KeyAction::CrossesAnswer});
    game.ClickStep({KeyAction::OpenCell, 1});
    const QImage shot = game.window->grab().toImage();
    QCOMPARE(CountNearColour(shot, shot.rect(), Qt::black), shot.width() * shot.height());
    game.ClickStep({KeyAction::OpenCell, 5});
    // The controller does hold the picture as shown, so the black below comes from the curtain and
    // not from a picture that failed to open.
    QVERIFY(game.controller->Screen().pictureShown);
    QCOMPARE(CountNearColour(game.window->grab().toImage(), shot.rect(), Qt::black),
             shot.width() * shot.height());
}

// The reader is prepared after the first paint; the button reads the open
// question; the switch is drawn as the controller holds it and kept in the
// settings, so that the next game's console shows it on; a reading that
// cannot be heard shows its line in red until the next one is asked for.
void ConsoleTest::readsAloudAndKeepsItsSwitch() {
    ConsoleFixture game;
    // Waits for the event loop to get to it, and the count must be 1, so the reader is not
    // prepared twice.
    QTRY_COMPARE(game.reader.prepared, 1);
    game.ClickStep({KeyAction::StartGame, 1});
    game.ClickStep({KeyAction::CrossesAnswer});
    game.ClickStep({KeyAction::OpenCell, 1});
    // With the switch off, opening a cell reads nothing; the reading below comes from the button.
    QVERIFY(game.reader.readings.isEmpty());
    game.ClickStep({KeyAction::ReadAloud});
    QCOMPARE(game.reader.readings.size(), 1);
    // Only the beginning is compared, as the reading may go on after the question.
    QVERIFY(game.reader.readings[0].text.startsWith(
        QString::fromStdString(game.controller->MatchEngine().QuestionOfCell(1).question)));

    auto* onOpen = game.console->findChild<QCheckBox*>(QStringLiteral("readAloudOnOpen"));
    QCOMPARE(onOpen->text(), QStringLiteral("Читать вслух"));
    QVERIFY(!onOpen->isChecked());
    // The switch as drawn when off, to be compared with later drawings: isChecked() alone would
    // not show that the widget was painted again.
    const QImage off = onOpen->grab().toImage();
    // Aims at the box at the left edge. The centre of a wide check box can lie past its caption,
    // where a click does nothing.
    QTest::mouseClick(onOpen, Qt::LeftButton, {}, QPoint(8, onOpen->height() / 2));
    QVERIFY(game.controller->Reading().ReadsOnOpen());
    QVERIFY(!DrawnDifference(onOpen->grab().toImage(), off).isEmpty());
    game.Step({KeyAction::Confirm});
    game.Step({KeyAction::NoughtsAnswer});
    game.Step({KeyAction::OpenCell, 2});
    // The second reading came from opening cell 2, with no press of the button.
    QCOMPARE(game.reader.readings.size(), 2);
    // The number in the command is the new state, 0 for off and 1 for on. Run on the controller,
    // it must bring the console's switch along.
    game.Step({KeyAction::ReadAloudOnOpen, 0});
    QVERIFY(!onOpen->isChecked());
    QVERIFY(DrawnDifference(onOpen->grab().toImage(), off).isEmpty());
    game.Step({KeyAction::ReadAloudOnOpen, 1});
    QVERIFY(onOpen->isChecked());

    // The next game, with the same settings file.
    trimarka::test::FakeReader nextReader;
    // The first game is still alive at this point, so the switch must have been saved when it was
    // changed and not when the game closes.
    trimarka::GameController next(game.Environment(&nextReader));
    const trimarka::ConsoleWindow nextConsole(next);
    QVERIFY(nextConsole.findChild<QCheckBox*>(QStringLiteral("readAloudOnOpen"))->isChecked());

    auto* line = game.console->findChild<QLabel*>(QStringLiteral("readingLine"));
    QVERIFY(line->isHidden());
    const QString told = QStringLiteral("чтение вслух: звуковой сервер не отвечает");
    // Plays the part of a reader that fails after it was asked. The text goes into the console's
    // line as it is, and no error box opens.
    game.reader.CannotRead(told);
    QVERIFY(!line->isHidden());
    QCOMPARE(line->text(), told);
    const QImage drawn = line->grab().toImage();
    QVERIFY(CountNearColour(drawn, drawn.rect(), Qt::red) > 20);
    // Asking for a new reading clears the old failure at once, whatever becomes of the new one.
    game.ClickStep({KeyAction::ReadAloud});
    QVERIFY(line->isHidden());
    QVERIFY(game.errors.texts.isEmpty());
}

// A question with a sound: its length and where it stands, and play and stop
// running the replay key's command; a sound that will not play is the red
// notice, and a question without one shows no row.
void ConsoleTest::questionSoundRowFollowsTheSound() {
    ConsoleFixture game;
    auto row = [&game] {
        return game.console->findChild<QWidget*>(QStringLiteral("questionSound"));
    };
    auto text = [&game] {
        return game.console->findChild<QLabel*>(QStringLiteral("soundPosition"))->text();
    };
    const KeyCommand replay{KeyAction::ReplaySound};
    QPushButton* play = game.console->StepButton(replay);
    QVERIFY(play->text().startsWith(QStringLiteral("▶ Слушать\nS (Ы)")));
    // StepButton() gives the play button for the replay command, so the stop button is looked for
    // by its caption.
    QPushButton* stop = nullptr;
    for (auto* button : game.console->findChildren<QPushButton*>())
        if (button->text().startsWith(QStringLiteral("■ Стоп")))
            stop = button;
    QVERIFY(stop);

    trimarka::RichQuiz quiz;
    quiz.records = TaggedQuiz(QStringLiteral("default"));
    // 1.3 s of silence, and a sound that is no sound.
    quiz.extras[SlotOf(1, 5)].sound =
        trimarka::test::WaveBytes(8000, 1, QByteArray(2 * 10400, '\0'));
    quiz.extras[SlotOf(1, 5)].soundLengthMs = 1300;
    // These bytes are stored with a believable length, so the trouble shows when the cell is
    // opened and not when the file is.
    quiz.extras[SlotOf(1, 6)].sound = "not a sound";
    quiz.extras[SlotOf(1, 6)].soundLengthMs = 1000;
    const QString file = game.InWork(QStringLiteral("sounds.qz"));
    trimarka::WriteRichQuizFile(file, quiz);
    game.paths.answers << file;
    game.ClickStep({KeyAction::OpenQuestionFile});
    game.ClickStep({KeyAction::StartGame, 1});
    game.ClickStep({KeyAction::CrossesAnswer});
    game.ClickStep({KeyAction::OpenCell, 1});
    QVERIFY(row()->isHidden());

    game.ClickStep({KeyAction::OpenCell, 5});
    QVERIFY(!row()->isHidden());
    // Opening the cell has already started the sound. Lengths are cut to whole seconds, so 1300 ms
    // reads 0:01.
    QCOMPARE(text(), QStringLiteral("Звук 0:00 / 0:01"));
    // While the sound plays the play button is off and the stop button on; at the end they change
    // places.
    QVERIFY(!play->isEnabled());
    QVERIFY(stop->isEnabled());
    // Each second while it plays, and at its end.
    game.nowMs += 1000;
    QTRY_COMPARE(text(), QStringLiteral("Звук 0:01 / 0:01"));
    // 1000 + 300 ms reaches the full 1300 ms. The sound ends and its position goes back to 0:00.
    game.nowMs += 300;
    QTRY_VERIFY(play->isEnabled());
    QCOMPARE(text(), QStringLiteral("Звук 0:00 / 0:01"));
    QVERIFY(!stop->isEnabled());

    QTest::mouseClick(play, Qt::LeftButton);
    // The first of the two was started by opening the cell, the second by this click.
    QCOMPARE(game.questionSound.played.size(), 2);
    QVERIFY(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(!game.questionSound.isOpen);
    QVERIFY(play->isEnabled());
    game.ClickStep({KeyAction::Mute});
    // With the sound muted there is nothing to listen to, so the button is off although the sound
    // stands ready.
    QVERIFY(!play->isEnabled());
    // Turns the sound on again, so that the notice below comes from the bad bytes and not from a
    // muted game.
    game.ClickStep({KeyAction::Mute});

    auto* notice = game.console->findChild<QLabel*>(QStringLiteral("notice"));
    QVERIFY(notice->isHidden());
    game.ClickStep({KeyAction::OpenCell, 6});
    // A sound that cannot be played gets no row, as if the question had none; the notice takes its
    // place.
    QVERIFY(row()->isHidden());
    QVERIFY(!notice->isHidden());
    // SlotOf() counts from zero and the notice numbers questions from one, hence the 1 added. Е is
    // the sixth letter, for cell 6.
    QCOMPARE(notice->text(), QStringLiteral("Звук вопроса %1 (гейм 1, клетка Е) не звучит: звук "
                                            "не читается")
                                 .arg(SlotOf(1, 6) + 1));
    QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(game.errors.texts.isEmpty());
}

#include "tst_console.moc"
