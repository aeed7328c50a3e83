// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefixture.h"
#include "matchsave.h"
#include "pixels.h"
#include "scorepanel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using trimarka::GameResult;
using trimarka::Mark;

namespace {

const QString kClickError = QStringLiteral("Cannot open click.wav.");

// Game 1 won by the crosses, then game 2 half played: a nought in cell 5 and
// a wrong answer of the crosses in cell 9.
void PlayLineAndAHalf(const GameFixture& game) {
    game.ClickGame(1);
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    game.ClickGame(2);
    game.Answer(false, 5, RightVariantOf(9 + 5));
    game.Answer(true, 9, WrongVariantOf(9 + 9));
}

// What the audience sees of the match: header, status line, game buttons and
// cells.
QString ScreenOf(const GameFixture& game) {
    QStringList lines;
    lines << game.Text("lbl") << game.Text("lblHod") << game.Text("lblQuestion");
    QString buttons;
    for (int number = 1; number <= 7; ++number)
        buttons += game.GameButton(number)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    lines << buttons;
    for (int cell = 1; cell <= 9; ++cell)
        lines << QStringLiteral("%1 %2x%3")
                     .arg(game.Cell(cell)->text())
                     .arg(game.Cell(cell)->Glyph().width())
                     .arg(game.Cell(cell)->Glyph().height());
    return lines.join(QLatin1Char('\n'));
}

// Lets the queued save run.
void Settle() {
    QCoreApplication::processEvents();
}

void Recreate(GameFixture& game) {
    game.window.reset();
    game.Create();
}

QStringList SavedFiles(const GameFixture& game) {
    return QDir(game.StateFolder()).entryList({QStringLiteral("*.match")}, QDir::Files);
}

} // namespace

// The game window with the match: saved after each step, offered again, the
// score panel, and the mends of the window itself.
class GameMatchTest : public QObject {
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
    void scoreShownByC();
    void escTwiceIsTheStopButton();
    void escOnceAsksAndTheAskFades();
    void muteShowsACrossedSpeaker();
    void undoBeforeAnyGameChangesNothing();
    void missingClickCueIsToldFirst();
    void titleBandStaysAtTheTop_data();
    void titleBandStaysAtTheTop();
};

void GameMatchTest::savedAfterEachStepInItsOwnFile() {
    GameFixture game;
    game.Create();
    Settle();
    QCOMPARE(SavedFiles(game), QStringList());
    game.ClickGame(1);
    // Written once the step's handler has returned.
    QCOMPARE(SavedFiles(game), QStringList());
    Settle();
    const QString file = game.controller->MatchFile();
    QCOMPARE(QFileInfo(file).dir().path(), game.StateFolder());
    QVERIFY(QFileInfo(file).fileName().contains(QRegularExpression("^[0-9a-f]{64}\\.match$")));
    QCOMPARE(SavedFiles(game), QStringList{QFileInfo(file).fileName()});

    auto saved = [&file] {
        QFile read(file);
        if (!read.open(QIODevice::ReadOnly))
            qFatal("cannot read the save");
        return trimarka::ReadMatchSave(read.readAll().toStdString());
    };
    game.Answer(true, 5, RightVariantOf(5));
    Settle();
    QCOMPARE(saved().answers[0].size(), std::size_t{1});
    QCOMPARE(saved().answers[0][0],
             (trimarka::MatchAnswer{5, true, RightVariantOf(5), true, Mark::Cross}));
    QCOMPARE(saved().quizPath, game.InWork("default.qz").toStdString());
    Press(game, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52);
    Settle();
    QVERIFY(saved().answers[0].empty());
    game.controller->MatchEngine().SetTeamNames("Совы", "");
    Settle();
    QCOMPARE(saved().crossesName, std::string("Совы"));
    game.controller->MatchEngine().CorrectResult(1, GameResult::Draw);
    Settle();
    QCOMPARE(saved().corrections[0], std::optional(GameResult::Draw));
    QVERIFY(game.errors.texts.isEmpty());
}

void GameMatchTest::continuedMatchLooksAsBefore_data() {
    QTest::addColumn<bool>("asked");
    QTest::newRow("«Продолжить» in the box") << true;
    QTest::newRow("--resume") << false;
}

void GameMatchTest::continuedMatchLooksAsBefore() {
    QFETCH(bool, asked);
    GameFixture game;
    game.Create();
    PlayLineAndAHalf(game);
    game.ClickCrosses();
    Settle();
    const QString before = ScreenOf(game);

    game.savedMatches.answers = {true};
    if (!asked)
        game.options.savedMatch = trimarka::SavedMatchChoice::Continue;
    Recreate(game);
    if (asked) {
        QCOMPARE(game.savedMatches.questions.size(), 1);
        QVERIFY2(game.savedMatches.questions[0].contains(
                     QRegularExpression("^Продолжить игру от \\d\\d\\.\\d\\d в \\d\\d:\\d\\d\\? "
                                        "Сыграно геймов: 2, счёт 1 : 0$")),
                 qPrintable(game.savedMatches.questions[0]));
    } else {
        QVERIFY(game.savedMatches.questions.isEmpty());
    }
    QCOMPARE(ScreenOf(game), before);
    QVERIFY(!game.controller->AnswerOpen());
    QCOMPARE(game.controller->MatchEngine().Score(), (trimarka::MatchScore{1, 0}));
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Ход крестиков"));
    QVERIFY(game.errors.texts.isEmpty());

    // Undo takes back the last answer made before, with its question.
    Press(game, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52);
    QVERIFY(game.controller->GameBoard().CellIsFree(9));
    QCOMPARE(game.Cell(9)->text(), QStringLiteral("И"));
    QCOMPARE(game.Text("lblQuestion"), QStringLiteral("default 18"));
    QVERIFY(game.Bold(QStringLiteral("lblcross%1").arg(QChar(u'A' + WrongVariantOf(18) - 1))));
    QCOMPARE(game.controller->GameBoard().MarkAt(5), Mark::Nought);
    // A game of the earlier lesson is not started again.
    game.ClickGame(1);
    QCOMPARE(game.controller->MatchEngine().CurrentGame(), 2);
}

void GameMatchTest::startingAnewSetsTheMatchAside() {
    GameFixture game;
    game.Create();
    const QString fresh = ScreenOf(game);
    PlayLineAndAHalf(game);
    Settle();
    const QString file = QFileInfo(game.controller->MatchFile()).fileName();

    for (int run = 1; run <= 12; ++run) {
        game.savedMatches.answers = {false};
        Recreate(game);
        QCOMPARE(ScreenOf(game), fresh);
        QVERIFY(!game.controller->MatchEngine().HasAnswers());
        // The new match is saved once something is done in it.
        Settle();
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
    QCOMPARE(game.savedMatches.questions.size(), 12);
}

void GameMatchTest::notOfferedWithoutAnswersOrWhenFinished_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a game started, no answer") << "no answer";
    QTest::newRow("all seven games finished") << "finished";
}

void GameMatchTest::notOfferedWithoutAnswersOrWhenFinished() {
    QFETCH(QString, kind);
    GameFixture game;
    game.Create();
    game.ClickGame(4);
    if (kind == QLatin1String("finished")) {
        game.Answer(true, 1, RightVariantOf(28));
        for (int number = 1; number <= 7; ++number)
            game.controller->MatchEngine().CorrectResult(number, GameResult::Draw);
    }
    Settle();
    QCOMPARE(SavedFiles(game).size(), 1);
    game.savedMatches.answers = {true};
    Recreate(game);
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.GameButton(4)->isEnabled());
}

void GameMatchTest::damagedSaveIsIgnored_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another version") << QByteArray("trimarka-match=9\nend\n");
    QTest::newRow("random bytes") << QByteArray("\x01\xff\x00zzz=\n", 8);
}

void GameMatchTest::damagedSaveIsIgnored() {
    QFETCH(QByteArray, text);
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    Settle();
    const QString file = game.controller->MatchFile();
    {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(text);
    }
    game.savedMatches.answers = {true};
    Recreate(game);
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.errors.texts.isEmpty());
    QVERIFY(game.GameButton(1)->isEnabled());
}

void GameMatchTest::unwritableFolderWarnsOnce() {
    GameFixture game;
    // A file where the folder should be.
    QVERIFY(QFile(game.StateFolder()).open(QIODevice::WriteOnly));
    game.Create();
    game.ClickGame(1);
    Settle();
    QCOMPARE(game.errors.texts.size(), 1);
    QVERIFY2(game.errors.texts[0].startsWith(QStringLiteral("Игра не сохраняется: ")),
             qPrintable(game.errors.texts[0]));
    game.Answer(true, 1, RightVariantOf(1));
    Settle();
    QCOMPARE(game.errors.texts.size(), 1);
    QCOMPARE(game.controller->GameBoard().MarkAt(1), Mark::Cross);
}

void GameMatchTest::openingAQuestionFileOffersItsMatch() {
    GameFixture game;
    GameFixture::WriteQuiz(game.InWork("other.qz"), "other");
    game.options.questionFile = game.InWork("other.qz");
    game.Create();
    game.ClickGame(6);
    game.Answer(false, 2, RightVariantOf(47));
    Settle();
    game.options.questionFile.reset();
    Recreate(game);
    QVERIFY(game.savedMatches.questions.isEmpty());

    game.paths.answers = {game.InWork("other.qz")};
    game.savedMatches.answers = {true};
    game.Click("SpeedButton13");
    QCOMPARE(game.savedMatches.questions.size(), 1);
    QCOMPARE(game.Text("lbl"), QStringLiteral("Тримарка: шестой гейм"));
    QCOMPARE(game.controller->GameBoard().MarkAt(2), Mark::Nought);
    QCOMPARE(game.Cell(2)->Glyph().size(), kNoughtSize);
    QVERIFY(!game.GameButton(6)->isEnabled());

    // The question file in play opened again asks nothing.
    game.Answer(true, 3, RightVariantOf(48));
    Settle();
    game.paths.answers = {game.InWork("other.qz")};
    game.Click("SpeedButton13");
    QCOMPARE(game.savedMatches.questions.size(), 1);
    QCOMPARE(game.controller->GameBoard().MarkAt(3), Mark::Cross);
}

void GameMatchTest::scoreShownByC() {
    GameFixture game;
    game.Create();
    game.window->resize(1138, 713);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    PlayLineAndAHalf(game);
    QWidget* board = game.Find<QWidget>("Panel1");
    const QRect area(board->mapTo(game.window.get(), QPoint(0, 0)), board->size());
    const QColor paper(0xFF, 0xFF, 0xF0);
    auto paperPixels = [&] { return CountNearColour(game.window->grab().toImage(), area, paper); };
    const int without = paperPixels();
    QVERIFY(!game.controller->ScoreShown());

    Press(game, u'С', {}, QStringLiteral("с"), 54);
    QVERIFY(game.controller->ScoreShown());
    QVERIFY(paperPixels() > area.width() * area.height() / 2);
    QCOMPARE(trimarka::ResultText(game.controller->MatchEngine().ResultOf(1)), QStringLiteral("✕"));
    QCOMPARE(trimarka::ResultText(game.controller->MatchEngine().ResultOf(2)), QStringLiteral("—"));
    QCOMPARE(trimarka::TeamName(game.controller->MatchEngine(), false), QStringLiteral("Нолики"));
    game.controller->MatchEngine().SetTeamNames("", "7 «Б»");
    QCOMPARE(trimarka::TeamName(game.controller->MatchEngine(), false), QStringLiteral("7 «Б»"));

    Press(game, Qt::Key_C, {}, QStringLiteral("c"), 54);
    QVERIFY(!game.controller->ScoreShown());
    QCOMPARE(paperPixels(), without);
}

void GameMatchTest::escTwiceIsTheStopButton() {
    GameFixture byKey;
    byKey.Create();
    byKey.ClickGame(1);
    byKey.ClickCrosses();
    GameFixture byMouse;
    byMouse.Create();
    byMouse.ClickGame(1);
    byMouse.ClickCrosses();

    Press(byKey, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    QVERIFY(!byKey.controller->FadeTimer().isActive());
    QCOMPARE(byKey.Text("lblHod"), QStringLiteral("Нажмите Esc ещё раз, чтобы выйти"));
    QCOMPARE(byKey.mp.PlayedNames(), byMouse.mp.PlayedNames());
    Press(byKey, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    byMouse.Click("SpeedButton12");

    QVERIFY(byKey.controller->FadeTimer().isActive());
    QCOMPARE(byKey.mp.PlayedNames(), byMouse.mp.PlayedNames());
    QCOMPARE(byKey.Text("lblHod"), QStringLiteral("Ход крестиков"));
}

void GameMatchTest::escOnceAsksAndTheAskFades() {
    GameFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickNoughts();
    Press(game, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    QTRY_COMPARE_WITH_TIMEOUT(game.Text("lblHod"), QStringLiteral("Ход ноликов"), 4000);
    Press(game, Qt::Key_Escape, {}, QStringLiteral("\x1b"), 9);
    QVERIFY(!game.controller->FadeTimer().isActive());
    QCOMPARE(game.Text("lblHod"), QStringLiteral("Нажмите Esc ещё раз, чтобы выйти"));
}

void GameMatchTest::muteShowsACrossedSpeaker() {
    GameFixture game;
    game.Create();
    game.window->resize(1138, 713);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    QLabel* band = game.Label("lbl");
    const QRect corner(band->width() - band->height() * 2, 0, band->height() * 2, band->height());
    auto red = [&] { return CountNearColour(band->grab().toImage(), corner, Qt::red); };
    QCOMPARE(red(), 0);

    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QVERIFY(game.controller->Muted());
    QVERIFY(red() > 20);
    // The title itself is drawn as before.
    const QRect middle(band->width() / 3, 0, band->width() / 3, band->height());
    const QColor title(0xA6, 0xCA, 0xF0);
    QVERIFY(CountNearColour(band->grab().toImage(), middle, title) > 50);

    Press(game, Qt::Key_M, {}, QStringLiteral("m"), 58);
    QCOMPARE(red(), 0);
}

void GameMatchTest::undoBeforeAnyGameChangesNothing() {
    GameFixture game;
    game.Create();
    game.ClickCell(1);
    game.ClickConfirm();
    const QString before = ScreenOf(game);
    const int sounds = game.mp.played.size();
    Press(game, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52);
    QCOMPARE(ScreenOf(game), before);
    QCOMPARE(game.mp.played.size(), sounds);
    QCOMPARE(game.controller->GameBoard().MarkAt(1), Mark::Nought);
}

void GameMatchTest::missingClickCueIsToldFirst() {
    GameFixture game;
    QVERIFY(QFile::remove(game.InWork("click.wav")));
    QVERIFY(QFile::remove(game.InWork("default.qz")));
    game.mp.failingName = "click.wav";
    game.CreateUnpainted(game.executableDir.path());
    QCOMPARE(game.errors.texts, (QStringList{kClickError, QStringLiteral("File not found.")}));

    // Muting before the first paint's open does not hide it, nor is it told twice.
    game.controller->Run({trimarka::KeyAction::Mute});
    game.controller->OpenClickCueOnce();
    QCOMPARE(game.errors.texts.size(), 2);
}

void GameMatchTest::titleBandStaysAtTheTop_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x1024") << QSize(1280, 1024);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void GameMatchTest::titleBandStaysAtTheTop() {
    QFETCH(QSize, size);
    GameFixture game;
    game.Create();
    game.window->SetFitToWindow(true);
    game.window->resize(size);
    game.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    const qreal s = std::min(size.width() / 1010.0, size.height() / 740.0);
    QCOMPARE(game.Label("lbl")->geometry(), QRect(0, 0, size.width(), qRound(49 * s)));
    QCOMPARE(game.Label("lblHod")->y(), qRound(48 * s));
    // What lies below is centred.
    const int panelTop = game.Find<QWidget>("Panel1")->y();
    const int contentHeight = qRound(740 * s);
    QCOMPARE(panelTop, (size.height() - contentHeight) / 2 + qRound(224 * s));
    const QImage drawn = game.window->grab().toImage();
    QCOMPARE(drawn.pixelColor(size.width() / 2, 0), QColor(Qt::black));
}

QTEST_MAIN(GameMatchTest)
#include "tst_gamematch.moc"
