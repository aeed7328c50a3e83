// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"
#include "matchsave.h"
#include "specialfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using trimarka::GameResult;
using trimarka::Mark;

namespace {

const QString kClickError = QStringLiteral("Cannot open click.wav.");

// What the audience sees of the match: header, status line, game buttons and
// cells.
QString ScreenOf(const ControllerFixture& game) {
    // Joined into one string, so that two screens are compared in a single check. The buttons
    // become one line: with only game 1 started it reads "-++++++". A cell gives its caption and
    // picture size, which tells a letter from a mark.
    QStringList lines;
    lines << game.Text("lbl") << game.Text("lblHod") << game.Text("lblQuestion");
    QString buttons;
    for (int number = 1; number <= 7; ++number)
        buttons += game.GameEnabled(number) ? QLatin1Char('+') : QLatin1Char('-');
    lines << buttons;
    for (int cell = 1; cell <= 9; ++cell)
        lines << QStringLiteral("%1 %2x%3")
                     .arg(game.CellCaption(cell))
                     .arg(game.CellPicture(cell).width())
                     .arg(game.CellPicture(cell).height());
    return lines.join(QLatin1Char('\n'));
}

// Lets the queued save run.
void Settle() {
    // The controller does not write the save within a step but queues it for the event loop. A
    // test that looks at the file must call this first.
    QCoreApplication::processEvents();
}

void Recreate(ControllerFixture& game) {
    // A second Create() on the same fixture acts as a restart: the folders, options and prepared
    // answers stay, and the controller is new.
    game.Create();
}

// Game 1 with one answer given and saved; the save's file.
QString SavedAfterOneAnswer(ControllerFixture& game) {
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    Settle();
    return game.MatchFile();
}

QStringList SavedFiles(const ControllerFixture& game) {
    // Also counts the matches set aside, since they keep the .match ending. A folder that does not
    // exist yet gives an empty list.
    return QDir(game.StateFolder()).entryList({QStringLiteral("*.match")}, QDir::Files);
}

} // namespace

// The match saved after each step, offered again, and the steps that change
// nothing of it.
class ControllerMatchTest : public QObject {
    Q_OBJECT

private slots:
    void savedAfterEachStepInItsOwnFile();
    void continuedMatchLooksAsBefore_data();
    void continuedMatchLooksAsBefore();
    void startingAnewSetsTheMatchAside();
    void notOfferedWithoutAnswersOrWhenFinished_data();
    void notOfferedWithoutAnswersOrWhenFinished();
    void damagedSaveIsIgnored_data();
    void damagedSaveIsIgnored();
    void unwritableFolderWarnsOnce();
    void openingAQuestionFileOffersItsMatch();
    void undoBeforeAnyGameChangesNothing();
    void missingClickCueIsToldFirst();
    void namedPipeInPlaceOfTheSaveIsIgnored();
    void questionWaitsForTheShownWindow();
};

void ControllerMatchTest::savedAfterEachStepInItsOwnFile() {
    ControllerFixture game;
    game.Create();
    Settle();
    QCOMPARE(SavedFiles(game), QStringList());
    game.ClickGame(1);
    // Written once the step's handler has returned.
    QCOMPARE(SavedFiles(game), QStringList());
    Settle();
    const QString file = game.MatchFile();
    QCOMPARE(QFileInfo(file).dir().path(), game.StateFolder());
    // The name is 64 hexadecimal digits, so nothing of the question file's own name can be read
    // from it.
    QVERIFY(QFileInfo(file).fileName().contains(QRegularExpression("^[0-9a-f]{64}\\.match$")));
    QCOMPARE(SavedFiles(game), QStringList{QFileInfo(file).fileName()});

    // Reads the file afresh at each call, so it shows what was written last. It uses qFatal()
    // because QVERIFY returns without a value and cannot stand in a lambda that returns one.
    auto saved = [&file] {
        QFile read(file);
        if (!read.open(QIODevice::ReadOnly))
            qFatal("cannot read the save");
        return trimarka::ReadMatchSave(read.readAll().toStdString());
    };
    game.Answer(true, 5, RightVariantOf(5));
    Settle();
    // The answers are grouped by game, and index 0 is game 1.
    QCOMPARE(saved().answers[0].size(), std::size_t{1});
    QCOMPARE(saved().answers[0][0],
             (trimarka::MatchAnswer{5, true, RightVariantOf(5), true, Mark::Cross}));
    // The quiz was loaded by its bare name, but the save holds its full path.
    QCOMPARE(saved().quizPath, game.InWork("default.qz").toStdString());
    game.Run(trimarka::KeyAction::Undo);
    Settle();
    // Undo is a step like the others: the answer disappears from the file too, not only from the
    // board.
    QVERIFY(saved().answers[0].empty());
    game.controller->Run(trimarka::TeamNamesCommand{"Совы", ""});
    Settle();
    QCOMPARE(saved().crossesName, std::string("Совы"));
    game.controller->Run(trimarka::CorrectionCommand{1, GameResult::Draw});
    Settle();
    // Corrections are also indexed from 0 for game 1. The value is optional, so a draw entered by
    // hand differs from no correction at all.
    QCOMPARE(saved().corrections[0], std::optional(GameResult::Draw));
    QVERIFY(game.errors.texts.isEmpty());
}

void ControllerMatchTest::continuedMatchLooksAsBefore_data() {
    QTest::addColumn<bool>("asked");
    QTest::newRow("«Продолжить» in the box") << true;
    QTest::newRow("--resume") << false;
}

void ControllerMatchTest::continuedMatchLooksAsBefore() {
    QFETCH(bool, asked);
    ControllerFixture game;
    game.Create();
    PlayLineAndAHalf(game);
    // Picks the side to move without opening a question, to show that this choice is saved as
    // well. It comes back as the status line checked below.
    game.ClickCrosses();
    Settle();
    // Taken after the save has run and before the restart, as the picture the continued match must
    // reproduce.
    const QString before = ScreenOf(game);

    // Prepared in both rows. With the option set the question must not be asked, so there the
    // answer stays unused.
    game.savedMatches.answers = {true};
    if (!asked)
        game.options.savedMatch = trimarka::SavedMatchChoice::Continue;
    Recreate(game);
    if (asked) {
        QCOMPARE(game.savedMatches.questions.size(), 1);
        // The date and time depend on the moment of the run, so only their digits are matched. The
        // number of games and the score are fixed by the moves played.
        QVERIFY2(game.savedMatches.questions[0].contains(
                     QRegularExpression("^Продолжить игру от \\d\\d\\.\\d\\d в \\d\\d:\\d\\d\\? "
                                        "Сыграно геймов: 2, счёт 1 : 0$")),
                 qPrintable(game.savedMatches.questions[0]));
    } else {
        QVERIFY(game.savedMatches.questions.isEmpty());
    }
    QCOMPARE(ScreenOf(game), before);
    QVERIFY(!game.controller->MatchEngine().AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().Score(), (trimarka::MatchScore{1, 0}));
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход крестиков"));
    QVERIFY(game.errors.texts.isEmpty());

    // Undo takes back the last answer made before, with its question.
    game.Run(trimarka::KeyAction::Undo);
    // Cell 9 of game 2 is record 9 * 1 + 9 = 18, which is why its question returns to the label.
    QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(9));
    QCOMPARE(game.CellCaption(9), QStringLiteral("И"));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 18"));
    // The letter comes from the variant number: 1 gives A, 2 gives B and 3 gives C. The answer
    // taken back was a wrong one, and it is shown as still chosen.
    QVERIFY(game.Bold(QStringLiteral("lblcross%1").arg(QChar(u'A' + WrongVariantOf(18) - 1))));
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(5), Mark::Nought);
    // A game of the earlier lesson is not started again.
    game.ClickGame(1);
    // Game 1 was started before the restart, so its button does nothing and game 2 stays current.
    QCOMPARE(game.controller->MatchEngine().CurrentGame(), 2);
}

void ControllerMatchTest::startingAnewSetsTheMatchAside() {
    ControllerFixture game;
    game.Create();
    // The screen of a game with nothing played, against which the later starts are measured.
    const QString fresh = ScreenOf(game);
    PlayLineAndAHalf(game);
    Settle();
    const QString file = QFileInfo(game.MatchFile()).fileName();

    // Twelve refusals are two more than are kept, so the oldest ones must be dropped along the
    // way.
    for (int run = 1; run <= 12; ++run) {
        game.savedMatches.answers = {false};
        Recreate(game);
        QCOMPARE(ScreenOf(game), fresh);
        QVERIFY(!game.controller->MatchEngine().HasAnswers());
        // The new match is saved once something is done in it.
        Settle();
        // The refused match no longer has the usual name, and merely starting does not write a new
        // one. The name returns below, once the new match has a step to save.
        QVERIFY(!SavedFiles(game).contains(file));
        game.ClickGame(3);
        game.Answer(true, 1, RightVariantOf(19));
        Settle();
        QVERIFY(SavedFiles(game).contains(file));
    }
    // The ten newest set aside are kept beside the match in play.
    QCOMPARE(SavedFiles(game).size(), 11);

    game.options.savedMatch = trimarka::SavedMatchChoice::StartAnew;
    Recreate(game);
    QCOMPARE(ScreenOf(game), fresh);
    // The option starts anew without asking, so the count stays at the twelve questions of the
    // loop.
    QCOMPARE(game.savedMatches.questions.size(), 12);
}

void ControllerMatchTest::notOfferedWithoutAnswersOrWhenFinished_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a game started, no answer") << "no answer";
    QTest::newRow("all seven games finished") << "finished";
}

void ControllerMatchTest::notOfferedWithoutAnswersOrWhenFinished() {
    QFETCH(QString, kind);
    ControllerFixture game;
    game.Create();
    game.ClickGame(4);
    if (kind == QLatin1String("finished")) {
        game.Answer(true, 1, RightVariantOf(28));
        for (int number = 1; number <= 7; ++number)
            game.controller->Run(trimarka::CorrectionCommand{number, GameResult::Draw});
    }
    Settle();
    // The save exists in both rows, so the missing question below is a decision about its content
    // and not the lack of a file.
    QCOMPARE(SavedFiles(game).size(), 1);
    game.savedMatches.answers = {true};
    Recreate(game);
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.GameEnabled(4));
}

void ControllerMatchTest::damagedSaveIsIgnored_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another version") << QByteArray("trimarka-match=9\nend\n");
    // The length is given because the bytes include a zero, at which a plain C string would end.
    // Counted with it there are eight.
    QTest::newRow("random bytes") << QByteArray("\x01\xff\x00zzz=\n", 8);
}

void ControllerMatchTest::damagedSaveIsIgnored() {
    QFETCH(QByteArray, text);
    ControllerFixture game;
    const QString file = SavedAfterOneAnswer(game);
    {
        // The block closes the file, and so flushes it, before the next start reads it.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(text);
    }
    // A yes is ready, so a question asked by mistake would be recorded and the match continued.
    // Both are checked below.
    game.savedMatches.answers = {true};
    Recreate(game);
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.errors.texts.isEmpty());
    QVERIFY(game.GameEnabled(1));
}

void ControllerMatchTest::unwritableFolderWarnsOnce() {
    ControllerFixture game;
    // A file where the folder should be.
    QVERIFY(QFile(game.StateFolder()).open(QIODevice::WriteOnly));
    game.Create();
    game.ClickGame(1);
    Settle();
    // The failure is reported by the first save, after the game button, and not at start-up. Later
    // saves fail without a further message, and play goes on.
    QCOMPARE(game.errors.texts.size(), 1);
    QVERIFY2(game.errors.texts[0].startsWith(QStringLiteral("Игра не сохраняется: ")),
             qPrintable(game.errors.texts[0]));
    game.Answer(true, 1, RightVariantOf(1));
    Settle();
    QCOMPARE(game.errors.texts.size(), 1);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Cross);
}

void ControllerMatchTest::openingAQuestionFileOffersItsMatch() {
    ControllerFixture game;
    ControllerFixture::WriteQuiz(game.InWork("other.qz"), "other");
    game.options.questionFile = game.InWork("other.qz");
    game.Create();
    game.ClickGame(6);
    // Game 6, cell 2 is record 9 * 5 + 2 = 47.
    game.Answer(false, 2, RightVariantOf(47));
    Settle();
    game.options.questionFile.reset();
    Recreate(game);
    // The saved match belongs to other.qz, so a start with default.qz has nothing to offer.
    QVERIFY(game.savedMatches.questions.isEmpty());

    // Two dialogs follow one another: the first answer picks the file, the second agrees to
    // continue its match.
    game.paths.answers = {game.InWork("other.qz")};
    game.savedMatches.answers = {true};
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    QCOMPARE(game.savedMatches.questions.size(), 1);
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: шестой гейм"));
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(2), Mark::Nought);
    QCOMPARE(game.CellPicture(2).size(), kNoughtSize);
    QVERIFY(!game.GameEnabled(6));

    // The question file in play opened again asks nothing.
    game.Answer(true, 3, RightVariantOf(48));
    Settle();
    game.paths.answers = {game.InWork("other.qz")};
    game.Run(trimarka::KeyAction::OpenQuestionFile);
    // Still the one question from before. The mark on cell 3 shows that opening the same file
    // again does not reset the match either.
    QCOMPARE(game.savedMatches.questions.size(), 1);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(3), Mark::Cross);
}

void ControllerMatchTest::undoBeforeAnyGameChangesNothing() {
    ControllerFixture game;
    game.Create();
    game.ClickCell(1);
    // Confirms with neither a side nor a variant chosen, which puts a nought in the cell, as the
    // last check shows.
    game.ClickConfirm();
    const QString before = ScreenOf(game);
    const int sounds = game.mp.played.size();
    // The mark was made before any game was started, so Undo has no answer to take back and does
    // not even click.
    game.Run(trimarka::KeyAction::Undo);
    QCOMPARE(ScreenOf(game), before);
    QCOMPARE(game.mp.played.size(), sounds);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), Mark::Nought);
}

void ControllerMatchTest::missingClickCueIsToldFirst() {
    ControllerFixture game;
    QVERIFY(QFile::remove(game.InWork("click.wav")));
    // Two failures at once, so that the order of their messages can be checked.
    QVERIFY(QFile::remove(game.InWork("default.qz")));
    game.mp.failingName = "click.wav";
    // Leaves out the first paint, so the cue has not yet been opened by it when the errors are
    // compared.
    game.CreateUnpainted(game.executableDir.path());
    QCOMPARE(game.errors.texts, (QStringList{kClickError, QStringLiteral("File not found.")}));

    // Muting before the first paint's open does not hide it, nor is it told twice.
    game.controller->Run({trimarka::KeyAction::Mute});
    // Called by hand in place of the first paint. The count stays at two, because the missing cue
    // has already been reported.
    game.controller->OpenClickCueOnce();
    QCOMPARE(game.errors.texts.size(), 2);
}

// A named pipe where the save should be holds up nothing: it is ignored as a
// damaged save is.
void ControllerMatchTest::namedPipeInPlaceOfTheSaveIsIgnored() {
    if (!trimarka::test::HasSpecialFiles())
        QSKIP("no named pipes on this system");
    ControllerFixture game;
    const QString file = SavedAfterOneAnswer(game);
    QVERIFY(QFile::remove(file));
    // Opening a pipe for reading normally waits for a writer, and here there is none. A start that
    // opened it like a plain file would hang rather than fail.
    QVERIFY(trimarka::test::MakeNamedPipe(file));
    game.savedMatches.answers = {true};
    game.controller.reset();
    game.Create();
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.errors.texts.isEmpty());
    QVERIFY(game.GameEnabled(1));
}

// The question about a saved match is asked once the presenter's window is
// shown (AskSavedMatch), not while the game starts; until it is answered no
// step runs and nothing is saved.
void ControllerMatchTest::questionWaitsForTheShownWindow() {
    ControllerFixture game;
    game.Create();
    PlayLineAndAHalf(game);
    Settle();
    const QString file = game.MatchFile();
    // The lambda runs at once and keeps the bytes of the save as they were before the restart.
    const QByteArray saved = [&file] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();
    game.controller.reset();

    game.savedMatches.answers = {true};
    game.CreateUnpainted(game.executableDir.path());
    QVERIFY(game.savedMatches.questions.isEmpty());
    // These steps come while the question is still pending. They must be dropped, not held back:
    // button 3 stays on and the team names stay empty.
    game.ClickGame(3);
    game.controller->Run(trimarka::TeamNamesCommand{"Совы", "Ежи"});
    Settle();
    QVERIFY(game.GameEnabled(3));
    QVERIFY(game.controller->MatchEngine().CrossesName().empty());
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    // Compared after the event loop has run, so a save queued by the ignored steps would show up
    // here.
    QCOMPARE(read.readAll(), saved);

    game.controller->AskSavedMatch();
    QCOMPARE(game.savedMatches.questions.size(), 1);
    // The answer was yes, so the match goes on in its second game. From here on steps work again,
    // as button 3 shows.
    QCOMPARE(game.controller->MatchEngine().CurrentGame(), 2);
    game.ClickGame(3);
    QVERIFY(!game.GameEnabled(3));
    // Asked once.
    game.controller->AskSavedMatch();
    QCOMPARE(game.savedMatches.questions.size(), 1);
}

QTEST_MAIN(ControllerMatchTest)
#include "tst_controllermatch.moc"
