// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor with what a question file carries after its records: whole
// texts in the wrapping boxes, a picture per question, the games' titles, the
// classic save, and files whose extension is not read.

#include "colourpictures.h"
#include "cuefiles.h"
#include "desktop.h"
#include "editortestkit.h"
#include "frmmain.h"
#include "gametitles.h"
#include "picturedecoder.h"
#include "pixels.h"
#include "richquizfiles.h"
#include "wrappingedit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trimarka;

namespace {

// A fresh main window with recording stand-ins for its services.
struct RichEditor : test::EditorWindow {
    WrappingEdit* Box(const char* name) const { return Find<WrappingEdit>(name); }
    QWidget* Control(const char* name) const { return Find(name); }
    QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }
    void ChoosePicture(const QString& path) {
        rich.pictureAnswers = {path};
        window->mnuPictureClick();
    }
};

const QString kLongQuestion = QStringLiteral(
    "Какой газ растения поглощают из воздуха днём, а выделяют ночью, когда фотосинтез "
    "останавливается и остаётся только дыхание клеток листа?");

// A quiz with whole texts in slot 1, a picture in slots 1 and 11, a title for
// game 2 and a right variant in each of those slots.
RichQuiz SampleQuiz() {
    RichQuiz quiz;
    quiz.extras[0].texts = {kLongQuestion, QStringLiteral("Кислород O₂"),
                            QStringLiteral("Углекислый газ CO₂"), QStringLiteral("Азот N₂")};
    quiz.extras[0].picture = test::PngBytes(40, 30, qRgb(200, 30, 30));
    StoreRightVariant(quiz.records[0], 2);
    StoreText(quiz.records[10], QuestionField::Question, QStringLiteral("Какая река на карте?"));
    StoreRightVariant(quiz.records[10], 1);
    quiz.extras[10].picture = test::PngBytes(30, 40, qRgb(30, 30, 200));
    quiz.titles[1] = QStringLiteral("География");
    return quiz;
}

// SampleQuiz written as the file rich.qz in dir; its path.
QString SampleFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath("rich.qz");
    WriteRichQuizFile(path, SampleQuiz());
    return path;
}

// The quiz as a reader of its file sees it.
RichQuiz AsRead(const RichQuiz& quiz) {
    return ReadRichQuiz(RichQuizBytes(quiz), QStringLiteral("quiz.qz")).quiz;
}

} // namespace

class TestRichEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpEditorApplication(*qApp); }

    // A file without an extension, opened and saved untouched, or after the
    // teacher stepped through every slot, keeps every byte.
    void classicFileKeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("file");
        QByteArray typed(kFileSize, '\0');
        test::PutField(typed, 1, 0, "Столица Франции?");
        test::PutField(typed, 1, 71, "Париж");
        test::PutRightVariant(typed, 1, 1);
        test::PutField(typed, 63, 0, QByteArray(70, 'x'));
        test::PutRightVariant(typed, 63, 3);
        QByteArray leftovers = typed;
        // A shorter text saved over a longer one leaves its tail after it.
        test::PutField(leftovers, 2, 0, "Which is the longest river of Europe?");
        test::PutField(leftovers, 2, 0, "Who?");
        test::PutRightVariant(leftovers, 2, 7);
        QByteArray odd = typed;
        // Tabs, line breaks and a no-break space show as spaces and are kept.
        test::PutField(odd, 5, 0,
                       "a\tb\r\nc\xA0"
                       "d");
        test::PutField(odd, 5, 213, "\x85\x98");
        QTest::newRow("empty") << QByteArray(kFileSize, '\0');
        QTest::newRow("typed") << typed;
        QTest::newRow("leftovers and right variant 7") << leftovers;
        QTest::newRow("control characters") << odd;
    }
    void classicFileKeepsItsBytes() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("classic.qz"), file);
        RichEditor editor;
        editor.Open(path);
        QVERIFY(!editor.PanelShown());
        editor.Save(dir.filePath("untouched.qz"));
        QCOMPARE(test::ReadAll(dir.filePath("untouched.qz")), file);

        for (int k = 1; k < kRecordCount; ++k)
            editor.window->sbtnRightClick();
        editor.Save(dir.filePath("stepped.qz"));
        QCOMPARE(test::ReadAll(dir.filePath("stepped.qz")), file);
        QVERIFY(editor.errors.texts.isEmpty());
        QVERIFY(editor.rich.warnings.isEmpty());
    }

    // Open a rich file, edit it, save it: what a reader finds is the quiz
    // with the edits, whole texts, pictures and titles included.
    void richFileRoundTrip() {
        QTemporaryDir dir;
        const RichQuiz quiz = SampleQuiz();
        RichEditor editor;
        editor.Open(SampleFile(dir));
        QVERIFY(editor.errors.texts.isEmpty());
        QCOMPARE(editor.Box("EditQuestion")->text(), kLongQuestion);
        QCOMPARE(editor.Box("Editv2")->text(), QStringLiteral("Углекислый газ CO₂"));
        QVERIFY(editor.PanelShown());

        // Slot 2: a long question, an accented variant, the third one right.
        editor.window->sbtnRightClick();
        const QString typed = QStringLiteral("Кто написал «Отверженных», роман о Жане Вальжане, "
                                             "каторжнике, ставшем мэром городка?");
        editor.Box("EditQuestion")->setText(typed);
        editor.Box("Editv1")->setText(QStringLiteral("Émile Zola"));
        editor.Box("Editv3")->setText(QStringLiteral("Victor Hugo"));
        editor.window->findChild<QRadioButton*>("rb3")->setChecked(true);
        const QString saved = dir.filePath("edited.qz");
        editor.Save(saved);
        QVERIFY(editor.errors.texts.isEmpty());

        RichQuiz expected = quiz;
        expected.extras[1].texts = {
            typed, QStringLiteral("Émile Zola"), {}, QStringLiteral("Victor Hugo")};
        StoreRightVariant(expected.records[1], 3);
        const RichQuizRead read = ReadRichQuizFile(saved);
        QCOMPARE(read.state, ExtensionState::Read);
        QVERIFY(read.quiz == AsRead(expected));
        QCOMPARE(read.quiz.TextsOf(1).texts[0], typed);
        // The record holds the fitted form for classic readers.
        QCOMPARE(TakeText(read.quiz.records[1], QuestionField::Question), FitToRecord(typed));
        QCOMPARE(TakeText(read.quiz.records[1], QuestionField::Variant1),
                 QStringLiteral("?mile Zola"));

        // Opened again, the editor shows the same quiz and saves the same bytes.
        RichEditor again;
        again.Open(saved);
        again.Save(dir.filePath("again.qz"));
        QCOMPARE(test::ReadAll(dir.filePath("again.qz")), test::ReadAll(saved));
    }

    // A long text wraps: its box grows and moves what lies below it, the
    // window with it; a short text brings back the designed window.
    void boxesWrapAndGrow() {
        RichEditor editor;
        const QSize designed = editor.window->size();
        const QRect questionBox = editor.Box("EditQuestion")->geometry();
        editor.Box("EditQuestion")->setText(kLongQuestion + QStringLiteral(" ") + kLongQuestion);
        WrappingEdit* question = editor.Box("EditQuestion");
        QVERIFY2(question->height() >= 3 * 22, qPrintable(QString::number(question->height())));
        QCOMPARE(question->width(), questionBox.width());
        QCOMPARE(editor.Box("Editv1")->y(), question->geometry().bottom() + 1 + 7);
        QCOMPARE(editor.window->findChild<QRadioButton*>("rb1")->y(),
                 editor.Box("Editv1")->y() + 8);
        QCOMPARE(editor.Control("Button2")->y(), editor.Box("Editv1")->y());
        QVERIFY(editor.window->height() > designed.height());

        // The text is drawn on the lines below the first one too.
        const QImage drawn = editor.Drawn();
        const QRect area = editor.AreaOf("EditQuestion");
        const QRect lower(area.left() + 4, area.top() + 33, area.width() - 8, area.height() - 37);
        QVERIFY2(CountNearColour(drawn, lower, QColor(0, 0, 128)) > 300,
                 "navy text on the wrapped lines");
        // Nothing of the group box is cut: its frame still encloses the last row.
        QVERIFY(editor.Control("Gb")->geometry().bottom() >
                editor.Box("Editv3")->mapTo(editor.window->centralWidget(), QPoint(0, 0)).y() +
                    editor.Box("Editv3")->height());

        editor.Box("Editv2")->setText(QString(120, QLatin1Char('w')));
        QVERIFY(editor.Box("Editv2")->height() > 33);
        editor.Box("EditQuestion")->setText(QStringLiteral("Коротко?"));
        editor.Box("Editv2")->setText(QStringLiteral("Да"));
        QCOMPARE(editor.Box("EditQuestion")->geometry(), questionBox);
        QCOMPARE(editor.Box("Editv2")->geometry(), QRect(88, 104, 209, 33));
        QCOMPARE(editor.Control("Gb")->geometry(), QRect(8, 40, 593, 185));
        QCOMPARE(editor.window->size(), designed);
    }

    // Beside texts that a classic reader sees shortened the window says so;
    // texts past the extension's limits are named, as they cannot be saved.
    void shortenedNote_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("note"); // a part of it; empty: no panel
        QTest::newRow("fits") << QString(70, QLatin1Char('q')) << "Париж"
                              << "";
        QTest::newRow("71 characters") << QString(71, QLatin1Char('q')) << ""
                                       << "сокращёнными";
        QTest::newRow("another alphabet") << "Формула?"
                                          << "CO₂"
                                          << "сокращёнными";
        QTest::newRow("question over 300") << QString(301, QLatin1Char('q')) << ""
                                           << "Вопрос длиннее 300 знаков (301)";
        QTest::newRow("variant over 120")
            << "Вопрос?" << QString(121, QLatin1Char('v')) << "Вариант 2 длиннее 120 знаков";
    }
    void shortenedNote() {
        QFETCH(QString, question);
        QFETCH(QString, variant);
        QFETCH(QString, note);
        RichEditor editor;
        editor.Box("EditQuestion")->setText(question);
        editor.Box("Editv2")->setText(variant);
        QCOMPARE(editor.PanelShown(), !note.isEmpty());
        QVERIFY2(editor.LabelText("lblShortened").contains(note),
                 qPrintable(editor.LabelText("lblShortened")));
        if (note.isEmpty())
            return;
        const QImage drawn = editor.Drawn();
        QVERIFY2(CountNearColour(drawn, editor.AreaOf("lblShortened"), Qt::black) > 100,
                 "the note is drawn");
    }

    // «Картинка…»: a picture within the limits is kept byte for byte, a larger
    // one scaled down to 1920 pixels, a file that is no picture refused in the
    // error box; the preview shows it, «Убрать картинку» removes it.
    void picture_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("kept"); // invalid: refused
        QTest::addColumn<bool>("sameBytes");
        QTest::addColumn<QString>("said"); // in the panel or the error box
        QTest::newRow("kept") << test::PngBytes(64, 48, qRgb(30, 60, 200)) << QSize(64, 48) << true
                              << "64×48 точек";
        QTest::newRow("scaled down") << test::PngBytes(2400, 1200, qRgb(30, 60, 200))
                                     << QSize(1920, 960) << false << "уменьшена до 1920 точек";
        QTest::newRow("refused") << QByteArray("no picture at all") << QSize() << false
                                 << "Картинка не добавлена: картинка не читается.";
    }
    void picture() {
        QFETCH(QByteArray, file);
        QFETCH(QSize, kept);
        QFETCH(bool, sameBytes);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("picture.png"), file);
        RichEditor editor;
        editor.window->sbtnRightClick();
        editor.ChoosePicture(path);
        const QByteArray& picture = editor.window->Store().Slot(2).picture;
        if (!kept.isValid()) {
            QCOMPARE(editor.errors.texts, QStringList{said});
            QVERIFY(picture.isEmpty());
            QVERIFY(!editor.PanelShown());
            return;
        }
        QVERIFY(editor.errors.texts.isEmpty());
        QCOMPARE(PictureSize(picture), kept);
        QCOMPARE(picture == file, sameBytes);
        QVERIFY(editor.PanelShown());
        QVERIFY2(editor.LabelText("lblPicture").contains(said),
                 qPrintable(editor.LabelText("lblPicture")));
        // The preview draws the picture's blue over most of its frame.
        const QImage drawn = editor.Drawn();
        const QRect preview = editor.AreaOf("imgPicture");
        QVERIFY2(CountNearColour(drawn, preview, QColor(30, 60, 200)) > preview.width() * 40,
                 "the picture is drawn small");

        // It stays with its slot, and goes into the file.
        editor.window->sbtnRightClick();
        QVERIFY(!editor.PanelShown());
        editor.window->sbtnLeftClick();
        QVERIFY(editor.PanelShown());
        editor.Save(dir.filePath("with-picture.qz"));
        QCOMPARE(ReadRichQuizFile(dir.filePath("with-picture.qz")).quiz.extras[1].picture, picture);

        editor.window->mnuRemovePictureClick();
        QVERIFY(editor.window->Store().Slot(2).picture.isEmpty());
        QVERIFY(!editor.PanelShown());
        QCOMPARE(editor.Drawn().height(), editor.window->height());
        QCOMPARE(editor.window->centralWidget()->height(), 230);
    }

    void previewInItsColours_data() { test::ColourPictureRows(); }

    // Whatever its file's form, the preview draws a picture in its colours:
    // the common conversion's (PicturePixmap), as the game and the console.
    void previewInItsColours() {
        QFETCH(QByteArray, bytes);
        QFETCH(QColor, colour);
        QFETCH(int, tolerance);
        QTemporaryDir dir;
        RichEditor editor;
        editor.ChoosePicture(test::PutFile(dir.filePath("picture"), bytes));
        QCOMPARE(editor.window->Store().Slot(1).picture, bytes);
        const auto* preview = editor.window->findChild<QLabel*>(QStringLiteral("imgPicture"));
        QCOMPARE(
            preview->pixmap().toImage(),
            PicturePixmap(DecodePicture(bytes).image, preview->contentsRect().size()).toImage());
        QCOMPARE(test::CentreMismatch(editor.Drawn().copy(editor.AreaOf("imgPicture")), colour,
                                      tolerance),
                 QString());
    }

    // The picture dialog lists PNG and JPEG among what Qt reads, then every file.
    void pictureFilters() {
        const QStringList filters = DesktopRichDialogs::PictureFilters();
        QCOMPARE(filters.size(), 2);
        for (const char* pattern : {"*.png", "*.jpg", "*.jpeg"})
            QVERIFY2(filters[0].contains(QLatin1String(pattern)), qPrintable(filters[0]));
        QCOMPARE(filters[1], QStringLiteral("Все файлы (*)"));
    }

    // A cancelled picture dialog changes nothing; clearing the slot drops its
    // picture.
    void pictureCancelledAndCleared() {
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("p.png"), test::PngBytes());
        RichEditor editor;
        editor.window->mnuPictureClick();
        QVERIFY(editor.window->Store().Slot(1).picture.isEmpty());
        editor.ChoosePicture(path);
        QCOMPARE(editor.window->Store().Slot(1).picture, test::PngBytes());
        editor.window->Button2Click();
        QVERIFY(editor.window->Store().Slot(1).picture.isEmpty());
        QVERIFY(!editor.PanelShown());
        QVERIFY(editor.errors.texts.isEmpty());
    }

    // The seven titles: typed in their dialog, saved, opened again.
    void titles() {
        QTemporaryDir dir;
        RichEditor editor;
        std::array<QString, kGameCount> titles{};
        titles[0] = QStringLiteral("Математика");
        titles[6] = QString(kTitleLimit, QChar(0x0416));
        editor.rich.titleAnswers = {titles};
        editor.window->mnuTitlesClick();
        QCOMPARE(editor.window->Store().Titles(), titles);
        QCOMPARE(editor.rich.titlesOffered.value(0), (std::array<QString, kGameCount>{}));
        const QString path = dir.filePath("titled.qz");
        editor.Save(path);
        QVERIFY(editor.errors.texts.isEmpty());
        QCOMPARE(ReadRichQuizFile(path).quiz.titles, titles);

        RichEditor again;
        again.Open(path);
        again.window->mnuTitlesClick(); // cancelled: nothing changes
        QCOMPARE(again.rich.titlesOffered.value(0), titles);
        QCOMPARE(again.window->Store().Titles(), titles);
        // «Очистить все вопросы» starts a new quiz, without titles.
        again.window->Button3Click();
        QCOMPARE(again.window->Store().Titles(), (std::array<QString, kGameCount>{}));
    }

    // The dialog takes at most 40 characters a title and drops blanks at the
    // ends.
    void titlesDialog() {
        std::array<QString, kGameCount> titles{};
        titles[2] = QStringLiteral("История");
        GameTitlesDialog dialog(titles);
        QCOMPARE(dialog.findChild<QLineEdit*>("editTitle3")->text(), QStringLiteral("История"));
        // Typed key by key, as a keyboard would.
        const auto type = [&dialog](const char* box, const QString& text) {
            auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
            for (const QChar character : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
        };
        type("editTitle1", QString(45, QChar(0x0439)));
        type("editTitle2", QStringLiteral("  Химия  "));
        const auto typed = dialog.Titles();
        QCOMPARE(typed[0], QString(kTitleLimit, QChar(0x0439)));
        QCOMPARE(typed[1], QStringLiteral("Химия"));
        QCOMPARE(typed[2], QStringLiteral("История"));
        QVERIFY(typed[3].isEmpty());
    }

    // «Сохранить как классический .qz…» writes the 18,144 bytes of the records
    // alone, each text fitted; the caption names the file.
    void saveAsClassic() {
        QTemporaryDir dir;
        const RichQuiz quiz = SampleQuiz();
        RichEditor editor;
        editor.Open(SampleFile(dir));
        const QString classic = dir.filePath("classic.qz");
        editor.rich.classicAnswers = {classic};
        editor.window->mnuSaveClassicClick();
        QVERIFY(editor.errors.texts.isEmpty());
        const QByteArray written = test::ReadAll(classic);
        QCOMPARE(written.size(), kFileSize);
        QCOMPARE(written, test::QuizBytes(ClassicRecords(quiz)));
        QCOMPARE(ReadRichQuizFile(classic).state, ExtensionState::None);
        QCOMPARE(editor.window->windowTitle(), "classic.qz - " + TfrmMain::EditorTitle());
        // The editor keeps everything for a save in full.
        QCOMPARE(editor.window->Store().Slot(1).question, kLongQuestion);
        QVERIFY(!editor.window->Store().Slot(11).picture.isEmpty());

        // Cancelled, it writes nothing.
        editor.window->mnuSaveClassicClick();
        QCOMPARE(test::ReadAll(classic), written);
    }

    // A file whose extension is stale or refused opens as its classic quiz
    // with one warning that says saving drops it; the file is not touched
    // until then.
    void unreadExtension_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QByteArray stale = RichQuizBytes(SampleQuiz());
        test::PutField(stale, 5, 0, "Правка другой программой");
        QByteArray records(kFileSize, '\0');
        test::PutField(records, 1, 0, "Вопрос?");
        const QByteArray foreign = test::RecordsWithZip(
            records, {{"manifest.json", test::ManifestFor(records, {{"version", 2}})}});
        QTest::newRow("stale") << stale << "записи изменены другой программой";
        QTest::newRow("another version") << foreign << "версия дополнения 2 не поддерживается";
    }
    void unreadExtension() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("quiz.qz"), file);
        RichEditor editor;
        editor.Open(path);
        QVERIFY(editor.errors.texts.isEmpty());
        QCOMPARE(editor.rich.warnings.size(), 1);
        const QString warning = editor.rich.warnings.constFirst();
        QVERIFY2(warning.contains(reason) && warning.contains(QStringLiteral("quiz.qz")) &&
                     warning.contains(QStringLiteral("При сохранении")),
                 qPrintable(warning));
        QCOMPARE(test::ReadAll(path), file);
        QCOMPARE(editor.window->Store().Titles(), (std::array<QString, kGameCount>{}));

        // Stepping on warns no more; saving writes the records alone.
        editor.window->sbtnRightClick();
        editor.Save(path);
        QCOMPARE(editor.rich.warnings.size(), 1);
        QCOMPARE(test::ReadAll(path), file.left(kFileSize));
    }

    // A quiz past a limit is not saved: the error names it and the file that
    // was there stays.
    void overLimitIsNotSaved() {
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("quiz.qz"), QByteArray(kFileSize, '\0'));
        RichEditor editor;
        editor.Box("EditQuestion")->setText(QString(kWholeQuestionLimit + 1, QLatin1Char('q')));
        editor.Save(path);
        QCOMPARE(editor.errors.texts.size(), 1);
        QVERIFY2(editor.errors.texts.constFirst().contains(QStringLiteral("Вопрос 1")),
                 qPrintable(editor.errors.texts.constFirst()));
        QCOMPARE(test::ReadAll(path), QByteArray(kFileSize, '\0'));
    }
};

QTEST_MAIN(TestRichEditor)
#include "tst_richeditor.moc"
