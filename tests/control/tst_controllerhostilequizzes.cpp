// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controllerfixture.h"
#include "hostilequizzes.h"

#include <QTest>

using trimarka::test::HostileKind;

// A question file that no editor wrote, opened in the middle of a game: a
// refused file changes nothing, an accepted one plays without harm.
class ControllerHostileQuizzesTest : public QObject {
    Q_OBJECT

private slots:
    // The shared rows supply the columns bytes, kind and error that the test fetches. An empty
    // error means that the file must be accepted.
    void openedMidGame_data() { trimarka::test::AddHostileQuizRows(); }
    void openedMidGame();
};

void ControllerHostileQuizzesTest::openedMidGame() {
    QFETCH(QByteArray, bytes);
    QFETCH(HostileKind, kind);
    QFETCH(QString, error);

    ControllerFixture game;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    // Both are copied before the file is opened: the bank must survive a refused file, the
    // questions of the running game any file.
    const trimarka::QuestionRecords bank = QuestionBankOf(*game.controller);
    const auto questions = GameQuestionsOf(*game.controller);
    const QString path = trimarka::test::PlaceHostileQuiz(game.work.path(), bytes, kind);

    game.paths.answers = {path};
    game.Run(trimarka::KeyAction::OpenQuestionFile);

    // Only a plain file has bytes to compare. They must be the same after the attempt to open it.
    if (kind == HostileKind::File) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
    QCOMPARE(GameQuestionsOf(*game.controller), questions);
    QCOMPARE(game.controller->MatchEngine().CurrentBoard().MarkAt(1), trimarka::Mark::Cross);
    for (int cell = 2; cell <= 9; ++cell)
        QVERIFY(game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));

    if (!error.isEmpty()) {
        QCOMPARE(game.errors.texts, QStringList{error});
        QCOMPARE(QuestionBankOf(*game.controller), bank);
        return;
    }
    QVERIFY2(game.errors.texts.isEmpty(), qPrintable(game.errors.texts.join('\n')));
    // 63 records of 288 bytes make 18144. Whatever follows them in a longer file is not part of
    // the quiz.
    QCOMPARE(trimarka::test::QuizBytes(QuestionBankOf(*game.controller)), bytes.left(18144));

    // The new file's second game plays through, its texts shown as they are.
    game.ClickGame(2);
    for (int cell = 1; cell <= 9; ++cell) {
        // Alternates the sides and goes through the variants 2, 3, 1 and so on. Right or wrong,
        // the answer must fill the cell, whatever the file names as the right variant.
        game.Answer(cell % 2 == 0, cell, 1 + cell % 3);
        for (const QString label : {"lblQuestion", "lblcrossA", "lblZeroC"})
            QVERIFY(game.Text(label).size() <= 70);
        QVERIFY(!game.controller->MatchEngine().CurrentBoard().CellIsFree(cell));
    }
    // Index 8 is cell 9, the last one answered, whose question is still on the label.
    const trimarka::TQuestionRecord last = GameQuestionsOf(*game.controller)[8];
    QCOMPARE(game.Text("lblQuestion"), TakeText(last, trimarka::QuestionField::Question));
    QVERIFY(game.errors.texts.isEmpty());
}

QTEST_MAIN(ControllerHostileQuizzesTest)
#include "tst_controllerhostilequizzes.moc"
