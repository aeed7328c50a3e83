// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editortestkit.h"
#include "frmmain.h"
#include "hostilequizzes.h"
#include "wrappingedit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using trimarka::EditorServices;
using trimarka::TfrmMain;
using trimarka::test::HostileKind;

// A question file that no editor wrote, opened over typed work: a refused file
// changes nothing, an accepted one is shown, counted and saved back unchanged.
class HostileQuizzesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row carries the file's bytes, the way it is placed on disk and the expected error text;
    // an empty error marks a file that must be accepted.
    void openedOverTypedWork_data() { trimarka::test::AddHostileQuizRows(); }
    void openedOverTypedWork();
};

void HostileQuizzesTest::openedOverTypedWork() {
    QFETCH(QByteArray, bytes);
    QFETCH(HostileKind, kind);
    QFETCH(QString, error);

    // Locals are destroyed in reverse order, so the folder and the fakes declared before the
    // window outlive it.
    QTemporaryDir dir;
    trimarka::test::RecordingErrors errors;
    trimarka::test::ScriptedPaths paths;
    trimarka::test::RecordingUrls urls;
    trimarka::test::ScriptedBank bank;
    trimarka::test::ScriptedRich rich;
    trimarka::test::RecordingSoundPlayer sound;
    TfrmMain window(
        EditorServices{errors, paths, urls, dir.filePath("KvizorEditor"), bank, rich, sound});
    auto* question = window.findChild<trimarka::WrappingEdit*>("EditQuestion");
    question->setText("stored");
    // The step stores "stored" into slot 1 and moves to slot 2. The text set next stays in the
    // edit alone, since no further step stores it.
    window.sbtnRightClick();
    question->setText("typed, not stored");
    const QString caption = window.windowTitle();

    const QString path = trimarka::test::PlaceHostileQuiz(dir.path(), bytes, kind);
    paths.answers = {path};
    window.mnuOpenClick();

    // A refused open must not even store the pending view: slot 2 stays empty while the edit still
    // shows the typed text.
    if (!error.isEmpty()) {
        QCOMPARE(errors.texts, QStringList{error});
        QCOMPARE(window.Store().Slot(1).question, QString("stored"));
        QCOMPARE(window.Store().Slot(2).question, QString());
        QCOMPARE(question->text(), QString("typed, not stored"));
        QCOMPARE(window.windowTitle(), caption);
        return;
    }
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join('\n')));
    QCOMPARE(window.windowTitle(), "hostile.qz - " + TfrmMain::EditorTitle());
    // A text field holds a length byte and up to 70 characters, so a length byte such as 255 must
    // not yield a longer question.
    for (int slot = 1; slot <= trimarka::kRecordCount; ++slot)
        QVERIFY(window.Store().Slot(slot).question.size() <= 70);

    // Saved again untouched, the records come back as they were read.
    const QString again = dir.filePath("again.qz");
    paths.answers = {again};
    window.mnuSaveClick();
    QVERIFY(errors.texts.isEmpty());
    const trimarka::QuestionRecords original = trimarka::ReadQuestionFile(path);
    const trimarka::QuestionRecords saved = trimarka::ReadQuestionFile(again);
    // Records count from 0 here, slots from 1 above. Comparing the extracted texts and numbers,
    // not raw bytes, leaves bytes outside them out of the check.
    for (int k = 0; k < trimarka::kRecordCount; ++k) {
        for (int field = 0; field < 4; ++field) {
            const auto which = static_cast<trimarka::QuestionField>(field);
            QCOMPARE(TakeText(saved[k], which), TakeText(original[k], which));
        }
        QCOMPARE(TakeRightVariant(saved[k]), TakeRightVariant(original[k]));
    }
}

QTEST_MAIN(HostileQuizzesTest)
#include "tst_hostilequizzes.moc"
