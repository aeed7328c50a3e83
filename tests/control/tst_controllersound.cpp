// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediaplayer.h"
#include "richfixture.h"
#include "soundbytes.h"

#include <QSignalSpy>
#include <QTest>

using trimarka::KeyAction;
using trimarka::KeyCommand;

namespace {

constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

// Two seconds of 660 Hz, at 48 kHz as Opus asks.
QByteArray Tone(int format) {
    return trimarka::test::EncodedSound(format, 48000, 1,
                                        trimarka::test::ToneFrames(660, 48000, 1, 2));
}

// The tagged quiz with a sound behind game 1's cell Д.
trimarka::RichQuiz QuizWithSound(const QByteArray& sound, qint64 lengthMs = 2000) {
    trimarka::RichQuiz quiz;
    quiz.records = TaggedQuiz(QStringLiteral("default"));
    quiz.extras[SlotOf(1, 5)].sound = sound;
    quiz.extras[SlotOf(1, 5)].soundLengthMs = lengthMs;
    return quiz;
}

const QString kSoundOfCell5 =
    QStringLiteral("Звук вопроса %1 (гейм 1, клетка Д) не звучит: ").arg(SlotOf(1, 5) + 1);

class SoundFixture : public WithQuiz<ControllerFixture> {
public:
    explicit SoundFixture(const QByteArray& sound = Tone(kWav), qint64 lengthMs = 2000)
        : WithQuiz(QuizWithSound(sound, lengthMs)) {
        timerClock = [this] { return now; };
    }

    // Game 1 with the crosses' right answer in cell А, then the noughts open
    // cell Д, whose question has the sound.
    void OpenTheSoundQuestion() {
        Create();
        ClickGame(1);
        Answer(true, 1, RightVariantOf(1));
        ClickNoughts();
        ClickCell(5);
    }
    const trimarka::QuestionSound& Sound() const { return controller->Sound(); }

    qint64 now = 0;
};

} // namespace

// The open question's sound: played on its own device after the cell's cue,
// with the sign for the audience, replayed and stopped by its key, stopped by
// the steps that leave the question; a sound that will not play leaves one
// line and the question plays without it.
class ControllerSoundTest : public QObject {
    Q_OBJECT

private slots:
    void playsAfterTheCellsCue();
    void gameWithASoundReachesTheOutputFirst_data();
    void gameWithASoundReachesTheOutputFirst();
    void stepsThatStopIt_data();
    void stepsThatStopIt();
    void stepsWhoseCueFailsStillStopIt_data();
    void stepsWhoseCueFailsStillStopIt();
    void replayKeyPlaysFromTheStartOrStops();
    void undoneQuestionWaitsForTheKey();
    void eachFormatThroughTheOpening_data();
    void eachFormatThroughTheOpening();
    void deviceThatCannotOpenItLeavesALine();
    void readingFollowsTheSound_data();
    void readingFollowsTheSound();
};

void ControllerSoundTest::playsAfterTheCellsCue() {
    SoundFixture game;
    QStringList journal;
    game.mp.journal = &journal;
    game.questionSound.journal = &journal;
    game.OpenTheSoundQuestion();

    const QString sound = QStringLiteral("%1 bytes").arg(Tone(kWav).size());
    QCOMPARE(journal.mid(journal.size() - 2), (QStringList{"click.wav", sound}));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(SlotOf(1, 5) + 1));
    QVERIFY(game.controller->Screen().soundSign);
    QVERIFY(game.Sound().Present());
    QVERIFY(game.Sound().Playing());
    QCOMPARE(game.Sound().LengthMs(), qint64(2000));
    QVERIFY(game.controller->Quiz().Notice().isEmpty());
    QVERIFY(game.errors.texts.isEmpty());

    // A question without a sound: no sign, nothing more on the sound's device.
    game.ClickCrosses();
    game.ClickCell(2);
    QCOMPARE(journal.mid(journal.size() - 2), (QStringList{"click.wav", "click.wav"}));
    QCOMPARE(game.questionSound.played, QStringList{sound});
    QVERIFY(!game.controller->Screen().soundSign);
    QVERIFY(!game.Sound().Present());
}

void ControllerSoundTest::gameWithASoundReachesTheOutputFirst_data() {
    QTest::addColumn<QByteArray>("sound");
    QTest::addColumn<int>("reaches");
    QTest::newRow("game 1 has a sound") << Tone(kWav) << 1;
    QTest::newRow("no sound in the quiz") << QByteArray() << 0;
}

// The first sound's device connects as its game is taken, not as its cell
// opens, so that the sound follows the cell's cue at once.
void ControllerSoundTest::gameWithASoundReachesTheOutputFirst() {
    QFETCH(QByteArray, sound);
    QFETCH(int, reaches);
    SoundFixture game(sound, sound.isEmpty() ? 0 : 2000);
    game.Create();
    QCOMPARE(game.questionSound.reaches, 0);
    game.ClickGame(1);
    QCOMPARE(game.questionSound.reaches, reaches);
    QVERIFY(game.questionSound.opened.isEmpty());
}

void ControllerSoundTest::stepsThatStopIt_data() {
    QTest::addColumn<QList<KeyCommand>>("steps");
    QTest::addColumn<bool>("fileChosen"); // the question file dialog's answer
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("present"); // a question with the sound still open
    QTest::addColumn<bool>("sign");

    auto row = [](const char* name, QList<KeyCommand> steps, bool playing, bool present, bool sign,
                  bool fileChosen = false) {
        QTest::newRow(name) << steps << fileChosen << playing << present << sign;
    };
    row("confirming", {{KeyAction::ChooseVariant, 1}, {KeyAction::Confirm}}, false, false, false);
    row("undo", {{KeyAction::Undo}}, false, false, false);
    row("the STOP button", {{KeyAction::StopButton}}, false, true, true);
    row("a first Esc only asks", {{KeyAction::Stop}}, true, true, true);
    row("the blank", {{KeyAction::Blank}}, false, true, true);
    row("the blank lifted does not play it", {{KeyAction::Blank}, {KeyAction::Blank}}, false, true,
        true);
    row("the next team", {{KeyAction::CrossesAnswer}}, false, false, false);
    row("another cell", {{KeyAction::OpenCell, 2}}, false, false, false);
    row("another game", {{KeyAction::StartGame, 2}}, false, false, false);
    row("another question file", {{KeyAction::OpenQuestionFile}}, false, false, false, true);
    row("the file dialog cancelled", {{KeyAction::OpenQuestionFile}}, false, true, true);
    row("mute", {{KeyAction::Mute}}, false, true, false);
    row("mute and back", {{KeyAction::Mute}, {KeyAction::Mute}}, false, true, true);
    row("the replay key", {{KeyAction::ReplaySound}}, false, true, true);
    row("the replay key twice", {{KeyAction::ReplaySound}, {KeyAction::ReplaySound}}, true, true,
        true);
    row("the picture key", {{KeyAction::Picture}}, true, true, true);
    row("a variant chosen", {{KeyAction::ChooseVariant, 2}}, true, true, true);
}

void ControllerSoundTest::stepsThatStopIt() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(bool, fileChosen);
    QFETCH(bool, playing);
    QFETCH(bool, present);
    QFETCH(bool, sign);

    SoundFixture game;
    const QString other = game.InWork(QStringLiteral("other.qz"));
    ControllerFixture::WriteQuiz(other, QStringLiteral("other"));
    game.OpenTheSoundQuestion();
    QVERIFY(game.Sound().Playing());
    if (fileChosen)
        game.paths.answers = {other};
    for (const KeyCommand& step : steps)
        game.controller->Run(step);

    QCOMPARE(game.Sound().Playing(), playing);
    QCOMPARE(game.questionSound.isOpen, playing);
    QCOMPARE(game.Sound().Present(), present);
    QCOMPARE(game.controller->Screen().soundSign, sign);
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerSoundTest::stepsWhoseCueFailsStillStopIt_data() {
    QTest::addColumn<QList<KeyCommand>>("steps");
    QTest::addColumn<QString>("failingCue");

    auto row = [](const char* name, const QList<KeyCommand>& steps, const char* cue) {
        QTest::newRow(name) << steps << QString::fromLatin1(cue);
    };
    row("confirming", {{KeyAction::ChooseVariant, RightVariantOf(5)}, {KeyAction::Confirm}},
        "good.wav");
    row("the next team", {{KeyAction::CrossesAnswer}}, "click.wav");
    row("another game", {{KeyAction::StartGame, 2}}, "click.wav");
}

// A cue that fails ends its step with an error, but the question it closed
// does not go on sounding over the board.
void ControllerSoundTest::stepsWhoseCueFailsStillStopIt() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(QString, failingCue);

    SoundFixture game;
    game.OpenTheSoundQuestion();
    QVERIFY(game.Sound().Playing());
    game.mp.failingName = failingCue;
    for (const KeyCommand& step : steps)
        game.controller->Run(step);

    QCOMPARE(game.errors.texts.size(), 1);
    QVERIFY(!game.Sound().Playing());
    QVERIFY(!game.questionSound.isOpen);
    QVERIFY(!game.controller->Screen().soundSign);
}

void ControllerSoundTest::replayKeyPlaysFromTheStartOrStops() {
    SoundFixture game;
    game.OpenTheSoundQuestion();
    const KeyCommand replay{KeyAction::ReplaySound};
    QCOMPARE(game.questionSound.played.size(), 1);
    game.now = 700;
    QCOMPARE(game.Sound().PositionMs(), qint64(700));

    game.controller->Run(replay);
    QVERIFY(!game.Sound().Playing());
    QCOMPARE(game.Sound().PositionMs(), qint64(0));
    QVERIFY(!game.questionSound.isOpen);

    game.now = 1000;
    game.controller->Run(replay);
    QCOMPARE(game.questionSound.played.size(), 2);
    QCOMPARE(game.Sound().PositionMs(), qint64(0));
    game.now = 2999;
    QCOMPARE(game.Sound().PositionMs(), qint64(1999));

    // Played to its end, the key plays it again rather than stopping it.
    game.now = 3000;
    QVERIFY(!game.Sound().Playing());
    game.controller->Run(replay);
    QCOMPARE(game.questionSound.played.size(), 3);
    QVERIFY(game.Sound().Playing());

    // While the sounds are off the key does nothing.
    game.Run(KeyAction::Mute);
    QVERIFY(!game.Sound().Playing());
    game.controller->Run(replay);
    QCOMPARE(game.questionSound.played.size(), 3);
    QVERIFY(!game.Sound().Playing());
    game.Run(KeyAction::Mute);
    game.controller->Run(replay);
    QCOMPARE(game.questionSound.played.size(), 4);

    QCOMPARE(trimarka::SoundPositionText(7000, 21000), QStringLiteral("Звук 0:07 / 0:21"));
    QCOMPARE(trimarka::SoundPositionText(0, 20400), QStringLiteral("Звук 0:00 / 0:20"));
    QCOMPARE(trimarka::SoundPositionText(59999, 180000), QStringLiteral("Звук 0:59 / 3:00"));
}

// Undo opens the question again with its sign, and the sound waits for the
// replay key.
void ControllerSoundTest::undoneQuestionWaitsForTheKey() {
    SoundFixture game;
    game.OpenTheSoundQuestion();
    game.ClickVariant(false, 1);
    game.ClickConfirm();
    QVERIFY(!game.controller->Screen().soundSign);

    game.Run(KeyAction::Undo);
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(SlotOf(1, 5) + 1));
    QVERIFY(game.controller->Screen().soundSign);
    QVERIFY(game.Sound().Present());
    QVERIFY(!game.Sound().Playing());
    QCOMPARE(game.questionSound.played.size(), 1);
    game.Run(KeyAction::ReplaySound);
    QCOMPARE(game.questionSound.played.size(), 2);
    QVERIFY(game.Sound().Playing());
}

void ControllerSoundTest::eachFormatThroughTheOpening_data() {
    QTest::addColumn<QByteArray>("sound");
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<QString>("refusal"); // empty: it plays

    QTest::newRow("WAV") << Tone(kWav) << qint64(2000) << QString();
    QTest::newRow("FLAC") << Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << qint64(2000) << QString();
    QTest::newRow("Ogg Vorbis") << Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << qint64(2000)
                                << QString();
    QTest::newRow("Opus") << Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS) << qint64(2000) << QString();
    QTest::newRow("MP3") << Tone(kMp3) << qint64(2000) << QString();
    const QByteArray mp3 = Tone(kMp3);
    QTest::newRow("MP3 cut in half") << mp3.first(mp3.size() / 2) << qint64(2000)
                                     << QStringLiteral("звук повреждён: его конец не читается");
    QTest::newRow("a length the quiz misstates")
        << Tone(kWav) << qint64(3000)
        << QStringLiteral("звук длится 2,0 с, а в файле вопросов записано 3,0 с");
    QTest::newRow("not a sound") << QByteArray("RIFF and nothing else") << qint64(2000)
                                 << QStringLiteral("звук не читается");
}

// The real player with no output: the quiz's bytes checked and opened as the
// game plays them.
void ControllerSoundTest::eachFormatThroughTheOpening() {
    QFETCH(QByteArray, sound);
    QFETCH(qint64, lengthMs);
    QFETCH(QString, refusal);

    SoundFixture game(sound, lengthMs);
    trimarka::MediaPlayer player([] { return trimarka::MediaPlayer::Output::None; });
    game.questionOutput = &player;
    game.OpenTheSoundQuestion();

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(SlotOf(1, 5) + 1));
    const bool plays = refusal.isEmpty();
    QCOMPARE(game.controller->Quiz().Notice(), plays ? QString() : kSoundOfCell5 + refusal);
    QCOMPARE(game.Sound().Present(), plays);
    QCOMPARE(game.Sound().Playing(), plays);
    QCOMPARE(player.IsOpen(), plays);
    QCOMPARE(game.controller->Screen().soundSign, plays);

    // Opened again by undo, it plays or not as before.
    game.ClickVariant(false, 1);
    game.ClickConfirm();
    game.Run(KeyAction::Undo);
    QCOMPARE(game.controller->Screen().soundSign, plays);
    game.Run(KeyAction::ReplaySound);
    QCOMPARE(player.IsOpen(), plays);
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerSoundTest::deviceThatCannotOpenItLeavesALine() {
    SoundFixture game;
    game.questionSound.failsBytes = true;
    game.OpenTheSoundQuestion();

    QVERIFY(game.errors.texts.isEmpty());
    QCOMPARE(game.controller->Quiz().Notice(), kSoundOfCell5 + "Format not recognised.");
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default %1").arg(SlotOf(1, 5) + 1));
    QVERIFY(!game.Sound().Present());
    QVERIFY(!game.controller->Screen().soundSign);
    game.Run(KeyAction::ReplaySound);
    QCOMPARE(game.questionSound.opened.size(), 1);
}

void ControllerSoundTest::readingFollowsTheSound_data() {
    QTest::addColumn<QList<KeyCommand>>("steps"); // while the sound plays
    QTest::addColumn<int>("readings");            // of the sound's question
    QTest::addColumn<bool>("speaking");           // at the end

    QTest::newRow("played to its end") << QList<KeyCommand>{} << 1 << true;
    QTest::newRow("the picture key meanwhile")
        << QList<KeyCommand>{{KeyAction::Picture}} << 1 << true;
    QTest::newRow("a variant chosen meanwhile")
        << QList<KeyCommand>{{KeyAction::ChooseVariant, 2}} << 1 << true;
    QTest::newRow("the read-aloud key reads at once, and once")
        << QList<KeyCommand>{{KeyAction::ReadAloud}} << 1 << true;
    QTest::newRow("the replay key stops both")
        << QList<KeyCommand>{{KeyAction::ReplaySound}} << 0 << false;
    QTest::newRow("the replay key plays it again, read no more")
        << QList<KeyCommand>{{KeyAction::ReplaySound}, {KeyAction::ReplaySound}} << 0 << false;
    QTest::newRow("the replay key cuts a reading off")
        << QList<KeyCommand>{{KeyAction::ReadAloud}, {KeyAction::ReplaySound}} << 1 << false;
    QTest::newRow("a first Esc cuts the reading, not the sound")
        << QList<KeyCommand>{{KeyAction::Stop}} << 0 << false;
    QTest::newRow("confirming") << QList<KeyCommand>{{KeyAction::ChooseVariant, 1},
                                                     {KeyAction::Confirm}}
                                << 0 << false;
    QTest::newRow("the blank") << QList<KeyCommand>{{KeyAction::Blank}} << 0 << false;
    QTest::newRow("mute") << QList<KeyCommand>{{KeyAction::Mute}} << 0 << false;
}

// With «Читать вслух» on, a question without a sound is read right after its
// cue, one with a sound once the sound has played to its end; the steps that
// stop either cut the reading off, also while it waits for the sound.
void ControllerSoundTest::readingFollowsTheSound() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(int, readings);
    QFETCH(bool, speaking);

    SoundFixture game;
    game.Create();
    game.Run(KeyAction::ReadAloudOnOpen, 1);
    QStringList journal;
    game.mp.journal = &journal;
    game.questionSound.journal = &journal;
    const QString reading = QStringLiteral("reading");
    game.reader.whenRead = [&journal, &reading] { journal << reading; };
    game.OpenTheSoundQuestion();

    // Cell А's question, without a sound, was read after its cue.
    QCOMPARE(journal.count(reading), 1);
    QCOMPARE(journal.at(journal.indexOf(reading) - 1), QStringLiteral("click.wav"));
    const QString sound = QStringLiteral("%1 bytes").arg(Tone(kWav).size());
    QCOMPARE(journal.mid(journal.size() - 2), (QStringList{"click.wav", sound}));

    for (const KeyCommand& step : steps)
        game.controller->Run(step);
    QSignalSpy changed(&game.Sound(), &trimarka::QuestionSound::Changed);
    const bool plays = game.Sound().Playing();
    game.now = 2000;
    // The sound's tick at its end.
    if (plays)
        QVERIFY(changed.wait(5000));

    QCOMPARE(journal.count(reading) - 1, readings);
    if (readings > 0) {
        QVERIFY(journal.lastIndexOf(reading) > journal.lastIndexOf(sound));
        QCOMPARE(game.reader.readings.back().text.section(QLatin1Char('.'), 0, 0),
                 QStringLiteral("default %1").arg(SlotOf(1, 5) + 1));
    }
    QCOMPARE(game.reader.reading, speaking);
    QVERIFY(game.errors.texts.isEmpty());
}

QTEST_MAIN(ControllerSoundTest)
#include "tst_controllersound.moc"
