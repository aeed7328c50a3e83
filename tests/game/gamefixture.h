// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fakemediadevice.h"
#include "questionfile.h"
#include "recordingerrors.h"
#include "scriptedpaths.h"
#include "gamecontroller.h"
#include "speedbutton.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Answers the question about a saved match from a script: each question takes
// the next answer (true: continue); none left, it starts anew.
class ScriptedSavedMatches : public trimarka::SavedMatchAsker {
public:
    bool ContinueMatch(const QString& question) override {
        questions << question;
        return answers.isEmpty() ? false : answers.takeFirst();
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

// A game window in a fresh pair of folders: the executable's folder and the
// current folder, which holds "default.qz", "click.wav" (empty: the recorder
// plays nothing) and the three cell pictures unless a test removes them. The
// sound device and the error box are recorders. The saved matches go to a
// state folder of its own ($XDG_STATE_HOME while it lives).
class GameFixture {
public:
    GameFixture()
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
    ~GameFixture() {
        window.reset();
        controller.reset();
        QDir::setCurrent(m_previousCurrent);
        if (m_stateWasSet)
            qputenv("XDG_STATE_HOME", m_previousState.toUtf8());
        else
            qunsetenv("XDG_STATE_HOME");
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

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

    // The controller and its window, started with options as from its
    // command line, as they are once the window's first paint is on the
    // screen: the click cue opened, the saved match asked about.
    trimarka::TfrmMAin& Create() { return CreateIn(executableDir.path()); }
    // The same with the executable in the folder programDir.
    trimarka::TfrmMAin& CreateIn(const QString& programDir) {
        CreateUnpainted(programDir);
        controller->OpenClickCueOnce();
        controller->AskSavedMatch();
        return *window;
    }
    // The two as their constructors leave them. A former pair goes first, so
    // that its last save is written before the new one reads it.
    trimarka::TfrmMAin& CreateUnpainted(const QString& programDir) {
        window.reset();
        controller.reset();
        controller = std::make_unique<trimarka::GameController>(trimarka::GameEnvironment{
            mp, errors, programDir,
            [this](const QString& folder) { return paths.AskOpenPath(folder); }, savedMatches,
            options});
        window = std::make_unique<trimarka::TfrmMAin>(*controller, errors, options);
        return *window;
    }

    template <class Control> Control* Find(const QString& name) const {
        Control* control = window->findChild<Control*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
    QString Text(const QString& name) const { return Label(name)->text(); }
    bool Bold(const QString& name) const { return Label(name)->font().bold(); }
    trimarka::SpeedButton* Cell(int cell) const {
        return Find<trimarka::SpeedButton>(QStringLiteral("SpeedButton%1").arg(cell + 2));
    }
    QPushButton* GameButton(int game) const {
        return Find<QPushButton>(QStringLiteral("Button%1").arg(game + 1));
    }

    void ClickGame(int game) const { QTest::mouseClick(GameButton(game), Qt::LeftButton); }
    void ClickCrosses() const { Click(QStringLiteral("SpeedButton1")); }
    void ClickNoughts() const { Click(QStringLiteral("SpeedButton2")); }
    void ClickCell(int cell) const { QTest::mouseClick(Cell(cell), Qt::LeftButton); }
    void ClickVariant(bool crossesSide, int variant) const {
        const QString name =
            QStringLiteral("lbl%1%2")
                .arg(crossesSide ? QStringLiteral("cross") : QStringLiteral("Zero"))
                .arg(QChar(u'A' + variant - 1));
        QTest::mouseClick(Label(name), Qt::LeftButton);
    }
    void ClickConfirm() const { Click(QStringLiteral("Button9")); }
    void Click(const QString& name) const {
        QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
    }

    // One whole move of the current game.
    void Answer(bool crosses, int cell, int variant) const {
        crosses ? ClickCrosses() : ClickNoughts();
        ClickCell(cell);
        ClickVariant(crosses, variant);
        ClickConfirm();
    }

    QTemporaryDir executableDir;
    QTemporaryDir work;
    QTemporaryDir state;
    FakeMediaDevice mp;
    trimarka::test::RecordingErrors errors;
    // The question-file dialog: each press of the open button takes the next
    // answer; none left, it is cancelled.
    trimarka::test::ScriptedPaths paths;
    ScriptedSavedMatches savedMatches;
    trimarka::GameOptions options;
    std::unique_ptr<trimarka::GameController> controller;
    std::unique_ptr<trimarka::TfrmMAin> window;

private:
    QString m_previousCurrent;
    QString m_previousState;
    bool m_stateWasSet;
};

// A key pressed and released where the keyboard focus is, as the platform
// reports it.
inline void Press(const GameFixture& game, int key, Qt::KeyboardModifiers modifiers = {},
                  const QString& text = QString(), quint32 scanCode = 0) {
    QWidget* target = game.window->focusWidget() ? game.window->focusWidget() : game.window.get();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &release);
}
