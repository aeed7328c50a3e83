// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game does once the audience window's first paint is on the screen,
// all started by the presentation: the click cue opened, the saved match's
// question asked, the quiz's rest read and its pictures decoded ahead.
#include "gamefixture.h"
#include "presentation.h"
#include "richfixture.h"
#include "swapmemory.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kClickError = QStringLiteral("Cannot open click.wav.");

// The presentation around a fixture's window, as the game puts it on the one
// offscreen screen without a console.
class Shown {
public:
    explicit Shown(GameFixture& game)
        : m_swaps(m_folder.filePath(QStringLiteral("qz.conf"))),
          m_presentation(trimarka::Presentation::Parts{*game.window, *game.controller, m_swaps},
                         game.options) {
        m_presentation.Show();
    }

private:
    QTemporaryDir m_folder;
    trimarka::SwapMemory m_swaps;
    trimarka::Presentation m_presentation;
};

} // namespace

class PresentationTest : public QObject {
    Q_OBJECT

private slots:
    void clickCueOpensOnceAfterTheFirstPaint_data();
    void clickCueOpensOnceAfterTheFirstPaint();
    void savedMatchAndPicturesWaitForTheFirstPaint();
};

void PresentationTest::clickCueOpensOnceAfterTheFirstPaint_data() {
    QTest::addColumn<QString>("failingName");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("click.wav opens") << QString() << QStringList();
    QTest::newRow("click.wav fails") << "click.wav" << QStringList{kClickError};
}

// The window appears before the click cue is opened; right after its first
// paint the cue opens, or its failure is told, once however often it paints.
void PresentationTest::clickCueOpensOnceAfterTheFirstPaint() {
    QFETCH(QString, failingName);
    QFETCH(QStringList, errors);
    GameFixture game;
    game.options.console = trimarka::ConsoleWish::Never;
    game.mp.failingName = failingName;
    game.CreateUnpainted(game.executableDir.path());
    QCOMPARE(game.mp.opened, QStringList());
    QCOMPARE(QuestionBankOf(*game.controller), TaggedQuiz("default"));

    const Shown shown(game);
    QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
    QTRY_COMPARE(game.mp.opened, QStringList{"click.wav"});
    QCOMPARE(game.errors.texts, errors);

    game.window->repaint();
    game.window->resize(game.window->size() + QSize(10, 10));
    QTest::qWait(50);
    QCOMPARE(game.mp.opened.size(), 1);
    QCOMPARE(game.errors.texts, errors);
}

// A saved match is asked about, and the game's pictures decoded, only once the
// window has been painted; the broken picture of game 1 is then told unopened.
void PresentationTest::savedMatchAndPicturesWaitForTheFirstPaint() {
    WithQuiz<GameFixture> game;
    game.options.console = trimarka::ConsoleWish::Never;
    game.Create();
    game.ClickGame(1);
    game.Answer(true, 1, RightVariantOf(1));
    game.mp.opened.clear();

    game.savedMatches.answers = {true};
    game.CreateUnpainted(game.executableDir.path());
    QCoreApplication::processEvents();
    QVERIFY(game.savedMatches.questions.isEmpty());
    QVERIFY(game.controller->Quiz().Notice().isEmpty());

    const Shown shown(game);
    QTRY_COMPARE(game.savedMatches.questions.size(), 1);
    QCOMPARE(game.controller->MatchEngine().CurrentGame(), 1);
    QTRY_VERIFY(game.controller->Quiz().Notice().contains(QStringLiteral("клетка И")));
    QCOMPARE(game.mp.opened.size(), 1);
    QVERIFY(game.errors.texts.isEmpty());
}

QTEST_MAIN(PresentationTest)
#include "tst_presentation.moc"
