// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random runs of the controller's commands (every key, every console
// action, clicks on either side's variants, failing cues, STOP, other question
// files opened and the saved match continued or set aside) checked after every
// step: the saved match, read back into a fresh controller, gives the match in
// play, every saved field and the undo history.
//
// TRIMARKA_RANDOM_SEED repeats a run; TRIMARKA_RANDOM_SECONDS (3 unless set)
// is how long it goes on. A failure names its seed and step.
#include "controllerfixture.h"
#include "matchfiles.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

using trimarka::KeyAction;
using trimarka::KeyCommand;

namespace {

// The match as a save holds it, without what names the file and the time.
trimarka::SavedMatch MatchOf(const trimarka::GameController& controller) {
    return controller.MatchEngine().Saved();
}

trimarka::SavedMatch WithoutFile(trimarka::SavedMatch saved) {
    saved.quizHash.clear();
    saved.quizPath.clear();
    saved.savedAt.clear();
    return saved;
}

bool WorthAFile(const trimarka::SavedMatch& match) {
    for (bool used : match.usedGames)
        if (used)
            return true;
    return !match.crossesName.empty() || !match.noughtsName.empty();
}

} // namespace

class ControllerRandomTest : public QObject {
    Q_OBJECT

private slots:
    void savedMatchFollowsEveryStep();
};

void ControllerRandomTest::savedMatchFollowsEveryStep() {
    const quint32 seed = qEnvironmentVariableIsSet("TRIMARKA_RANDOM_SEED")
                             ? qEnvironmentVariable("TRIMARKA_RANDOM_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    const qint64 seconds = qEnvironmentVariableIsSet("TRIMARKA_RANDOM_SECONDS")
                               ? qEnvironmentVariable("TRIMARKA_RANDOM_SECONDS").toLongLong()
                               : 3;
    QRandomGenerator random(seed);
    auto chance = [&random](int percent) { return random.bounded(100) < percent; };

    ControllerFixture game;
    const QString other = game.InWork(QStringLiteral("other.qz"));
    ControllerFixture::WriteQuiz(other, QStringLiteral("other"));
    const QString broken = game.InWork(QStringLiteral("broken.qz"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a question file");
    }
    const QStringList files = {game.InWork(QStringLiteral("default.qz")), other, broken};
    const QStringList cues = {QString(), QStringLiteral("click.wav"), QStringLiteral("good.wav"),
                              QStringLiteral("bad.wav"), QStringLiteral("tada.wav")};
    QList<KeyCommand> commands = trimarka::AllKeyCommands();
    for (int variant = 1; variant <= 3; ++variant)
        commands << KeyCommand{KeyAction::CrossesVariant, variant}
                 << KeyCommand{KeyAction::NoughtsVariant, variant};
    commands << KeyCommand{KeyAction::StopButton};
    game.Create();

    QElapsedTimer clock;
    clock.start();
    qint64 step = 0;
    QString last;
    while (clock.elapsed() < seconds * 1000) {
        ++step;
        game.mp.failingName = chance(15) ? cues[random.bounded(cues.size())] : QString();
        const int kind = random.bounded(100);
        if (kind < 3) {
            const std::string names[] = {"", "7 «А»", "Совы"};
            game.controller->Run(
                trimarka::TeamNamesCommand{names[random.bounded(3)], names[random.bounded(3)]});
            last = QStringLiteral("team names");
        } else if (kind < 6) {
            const std::optional<trimarka::GameResult> results[] = {
                std::nullopt, trimarka::GameResult::CrossesWon, trimarka::GameResult::NoughtsWon,
                trimarka::GameResult::Draw, trimarka::GameResult::Unfinished};
            const int number = 1 + random.bounded(trimarka::kGameCount);
            game.controller->Run(trimarka::CorrectionCommand{number, results[random.bounded(5)]});
            last = QStringLiteral("correction of game %1").arg(number);
        } else {
            const KeyCommand command = commands[random.bounded(commands.size())];
            if (command.action == KeyAction::OpenQuestionFile) {
                game.paths.answers = {
                    chance(20) ? std::nullopt
                               : std::optional<QString>(files[random.bounded(files.size())])};
                game.savedMatches.answers = {chance(50)};
            }
            game.controller->Run(command);
            last = trimarka::KeysOf(command) +
                   QStringLiteral(" (%1 %2)").arg(int(command.action)).arg(command.number);
        }
        // The queued save.
        QCoreApplication::processEvents();

        const QString where = QStringLiteral("seed %1, step %2 (%3), cue failing: %4")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(last, game.mp.failingName);
        const trimarka::SavedMatch live = MatchOf(*game.controller);
        const trimarka::MatchStore store(game.StateFolder());
        const QString hash = game.controller->Quiz().Hash();
        const std::optional<trimarka::SavedMatch> saved = store.Read(hash);
        if (!saved) {
            QVERIFY2(!WorthAFile(live), qPrintable(where + QStringLiteral(": nothing saved")));
            continue;
        }
        QVERIFY2(WithoutFile(*saved) == live,
                 qPrintable(where + QStringLiteral(": the save differs from the match")));

        // A fresh controller on the same question file continues it.
        FakeMediaDevice mp;
        trimarka::test::RecordingErrors errors;
        ScriptedSavedMatches asker;
        trimarka::GameOptions options;
        options.questionFile = game.controller->Quiz().Path();
        options.savedMatch = trimarka::SavedMatchChoice::Continue;
        trimarka::Match probe;
        probe.Restore(*saved);
        if (!probe.HasAnswers() || probe.Finished())
            continue;
        // It would write its own save on leaving: it is dropped before that
        // can differ from the one in play.
        auto fresh = std::make_unique<trimarka::GameController>(trimarka::GameEnvironment{
            mp, errors, game.executableDir.path(),
            [](const QString&) { return std::optional<QString>(); }, asker, options});
        QVERIFY2(errors.texts.isEmpty(), qPrintable(where + errors.texts.join('|')));
        QVERIFY2(MatchOf(*fresh) == live,
                 qPrintable(where + QStringLiteral(": the continued match differs")));
        fresh.reset();
    }
    qInfo("%lld steps with seed %u", step, seed);
}

QTEST_MAIN(ControllerRandomTest)
#include "tst_controllerrandom.moc"
