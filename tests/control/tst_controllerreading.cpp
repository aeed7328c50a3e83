// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "richfixture.h"
#include "speechreader.h"

#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

using trimarka::KeyAction;
using trimarka::KeyCommand;

namespace {

const KeyCommand kReadAloud{KeyAction::ReadAloud};
// The command's number carries the state wanted, 1 for on and 0 for off, so running it twice does
// not flip the switch back.
const KeyCommand kSwitchOn{KeyAction::ReadAloudOnOpen, 1};
const KeyCommand kSwitchOff{KeyAction::ReadAloudOnOpen, 0};

const QString kEnglishQuestion = QStringLiteral("Which planet is the largest");

// RichTaggedQuiz with game 1's cell 2 in English.
trimarka::RichQuiz ReadingQuiz() {
    trimarka::RichQuiz quiz = RichTaggedQuiz();
    // The question comes first, then its three variants. The last one is left empty so that the
    // tests can see it skipped in the reading.
    quiz.extras[SlotOf(1, 2)].texts = std::array<QString, 4>{
        kEnglishQuestion, QStringLiteral("Mars"), QStringLiteral("Jupiter"), QString()};
    return quiz;
}

using ReadingFixture = WithQuiz<ControllerFixture>;

// Game 1 started and the crosses to answer.
void StartGame1(const ReadingFixture& game) {
    // The team goes before the cell because a team button clears the question shown and cuts a
    // reading off.
    game.ClickGame(1);
    game.ClickCrosses();
}

// Cell А's question opened in game 1 and read aloud.
void ReadCellA(const ReadingFixture& game) {
    // Needs a controller already made. It asks for the reading by the key, so it works whether or
    // not the switch is on.
    StartGame1(game);
    game.ClickCell(1);
    game.controller->Run(kReadAloud);
}

} // namespace

// The open question read aloud: what is read and when, what cuts it off, the
// switch kept in the settings, and the line when nothing can be heard.
class ControllerReadingTest : public QObject {
    Q_OBJECT

private slots:
    void keyReadsTheOpenQuestion_data();
    void keyReadsTheOpenQuestion();
    void switchReadsEachQuestionAfterItsCue();
    void stepsThatCutTheReadingOff_data();
    void stepsThatCutTheReadingOff();
    void switchIsKeptInTheSettings();
    void lineWhenTheReadingCannotBeHeard();
    void keysGoOnWhileTheSpeechServiceNeverAnswers();
    void withoutAReaderNothingIsRead();
};

void ControllerReadingTest::keyReadsTheOpenQuestion_data() {
    // An empty text means that the steps must lead to no reading at all; the language of such a
    // row is not compared.
    QTest::addColumn<QList<KeyCommand>>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale::Language>("language");

    const KeyCommand game1{KeyAction::StartGame, 1};
    const KeyCommand crosses{KeyAction::CrossesAnswer};
    QTest::newRow("whole texts, past what a record holds")
        << QList<KeyCommand>{game1, crosses, {KeyAction::OpenCell, 1}, kReadAloud}
        << kLongQuestion + QStringLiteral(" А: ") + kLongVariant +
               QStringLiteral(". Б: Кислород. В: Азот.")
        << QLocale::Russian;
    // The letters follow the question's language, so Latin A and B stand here where the Russian
    // row has А and Б. The empty third variant gets no letter, and the question, which has no full
    // stop of its own, gets one.
    QTest::newRow("in the question's language, without its empty variant")
        << QList<KeyCommand>{game1, crosses, {KeyAction::OpenCell, 2}, kReadAloud}
        << kEnglishQuestion + QStringLiteral(". A: Mars. B: Jupiter.") << QLocale::English;
    // The confirm ends the answer but not the question on the screen, so the key reads the same
    // text as in the row above.
    QTest::newRow("still open after the confirm")
        << QList<KeyCommand>{game1,
                             crosses,
                             {KeyAction::OpenCell, 2},
                             {KeyAction::Confirm},
                             kReadAloud}
        << kEnglishQuestion + QStringLiteral(". A: Mars. B: Jupiter.") << QLocale::English;
    QTest::newRow("no question open")
        << QList<KeyCommand>{game1, crosses, kReadAloud} << QString() << QLocale::AnyLanguage;
    // The cell is opened before the sounds go off, so it is the mute alone that keeps the key from
    // reading.
    QTest::newRow("the sounds off") << QList<KeyCommand>{game1,
                                                         crosses,
                                                         {KeyAction::OpenCell, 1},
                                                         {KeyAction::Mute},
                                                         kReadAloud}
                                    << QString() << QLocale::AnyLanguage;
}

void ControllerReadingTest::keyReadsTheOpenQuestion() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(QString, text);
    QFETCH(QLocale::Language, language);

    ReadingFixture game(ReadingQuiz());
    game.Create();
    for (const KeyCommand& step : steps)
        game.controller->Run(step);
    // No reading is expected when the row's text is empty; otherwise exactly one, though a cell
    // was opened and the key pressed.
    if (text.isEmpty()) {
        QVERIFY(game.reader.readings.isEmpty());
    } else {
        QCOMPARE(game.reader.readings.size(), 1);
        QCOMPARE(game.reader.readings[0].text, text);
        QCOMPARE(game.reader.readings[0].locale.language(), language);
    }
    // The switch is off: opening a cell read nothing.
    QVERIFY(!game.controller->Reading().ReadsOnOpen());
    QVERIFY(game.errors.texts.isEmpty());
}

// Each question as it opens, once its cue has played; not while the window
// is blank, not with the switch off again.
void ControllerReadingTest::switchReadsEachQuestionAfterItsCue() {
    ReadingFixture game(ReadingQuiz());
    game.Create();
    QStringList cuesBeforeReading;
    // Runs at the moment the reader is asked to read and copies the cues played by then, which is
    // how the order of cue and reading can be checked afterwards.
    game.reader.whenRead = [&game, &cuesBeforeReading] {
        cuesBeforeReading = game.mp.PlayedNames();
    };
    game.controller->Run(kSwitchOn);
    QVERIFY(game.controller->Reading().ReadsOnOpen());
    StartGame1(game);
    // Turning the switch on, starting a game and choosing a team open no question, so nothing is
    // read yet.
    QVERIFY(game.reader.readings.isEmpty());

    // Counted before the click: a reading that came ahead of the cell's cue would find this many
    // names, not one more.
    const qsizetype cues = game.mp.PlayedNames().size();
    game.ClickCell(2);
    QCOMPARE(game.reader.readings.size(), 1);
    QCOMPARE(game.reader.readings[0].text,
             kEnglishQuestion + QStringLiteral(". A: Mars. B: Jupiter."));
    // The cell's cue, then the reading.
    QCOMPARE(cuesBeforeReading.size(), cues + 1);
    QCOMPARE(cuesBeforeReading.back(), QStringLiteral("click.wav"));

    game.ClickConfirm();
    game.ClickNoughts();
    game.Run(KeyAction::Blank);
    // Opened behind the blank, cell 5 is not read, and lifting the blank does not read it late
    // either: the next reading, the second in all, is that of cell 1.
    game.ClickCell(5);
    QCOMPARE(game.reader.readings.size(), 1);
    game.Run(KeyAction::Blank);
    game.ClickConfirm();

    game.ClickCrosses();
    game.ClickCell(1);
    QCOMPARE(game.reader.readings.size(), 2);
    QVERIFY(game.reader.readings[1].text.startsWith(kLongQuestion));

    // With the switch off, cell 9 opens in silence and the count stays at 2.
    game.controller->Run(kSwitchOff);
    game.ClickConfirm();
    game.ClickNoughts();
    game.ClickCell(9);
    QCOMPARE(game.reader.readings.size(), 2);
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerReadingTest::stepsThatCutTheReadingOff_data() {
    QTest::addColumn<KeyCommand>("step");
    QTest::addColumn<bool>("cuts");

    QTest::newRow("confirm") << KeyCommand{KeyAction::Confirm} << true;
    QTest::newRow("undo") << KeyCommand{KeyAction::Undo} << true;
    QTest::newRow("Esc") << KeyCommand{KeyAction::Stop} << true;
    QTest::newRow("STOP") << KeyCommand{KeyAction::StopButton} << true;
    QTest::newRow("the blank") << KeyCommand{KeyAction::Blank} << true;
    // The switch is off in this test, so the new cell's question does not start a reading of its
    // own and the reader ends up silent.
    QTest::newRow("another cell") << KeyCommand{KeyAction::OpenCell, 4} << true;
    QTest::newRow("a team") << KeyCommand{KeyAction::NoughtsAnswer} << true;
    QTest::newRow("a game") << KeyCommand{KeyAction::StartGame, 2} << true;
    QTest::newRow("another file") << KeyCommand{KeyAction::OpenQuestionFile} << true;
    QTest::newRow("mute") << KeyCommand{KeyAction::Mute} << true;
    QTest::newRow("a variant") << KeyCommand{KeyAction::ChooseVariant, 2} << false;
    QTest::newRow("the picture") << KeyCommand{KeyAction::Picture} << false;
    QTest::newRow("the score") << KeyCommand{KeyAction::Score} << false;
    QTest::newRow("the timer") << KeyCommand{KeyAction::Timer} << false;
    // The switch acts on questions opened later, so turning it on leaves the present reading
    // alone.
    QTest::newRow("the switch") << kSwitchOn << false;
}

void ControllerReadingTest::stepsThatCutTheReadingOff() {
    QFETCH(KeyCommand, step);
    QFETCH(bool, cuts);

    ReadingFixture game;
    game.Create();
    ReadCellA(game);
    // Without a reading under way, the rows that expect a cut would find the reader silent
    // whatever the step did.
    QVERIFY(game.reader.reading);
    // Earlier steps may have stopped the reader too, so only the difference counts: one stop for a
    // step that cuts, none for the others.
    const int stops = game.reader.stops;
    game.controller->Run(step);
    QCOMPARE(!game.reader.reading, cuts);
    QCOMPARE(game.reader.stops - stops, cuts ? 1 : 0);
}

void ControllerReadingTest::switchIsKeptInTheSettings() {
    ReadingFixture game;
    game.Create();
    game.controller->Run(kSwitchOn);
    QCOMPARE(QSettings(game.settingsFile, QSettings::IniFormat).value("readAloudOnOpen"),
             QVariant(true));
    // A second controller on the same settings file has to find the switch as the first one left
    // it.
    game.Create();
    QVERIFY(game.controller->Reading().ReadsOnOpen());

    game.controller->Run(kSwitchOff);
    // Off is the default and is kept by removing the key, not by writing false.
    QVERIFY(!QSettings(game.settingsFile, QSettings::IniFormat).contains("readAloudOnOpen"));
    game.Create();
    QVERIFY(!game.controller->Reading().ReadsOnOpen());

    // Without a settings file it starts off and is kept nowhere.
    game.controller->Run(kSwitchOn);
    // The switch was just turned on, so the old file holds true. The next controller starting with
    // it off shows that nothing is carried over once the path is empty.
    game.settingsFile.clear();
    game.Create();
    QVERIFY(!game.controller->Reading().ReadsOnOpen());
}

// The reader's line shows once, as a change of its own; the next reading asked
// for clears it.
void ControllerReadingTest::lineWhenTheReadingCannotBeHeard() {
    ReadingFixture game;
    game.Create();
    ReadCellA(game);
    // Attached after the question was opened and read, so that only the change made by the
    // reader's line is counted.
    QSignalSpy changed(game.controller.get(), &trimarka::GameController::Changed);
    const QString line = QStringLiteral("чтение вслух: нет голоса для языка");
    game.reader.CannotRead(line);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(game.controller->Reading().Line(), line);
    // A reading that cannot be heard is told by the line alone and is not reported as an error.
    QVERIFY(game.errors.texts.isEmpty());

    // Choosing a variant asks for no reading, so the line stays until the key is pressed again.
    game.ClickVariant(true, 2);
    QCOMPARE(game.controller->Reading().Line(), line);
    game.controller->Run(kReadAloud);
    QVERIFY(game.controller->Reading().Line().isEmpty());
    QCOMPARE(game.reader.readings.size(), 2);
}

// The game's own reader over a speech service that never answers: the keys
// pressed meanwhile take their steps, and one line comes at the answer limit.
void ControllerReadingTest::keysGoOnWhileTheSpeechServiceNeverAnswers() {
    ReadingFixture game;
    QSemaphore answer;
    std::atomic<bool> waiting = false;
    // Making the speech engine blocks on the semaphore until the test releases it, and then gives
    // no engine, only a reason. The flag is atomic because this runs on another thread than the
    // one pressing the keys.
    trimarka::SpeechParts parts{[&](const trimarka::SpeechEngine::Events&, QString& why) {
                                    waiting = true;
                                    answer.acquire();
                                    why = QStringLiteral("служба речи ответила поздно");
                                    return std::unique_ptr<trimarka::SpeechEngine>();
                                },
                                [] { return true; }};
    // The limit in milliseconds comes back in the line as seconds with a decimal comma: 300 gives
    // 0,3.
    constexpr int kLimitMs = 300;
    auto speech = std::make_unique<trimarka::SpeechReader>(parts, game.errors, kLimitMs);
    game.controller = std::make_unique<trimarka::GameController>(game.Environment(speech.get()));
    QSignalSpy told(&game.controller->Reading(), &trimarka::QuestionReading::LineTold);
    ReadCellA(game);

    game.Run(KeyAction::ChooseVariant, 2);
    QVERIFY(game.Bold(QStringLiteral("lblcrossB")));
    // Waits until the speech service has really been asked, so the steps that follow run while it
    // is blocked.
    QTRY_VERIFY(waiting);
    game.Run(KeyAction::Score);
    QVERIFY(game.controller->Screen().scoreShown);
    QVERIFY(game.controller->Reading().Line().isEmpty());

    QTRY_COMPARE(game.controller->Reading().Line(),
                 QStringLiteral("чтение вслух: служба речи не ответила за 0,3 с"));
    // Twice the limit again, 600 ms, gives a second line time to turn up; the count must still be
    // one.
    QTest::qWait(2 * kLimitMs);
    QCOMPARE(told.size(), 1);
    game.Run(KeyAction::Score);
    // The cell is awarded as usual while the speech service is still blocked.
    game.ClickConfirm();
    QVERIFY(!game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    QVERIFY(game.errors.texts.isEmpty());

    // Lets the blocked call return before anything is torn down: it uses the semaphore and the
    // flag, both locals of this test, by reference.
    answer.release();
    // The controller was given a bare pointer to the reader, so it has to go first. Left to the
    // end of the scope, the reader, declared after the fixture, would be destroyed before the
    // controller inside it.
    game.controller.reset();
    speech.reset();
}

void ControllerReadingTest::withoutAReaderNothingIsRead() {
    ReadingFixture game;
    // The controller gets a null reader. Preparing, switching on, opening a cell and pressing the
    // key must all pass without an error.
    game.controller = std::make_unique<trimarka::GameController>(game.Environment(nullptr));
    game.controller->PrepareReading();
    game.controller->Run(kSwitchOn);
    ReadCellA(game);
    game.ClickConfirm();
    QVERIFY(game.reader.readings.isEmpty());
    // The switch is remembered even with no reader to act on it.
    QVERIFY(game.controller->Reading().ReadsOnOpen());
    // The match goes on too: the confirm fills cell 1, although no variant was chosen.
    QVERIFY(!game.controller->MatchEngine().CurrentBoard().CellIsFree(1));
    QVERIFY(game.errors.texts.isEmpty());
}

QTEST_MAIN(ControllerReadingTest)
#include "tst_controllerreading.moc"
