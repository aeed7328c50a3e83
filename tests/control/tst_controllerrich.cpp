// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "richfixture.h"

#include <QTest>

using trimarka::KeyAction;
using trimarka::KeyCommand;

// A quiz's whole texts, pictures and titles as the controller shows them.
class ControllerRichTest : public QObject {
    Q_OBJECT

private slots:
    void showsWhatTheQuizCarries_data();
    void showsWhatTheQuizCarries();
    void boardComesBackBeforeAFailingAnswerCue();
    void staleExtensionPlaysTheRecordsWithANotice();
    void picturesAreDecodedAheadOnlyWhenAsked();
};

// Each row gives the steps for a fresh game and what the screen holds after the last of them. The
// picture's size and whether it is shown are separate columns, since a picture can stay loaded
// while the board is in view.
void ControllerRichTest::showsWhatTheQuizCarries_data() {
    QTest::addColumn<QList<KeyCommand>>("steps");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("variantA");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<QString>("header");

    const KeyCommand game1{KeyAction::StartGame, 1};
    const KeyCommand crosses{KeyAction::CrossesAnswer};
    const KeyCommand picture{KeyAction::Picture};
    const KeyCommand cell5{KeyAction::OpenCell, 5};
    const KeyCommand confirm{KeyAction::Confirm};
    const QString titled = QStringLiteral("Тримарка: первый гейм — География");
    // Slots count from 0 and the tagged texts from 1, hence the + 1: game 1's cell 5 is slot 4 and
    // reads "default 5", with "default 5.1" as its variant A.
    const QString q5 = QStringLiteral("default %1").arg(SlotOf(1, 5) + 1);
    // A null picture reports 0 x 0, while a default QSize is -1 x -1 and would not compare equal.
    const QSize none(0, 0);

    QTest::newRow("whole texts") << QList<KeyCommand>{game1, crosses, {KeyAction::OpenCell, 1}}
                                 << kLongQuestion << kLongVariant << none << false << titled;
    QTest::newRow("a picture question shows its picture")
        << QList<KeyCommand>{game1, crosses, cell5} << q5 << q5 + ".1" << kPictureSize << true
        << titled;
    // The picture key only switches the view: the size stays kPictureSize and pictureShown alone
    // turns false, so the next press can show the picture without opening the cell again.
    QTest::newRow("К shows the board") << QList<KeyCommand>{game1, crosses, cell5, picture} << q5
                                       << q5 + ".1" << kPictureSize << false << titled;
    QTest::newRow("К again the picture")
        << QList<KeyCommand>{game1, crosses, cell5, picture, picture} << q5 << q5 + ".1"
        << kPictureSize << true << titled;
    // Confirming hides the picture but keeps it loaded, along with the question and its variants;
    // they go when the next team is called.
    QTest::newRow("confirm brings the board back")
        << QList<KeyCommand>{game1, crosses, cell5, {KeyAction::ChooseVariant, 1}, confirm} << q5
        << q5 + ".1" << kPictureSize << false << titled;
    QTest::newRow("undo opens it again")
        << QList<KeyCommand>{game1, crosses, cell5, confirm, {KeyAction::Undo}} << q5 << q5 + ".1"
        << kPictureSize << true << titled;
    QTest::newRow("the next team closes it")
        << QList<KeyCommand>{game1, crosses, cell5, confirm, {KeyAction::NoughtsAnswer}}
        << QString() << QString() << none << false << titled;
    QTest::newRow("К without a picture does nothing")
        << QList<KeyCommand>{game1, crosses, {KeyAction::OpenCell, 2}, picture}
        << QStringLiteral("default %1").arg(SlotOf(1, 2) + 1)
        << QStringLiteral("default %1.1").arg(SlotOf(1, 2) + 1) << none << false << titled;
    // The picture of cell 9 is broken: its texts are shown as usual and the picture stays null.
    // The line it leaves in the notice is checked in the test's body.
    QTest::newRow("a picture that cannot be decoded leaves the board")
        << QList<KeyCommand>{game1, crosses, {KeyAction::OpenCell, 9}}
        << QStringLiteral("default %1").arg(SlotOf(1, 9) + 1)
        << QStringLiteral("default %1.1").arg(SlotOf(1, 9) + 1) << none << false << titled;
    QTest::newRow("a game without a title")
        << QList<KeyCommand>{{KeyAction::StartGame, 2}} << QString() << QString() << none << false
        << QStringLiteral("Тримарка: второй гейм");
}

void ControllerRichTest::showsWhatTheQuizCarries() {
    QFETCH(QList<KeyCommand>, steps);
    QFETCH(QString, question);
    QFETCH(QString, variantA);
    QFETCH(QSize, picture);
    QFETCH(bool, pictureShown);
    QFETCH(QString, header);
    RichFixture game;
    game.Create();
    for (const KeyCommand& step : steps)
        game.controller->Run(step);
    const trimarka::AudienceScreen& screen = game.controller->Screen();
    QCOMPARE(screen.question, question);
    QCOMPARE(game.Text(QStringLiteral("lblcrossA")), variantA);
    QCOMPARE(screen.picture.size(), picture);
    QCOMPARE(screen.pictureShown, pictureShown);
    // Д is the letter of cell 5, the one cell in the rows whose picture decodes, so a single
    // letter serves them all.
    if (!screen.picture.isNull())
        QCOMPARE(screen.pictureLetter, QStringLiteral("Д"));
    QCOMPARE(screen.header, header);
    // The expected title follows from the header: game 1, "первый", is titled "География", and
    // game 2 must give an empty title rather than keep one.
    QCOMPARE(game.controller->Quiz().TitleInPlay(), screen.header.contains(QStringLiteral("первый"))
                                                        ? QStringLiteral("География")
                                                        : QString());
    // The console reads the same whole texts from the match.
    if (const int cell = game.controller->MatchEngine().ShownQuestion())
        QCOMPARE(
            QString::fromStdString(game.controller->MatchEngine().QuestionOfCell(cell).question),
            screen.question);
    // Compared both ways: the line about cell И, the ninth, must appear when a row opens cell 9
    // and must be absent when it does not.
    const bool brokenOpened = steps.contains(KeyCommand{KeyAction::OpenCell, 9});
    QCOMPARE(game.controller->Quiz().Notice().contains(QStringLiteral("клетка И")), brokenOpened);
    QVERIFY(game.errors.texts.isEmpty());
}

// The answer's cue fails: the board is back, no mark is made.
void ControllerRichTest::boardComesBackBeforeAFailingAnswerCue() {
    RichFixture game;
    game.Create();
    game.ClickGame(1);
    game.ClickCrosses();
    game.ClickCell(5);
    QVERIFY(game.controller->Screen().pictureShown);
    game.ClickVariant(true, 1);
    game.mp.failingName = QStringLiteral("good.wav");
    const QString bad = QStringLiteral("bad.wav");
    // Variant 1 may be right or wrong for this question, and the cue differs, so the failing file
    // is picked to match. The click cues before it still play.
    if (RightVariantOf(SlotOf(1, 5) + 1) != 1)
        game.mp.failingName = bad;
    game.ClickConfirm();
    QCOMPARE(game.errors.texts.size(), 1);
    QVERIFY(!game.controller->Screen().pictureShown);
    // The letter and the empty picture together show that the cell was not given to either team.
    QCOMPARE(game.CellCaption(5), QStringLiteral("Д"));
    QCOMPARE(game.CellPicture(5).size(), kEmptySize);
}

// Records changed by another program: the extension is ignored with one line.
void ControllerRichTest::staleExtensionPlaysTheRecordsWithANotice() {
    RichFixture game;
    const QString path = game.InWork(QStringLiteral("default.qz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // One byte changes in the first record of game 2, slot 9. The file keeps its length and the
    // records of game 1, opened below, are untouched, yet the extension is refused for game 1 too.
    bytes[trimarka::kQuestionRecordSize * SlotOf(2, 1) + 1] = 'X';
    // Reading left the position at the end of the file; without going back the write would append
    // a second copy.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    // Closing flushes the buffered write, so the controller created next reads the changed bytes.
    file.close();

    game.Create();
    // Read once a step needs it, or after the window's first paint.
    QVERIFY(game.controller->Quiz().Notice().isEmpty());
    game.ClickGame(1);
    QCOMPARE(game.controller->Quiz().Notice(),
             QStringLiteral("default.qz: дополнение после вопросов не прочитано (записи изменены "
                            "другой программой); вопросы взяты из классических записей"));
    // The title is carried by the extension, so without it the header ends after the game's name.
    QCOMPARE(game.Text(QStringLiteral("lbl")), QStringLiteral("Тримарка: первый гейм"));
    game.ClickCrosses();
    game.ClickCell(1);
    // The classic record holds only the shortened text, where the extension gave the whole
    // question.
    QCOMPARE(game.Text(QStringLiteral("lblQuestion")), trimarka::FitToRecord(kLongQuestion));
    game.ClickCell(5);
    QVERIFY(game.controller->Screen().picture.isNull());
    QVERIFY(game.errors.texts.isEmpty());
}

// Nothing is decoded before the window asks (after its first paint); then
// the game's pictures are, while idle: the broken one tells so unopened.
void ControllerRichTest::picturesAreDecodedAheadOnlyWhenAsked() {
    RichFixture game;
    game.Create();
    game.ClickGame(1);
    // Twenty turns of the event loop give any idle work a chance to run; decoding begun by the
    // start of the game would leave its line in the notice here.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    QVERIFY(game.controller->Quiz().Notice().isEmpty());
    game.controller->DecodePicturesAhead();
    // QTRY_VERIFY keeps the event loop running while it waits, which the idle decoding needs to
    // make progress.
    QTRY_VERIFY(game.controller->Quiz().Notice().contains(QStringLiteral("клетка И")));
    QVERIFY(game.controller->Quiz().Notice().contains(QStringLiteral("картинка не читается")));
    game.ClickCrosses();
    game.ClickCell(5);
    QCOMPARE(game.controller->Screen().picture.size(), kPictureSize);
}

QTEST_MAIN(ControllerRichTest)
#include "tst_controllerrich.moc"
