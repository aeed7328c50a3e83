// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fakemediadevice.h"
#include "fakereader.h"
#include "gamecontroller.h"
#include "matchfiles.h"
#include "questionfile.h"
#include "recordingerrors.h"
#include "scriptedpaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>

// Answers the question about a saved match from a script: each question takes
// the next answer (true: continue); none left, it starts anew.
class ScriptedSavedMatches : public trimarka::SavedMatchAsker {
public:
    bool ContinueMatch(const QString& question) override {
        questions << question;
        return trimarka::test::TakeNext(answers);
    }
    QList<bool> answers;
    QStringList questions;
};

// A quiz whose every text names its file and record: question "<tag> k",
// variants "<tag> k.1" to "<tag> k.3", the right variant 1 + k mod 3.
inline trimarka::QuestionRecords TaggedQuiz(const QString& tag) {
    trimarka::QuestionRecords records{};
    for (int k = 1; k <= trimarka::kRecordCount; ++k) {
        trimarka::TQuestionRecord& record = records[k - 1];
        const QString base = QStringLiteral("%1 %2").arg(tag).arg(k);
        trimarka::StoreText(record, trimarka::QuestionField::Question, base);
        trimarka::StoreText(record, trimarka::QuestionField::Variant1, base + QStringLiteral(".1"));
        trimarka::StoreText(record, trimarka::QuestionField::Variant2, base + QStringLiteral(".2"));
        trimarka::StoreText(record, trimarka::QuestionField::Variant3, base + QStringLiteral(".3"));
        trimarka::StoreRightVariant(record, 1 + k % 3);
    }
    return records;
}

inline int RightVariantOf(int record) {
    return 1 + record % 3;
}
inline int WrongVariantOf(int record) {
    return 1 + (record + 1) % 3;
}

// Game 1 won by the crosses, then game 2 half played: a nought in cell 5 and
// a wrong answer of the crosses in cell 9. Played with the steps of the
// fixture given: the controller's commands, or a window fixture's clicks.
template <class Fixture> void PlayLineAndAHalf(const Fixture& game) {
    game.ClickGame(1);
    for (int cell : {1, 2, 3})
        game.Answer(true, cell, RightVariantOf(cell));
    game.ClickGame(2);
    game.Answer(false, 5, RightVariantOf(9 + 5));
    game.Answer(true, 9, WrongVariantOf(9 + 9));
}

// The questions the match plays, as the question file holds them.
inline trimarka::QuestionRecords QuestionBankOf(const trimarka::GameController& controller) {
    return trimarka::QuestionRecordsOf(controller.MatchEngine().Questions());
}

using GameQuestionRecords = std::array<trimarka::TQuestionRecord, trimarka::kCellCount>;

// The game in play's nine questions as their records.
inline GameQuestionRecords GameQuestionsOf(const trimarka::GameController& controller) {
    GameQuestionRecords records{};
    for (int cell = 1; cell <= trimarka::kCellCount; ++cell)
        records[cell - 1].bytes = controller.MatchEngine().QuestionOfCell(cell).record;
    return records;
}

// The fade-out's timer: the controller's child "TimerStop".
inline QTimer& FadeTimerOf(const trimarka::GameController& controller) {
    auto* timer = controller.findChild<QTimer*>(QStringLiteral("TimerStop"));
    if (!timer)
        qFatal("no fade-out timer");
    return *timer;
}

// One tick of the fade-out's timer, without waiting for it.
inline void FadeTick(const trimarka::GameController& controller) {
    if (!QMetaObject::invokeMethod(&FadeTimerOf(controller), "timeout"))
        qFatal("the fade-out timer does not tick");
}

// Cell pictures told apart by their size.
inline const QSize kEmptySize(48, 48);
inline const QSize kCrossSize(100, 100);
inline const QSize kNoughtSize(90, 90);

inline void WriteBmp(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    image.setPixelColor(0, size.height() - 1, Qt::white);
    QVERIFY(image.save(path, "BMP"));
}

// A game controller in a fresh pair of folders: the executable's folder and
// the current folder, which holds "default.qz", "click.wav" (empty: the
// recorder plays nothing) and the three cell pictures unless a test removes
// them. The sound devices (the cues' and the question's sound's), the reader
// and the error box are recorders. The saved matches go to a state folder of
// its own ($XDG_STATE_HOME while it lives), the game's settings to a file
// there. The steps are named after the audience window's controls they stand
// for, and what they show is read from the controller's Screen under the
// controls' names.
class ControllerFixture {
public:
    ControllerFixture()
        : m_previousCurrent(QDir::currentPath()),
          m_previousState(qEnvironmentVariable("XDG_STATE_HOME")),
          m_stateWasSet(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        QDir::setCurrent(work.path());
        WriteQuiz(InWork(QStringLiteral("default.qz")), QStringLiteral("default"));
        WritePictures(work.path());
        QFile click(InWork(QStringLiteral("click.wav")));
        if (!click.open(QIODevice::WriteOnly))
            qFatal("cannot write click.wav");
    }
    virtual ~ControllerFixture() {
        controller.reset();
        QDir::setCurrent(m_previousCurrent);
        if (m_stateWasSet)
            qputenv("XDG_STATE_HOME", m_previousState.toUtf8());
        else
            qunsetenv("XDG_STATE_HOME");
    }
    ControllerFixture(const ControllerFixture&) = delete;
    ControllerFixture& operator=(const ControllerFixture&) = delete;

    static void WriteQuiz(const QString& path, const QString& tag) {
        trimarka::WriteQuestionFile(path, TaggedQuiz(tag));
    }
    static void WritePictures(const QString& folder) {
        WriteBmp(QDir(folder).filePath(QStringLiteral("empty.bmp")), kEmptySize, Qt::gray);
        WriteBmp(QDir(folder).filePath(QStringLiteral("cross.bmp")), kCrossSize, Qt::blue);
        WriteBmp(QDir(folder).filePath(QStringLiteral("zero.bmp")), kNoughtSize, Qt::red);
    }

    QString InWork(const QString& name) const { return work.filePath(name); }
    QString InExecutableDir(const QString& name) const { return executableDir.filePath(name); }
    // The folder the game keeps its saved matches in.
    QString StateFolder() const { return state.filePath(QStringLiteral("trimarka")); }
    // The file of the match saved for the question file in play.
    QString MatchFile() const {
        return trimarka::MatchStore(StateFolder()).FileOf(controller->Quiz().Hash());
    }

    // The controller, started with options as from its command line, as it
    // is once its window's first paint is on the screen: the click cue
    // opened, the saved match asked about.
    trimarka::GameController& Create() { return CreateIn(executableDir.path()); }
    // The same with the executable in the folder programDir.
    trimarka::GameController& CreateIn(const QString& programDir) {
        CreateUnpainted(programDir);
        controller->OpenClickCueOnce();
        controller->AskSavedMatch();
        return *controller;
    }
    // The controller as its constructor leaves it. A former one goes first,
    // so that its last save is written before the new one reads it.
    virtual trimarka::GameController& CreateUnpainted(const QString& programDir) {
        controller.reset();
        controller = std::make_unique<trimarka::GameController>(Environment(&reader, programDir));
        return *controller;
    }
    // What the controllers are made with, with a reader of the test's (none:
    // nothing is read).
    trimarka::GameEnvironment Environment(trimarka::Reader* withReader,
                                          const QString& programDir = QString()) {
        return {mp,
                errors,
                programDir.isEmpty() ? executableDir.path() : programDir,
                [this](const QString& folder) { return paths.AskOpenPath(folder); },
                savedMatches,
                options,
                QString(),
                timerClock,
                questionOutput,
                withReader,
                settingsFile};
    }

    void Run(trimarka::KeyAction action, int number = 0) const {
        controller->Run({action, number});
    }
    void ClickGame(int game) const { Run(trimarka::KeyAction::StartGame, game); }
    void ClickCrosses() const { Run(trimarka::KeyAction::CrossesAnswer); }
    void ClickNoughts() const { Run(trimarka::KeyAction::NoughtsAnswer); }
    void ClickCell(int cell) const { Run(trimarka::KeyAction::OpenCell, cell); }
    void ClickVariant(bool crossesSide, int variant) const {
        Run(crossesSide ? trimarka::KeyAction::CrossesVariant : trimarka::KeyAction::NoughtsVariant,
            variant);
    }
    void ClickConfirm() const { Run(trimarka::KeyAction::Confirm); }
    // One whole move of the current game.
    void Answer(bool crosses, int cell, int variant) const {
        crosses ? ClickCrosses() : ClickNoughts();
        ClickCell(cell);
        ClickVariant(crosses, variant);
        ClickConfirm();
    }
    // The question file in play opened again with the folder button: the
    // match goes on, and the cell pictures are read anew.
    void OpenTheQuizAgain() {
        paths.answers = {controller->Quiz().Path()};
        Run(trimarka::KeyAction::OpenQuestionFile);
    }

    // What the control of the audience window named so shows: "lbl",
    // "lblHod", "lblQuestion", "lblcrossA" to "lblZeroC".
    QString Text(const QString& name) const {
        const trimarka::AudienceScreen& screen = controller->Screen();
        if (name == QLatin1String("lbl"))
            return screen.header;
        if (name == QLatin1String("lblHod"))
            return screen.status;
        if (name == QLatin1String("lblQuestion"))
            return screen.question;
        return Variant(name).text;
    }
    bool Bold(const QString& name) const { return Variant(name).bold; }
    QString CellCaption(int cell) const { return controller->Screen().cells[cell - 1].caption; }
    QImage CellPicture(int cell) const { return controller->Screen().cells[cell - 1].picture; }
    bool GameEnabled(int game) const { return controller->Screen().gameButtonEnabled[game - 1]; }

    QTemporaryDir executableDir;
    QTemporaryDir work;
    QTemporaryDir state;
    FakeMediaDevice mp;
    // The question's sound's own device: the recorder questionSound unless a
    // test sets another before creating the controller.
    FakeMediaDevice questionSound;
    trimarka::MediaDevice* questionOutput = &questionSound;
    trimarka::test::RecordingErrors errors;
    // The question-file dialog: each press of the open button takes the next
    // answer; none left, it is cancelled.
    trimarka::test::ScriptedPaths paths;
    ScriptedSavedMatches savedMatches;
    trimarka::GameOptions options;
    // The answer timer's clock; the steady clock when empty.
    trimarka::AnswerTimer::Clock timerClock;
    trimarka::test::FakeReader reader;
    QString settingsFile = state.filePath(QStringLiteral("qz.conf"));
    std::unique_ptr<trimarka::GameController> controller;

private:
    const trimarka::AudienceVariant& Variant(const QString& name) const {
        const bool crosses = name.startsWith(QLatin1String("lblcross"));
        if (!crosses && !name.startsWith(QLatin1String("lblZero")))
            qFatal("no control %s", qPrintable(name));
        const int index = name.back().unicode() - u'A';
        return controller->Screen().Side(crosses)[index];
    }

    QString m_previousCurrent;
    QString m_previousState;
    bool m_stateWasSet;
};
