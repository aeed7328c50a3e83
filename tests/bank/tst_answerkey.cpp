// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer key as a PDF reader and a printer see it: its text as pdftotext
// extracts it, its fonts as pdffonts lists them, its first page as pdftoppm
// draws it.

#include "answerkey.h"
#include "banktestkit.h"
#include "cuefiles.h"
#include "quizbank.h"

#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace trimarka;
using namespace trimarka::test;

namespace {

const QString kShippedSource = QStringLiteral(TRIMARKA_DEFAULT_QUIZ_SOURCE);

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF in drawing order, runs of blanks as one space; pages
// end with "\f".
QString PdfText(const QString& pdf) {
    QString text = Run(QStringLiteral(TRIMARKA_PDFTOTEXT), {"-raw", "-enc", "UTF-8", pdf, "-"});
    text.replace(QRegularExpression(QStringLiteral("[ \\n]+")), QStringLiteral(" "));
    return text;
}

// The PDF's text with every blank dropped, for texts that a narrow column
// may break inside a word.
QString Unspaced(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QImage FirstPage(const QString& pdf, const QString& folder) {
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    Run(QStringLiteral(TRIMARKA_PDFTOPPM),
        {"-r", "40", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// Pixels of the right variant's box, and of the red of a warning.
struct Inks {
    int green = 0;
    int red = 0;
};

Inks InksOf(const QImage& page) {
    Inks inks;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.green() > 220 && c.green() - c.red() > 12 && c.green() - c.blue() > 12)
                ++inks.green;
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                ++inks.red;
        }
    return inks;
}

QuestionRecords ShippedQuiz() {
    return ParseQuiz(ReadAll(kShippedSource), QStringLiteral("default_quiz.txt")).records;
}

} // namespace

class TestAnswerKey : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString Write(const QuestionRecords& records, const QString& name) {
        const QString pdf = m_dir.filePath(name);
        WriteAnswerKeyPdf(pdf, records, QStringLiteral("quiz.qz"));
        return pdf;
    }

private slots:
    void holdsEveryQuestionAndMarksEachRightVariant() {
        const QuestionRecords records = ShippedQuiz();
        const QString pdf = Write(records, QStringLiteral("shipped.pdf"));
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        const QString text = PdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 7);
        QCOMPARE(text.count(QStringLiteral("✔")), kRecordCount);

        const QStringList pages = text.split(QLatin1Char('\f'));
        for (int k = 1; k <= kRecordCount; ++k) {
            const TQuestionRecord& record = records[static_cast<std::size_t>(k - 1)];
            const int game = (k - 1) / 9 + 1;
            const QString& page = pages[game - 1];
            QVERIFY2(page.startsWith(QStringLiteral("Гейм %1 ").arg(game)), qPrintable(page));
            // The cell's letter, its question and its three variants in a row,
            // the right one marked and no other.
            QString entry = QStringLiteral("АБВГДЕЖЗИ")[(k - 1) % 9] + QLatin1Char(' ') +
                            TakeText(record, QuestionField::Question);
            for (int v = 1; v <= 3; ++v)
                entry += QStringLiteral(" %1%2) %3")
                             .arg(v == TakeRightVariant(record) ? QStringLiteral("✔ ") : QString())
                             .arg(v)
                             .arg(TakeText(record, static_cast<QuestionField>(v)));
            QVERIFY2(page.contains(entry), qPrintable(entry));
        }
    }

    void embedsItsFonts() {
        const QString pdf = Write(ShippedQuiz(), QStringLiteral("fonts.pdf"));
        const QStringList lines = Run(QStringLiteral(TRIMARKA_PDFFONTS), {pdf}).split('\n');
        QVERIFY2(lines.size() > 3, qPrintable(lines.join('\n')));
        for (const QString& line : lines.mid(2)) {
            if (line.trimmed().isEmpty())
                continue;
            // name, type..., encoding, then "emb sub uni object ID"
            const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QLatin1String("yes"),
                     qPrintable(line));
        }
    }

    void drawsTheRightVariantInAGreenBox() {
        const QImage page =
            FirstPage(Write(ShippedQuiz(), QStringLiteral("boxes.pdf")), m_dir.path());
        QVERIFY(!page.isNull());
        // A4 at 40 dpi.
        QVERIFY(qAbs(page.width() - 331) <= 2 && qAbs(page.height() - 468) <= 2);
        const Inks inks = InksOf(page);
        QVERIFY2(inks.green > 9 * 150, qPrintable(QString::number(inks.green)));
        QCOMPARE(inks.red, 0);
    }

    void saysWhatACellLacks() {
        QuestionRecords records = ShippedQuiz();
        for (int k = 1; k <= 9; ++k)
            StoreRightVariant(records[static_cast<std::size_t>(k - 1)], 0);
        StoreRightVariant(records[1], 7);
        records[8] = TQuestionRecord{};
        const QString pdf = Write(records, QStringLiteral("lacking.pdf"));
        const QString first = PdfText(pdf).split(QLatin1Char('\f'))[0];
        QVERIFY2(!first.contains(QStringLiteral("✔")), qPrintable(first));
        QCOMPARE(first.count(QStringLiteral("правильный вариант не отмечен")), 7);
        QCOMPARE(first.count(QStringLiteral("правильный вариант 7, а не 1, 2 или 3")), 1);
        QVERIFY(first.contains(QStringLiteral("И пустая клетка")));

        const Inks inks = InksOf(FirstPage(pdf, m_dir.path()));
        QCOMPARE(inks.green, 0);
        QVERIFY(inks.red > 0);
    }

    // Texts of 70 characters everywhere, in words, as real quizzes have them.
    static QuestionRecords LongTexts() {
        QuestionRecords records{};
        for (int k = 1; k <= kRecordCount; ++k) {
            TQuestionRecord& record = records[static_cast<std::size_t>(k - 1)];
            // Words of six letters up to the 70 characters a text holds.
            const auto words = [](const QString& start, QChar letter) {
                return (start + QStringLiteral(" %1").arg(QString(6, letter)).repeated(12))
                    .left(kTextCapacity);
            };
            StoreText(record, QuestionField::Question,
                      words(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), QChar(u'Ж')));
            for (int v = 1; v <= 3; ++v)
                StoreText(record, static_cast<QuestionField>(v),
                          words(QStringLiteral("в%1%2").arg(k).arg(v), QChar(u'ш')));
            StoreRightVariant(record, 2);
        }
        return records;
    }

    static void VerifyEveryTextWhole(const QuestionRecords& records, const QString& text) {
        const QString unspaced = Unspaced(text);
        for (int k = 1; k <= kRecordCount; ++k) {
            const TQuestionRecord& record = records[static_cast<std::size_t>(k - 1)];
            for (int field = 0; field < 4; ++field)
                QVERIFY2(unspaced.contains(
                             Unspaced(TakeText(record, static_cast<QuestionField>(field)))),
                         qPrintable(QStringLiteral("record %1 field %2").arg(k).arg(field)));
            QVERIFY(unspaced.contains(QStringLiteral("✔2)в%12").arg(k)));
        }
    }

    // The longest texts still give a page a game, in smaller type.
    void longTextsKeepAPageAGame() {
        const QuestionRecords records = LongTexts();
        const QString pdf = Write(records, QStringLiteral("long.pdf"));
        const QString text = PdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 7);
        QVERIFY(!text.contains(QStringLiteral("продолжение")));
        const QStringList pages = text.split(QLatin1Char('\f'));
        for (int game = 1; game <= kGameCount; ++game)
            QVERIFY2(pages[game - 1].startsWith(QStringLiteral("Гейм %1 ").arg(game)),
                     qPrintable(pages[game - 1]));
        VerifyEveryTextWhole(records, text);
        // Still the right variant's green box on the page.
        QVERIFY(InksOf(FirstPage(pdf, m_dir.path())).green > 0);
    }

    // On a page too small for the smallest legible type the key goes on to
    // further pages and keeps every text whole.
    void aSmallPageGoesOnToFurtherPages() {
        const QuestionRecords records = LongTexts();
        const QString pdf = m_dir.filePath(QStringLiteral("small.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(300);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait,
                                             QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter));
            QVERIFY(PaintAnswerKey(writer, records, QStringLiteral("quiz.qz")));
        }
        const QString text = PdfText(pdf);
        QVERIFY(text.count(QLatin1Char('\f')) > 7);
        // The heading says so, wrapped as the narrow page needs.
        QVERIFY(Unspaced(text).contains(QStringLiteral("Гейм1(продолжение)")));
        VerifyEveryTextWhole(records, text);
    }

    // The longest whole texts the question file keeps, a picture and a sound
    // in every cell and every game titled: still a page a game, every text
    // whole, the title in the heading, each picture drawn and each sound
    // named.
    void aRichQuizPrintsWholeTextsAndSmallPictures() {
        RichQuiz quiz;
        quiz.records = LongTexts();
        const auto words = [](const QString& start, int length) {
            return (start + QStringLiteral(" слово").repeated(length)).left(length);
        };
        for (int k = 1; k <= kRecordCount; ++k) {
            RichSlot& slot = quiz.extras[static_cast<std::size_t>(k - 1)];
            slot.texts = std::array<QString, 4>{
                words(QStringLiteral("%1 Émile CO₂").arg(k, 2, 10, QLatin1Char('0')),
                      kWholeQuestionLimit),
                words(QStringLiteral("в%1%2").arg(k).arg(1), kWholeVariantLimit),
                words(QStringLiteral("в%1%2").arg(k).arg(2), kWholeVariantLimit),
                words(QStringLiteral("в%1%2").arg(k).arg(3), kWholeVariantLimit)};
            // Tall and wide in turn, pure blue as nothing else on the page.
            slot.picture = k % 2 == 0 ? PngBytes(400, 200, qRgb(0, 0, 255))
                                      : PngBytes(150, 300, qRgb(0, 0, 255));
            slot.sound = WaveBytes(8000, 1, QByteArray(800, '\0'));
            slot.soundLengthMs = 100;
        }
        for (int game = 1; game <= kGameCount; ++game)
            quiz.titles[static_cast<std::size_t>(game - 1)] =
                QStringLiteral("Тема номер %1").arg(game);
        // One picture that cannot be decoded: left out, its question printed.
        quiz.extras[4].picture = QByteArray("not a picture");

        const QString pdf = m_dir.filePath(QStringLiteral("rich.pdf"));
        WriteAnswerKeyPdf(pdf, quiz, QStringLiteral("rich.qz"));
        const QString text = PdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 7);
        QVERIFY(!text.contains(QStringLiteral("продолжение")));
        const QStringList pages = text.split(QLatin1Char('\f'));
        for (int game = 1; game <= kGameCount; ++game)
            QVERIFY2(
                pages[game - 1].startsWith(QStringLiteral("Гейм %1 — Тема номер %1 ").arg(game)),
                qPrintable(pages[game - 1].left(80)));
        const QString unspaced = Unspaced(text);
        for (int k = 1; k <= kRecordCount; ++k)
            for (const QString& whole : *quiz.extras[static_cast<std::size_t>(k - 1)].texts)
                QVERIFY2(unspaced.contains(Unspaced(whole)), qPrintable(whole.left(40)));
        QCOMPARE(text.count(QStringLiteral("Звук: ")), kRecordCount);
        QVERIFY(pages[6].contains(QStringLiteral("Звук: 7-И.wav")));

        // Eight pictures of nine on the first page, each small.
        const QImage page = FirstPage(pdf, m_dir.path());
        int blue = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                blue += c.blue() > 200 && c.red() < 60 && c.green() < 60 ? 1 : 0;
            }
        // At 40 dpi a picture is at most 30 mm (47 pixels) on its longer side.
        QVERIFY2(blue > 8 * 200 && blue < 8 * 47 * 47, qPrintable(QString::number(blue)));
    }

    // A question with a sound is marked under it with the name a CSV export
    // gives the file, before its variants; the others say nothing of sounds.
    void marksAQuestionWithASound() {
        RichQuiz quiz;
        quiz.records = ShippedQuiz();
        quiz.extras[0].sound = WaveBytes(8000, 1, QByteArray(800, '\0'));
        quiz.extras[0].soundLengthMs = 100;
        quiz.extras[11].sound = QByteArray("ID3\x04\0\0\0\0\0\0", 10);
        quiz.extras[11].soundLengthMs = 100;
        const QString pdf = m_dir.filePath(QStringLiteral("sounds.pdf"));
        WriteAnswerKeyPdf(pdf, quiz, QStringLiteral("sounds.qz"));
        const QString text = PdfText(pdf);
        QCOMPARE(text.count(QStringLiteral("Звук: ")), 2);
        const QStringList pages = text.split(QLatin1Char('\f'));
        for (const auto& [k, name] :
             {std::pair{1, QStringLiteral("1-А.wav")}, std::pair{12, QStringLiteral("2-В.mp3")}}) {
            const TQuestionRecord& record = quiz.records[static_cast<std::size_t>(k - 1)];
            const QString entry =
                QStringLiteral("%1 Звук: %2 ").arg(TakeText(record, QuestionField::Question), name);
            QVERIFY2(pages[(k - 1) / 9].contains(entry), qPrintable(entry));
        }
    }

    void aFailedWriteLeavesNoFile() {
        const QString pdf = m_dir.filePath(QStringLiteral("none/key.pdf"));
        try {
            WriteAnswerKeyPdf(pdf, ShippedQuiz(), QStringLiteral("quiz.qz"));
            QFAIL("written");
        } catch (const std::runtime_error& error) {
            QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("key.pdf: ")));
        }
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestAnswerKey)
#include "tst_answerkey.moc"
