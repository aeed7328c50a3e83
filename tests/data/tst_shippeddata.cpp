// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The files that ship beside the programs, as the build put them there: the
// default quiz, the sound cues, the cell pictures and the editor's help.

#include "filebytes.h"
#include "questionfile.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using trimarka::test::ReadAll;

// The build defines the macro as a string literal, which QStringLiteral requires. The tests
// therefore read the build's own output folder, whatever directory they are started from.
const QString kBinDir = QStringLiteral(TRIMARKA_BIN_DIR_PATH);

QString Shipped(const QString& name) {
    return kBinDir + QLatin1Char('/') + name;
}

// The game shows a question on one line in bold Arial 32 px, 1017 px wide, and
// each variant in regular Arial 32 px, 273 px wide.
constexpr int kQuestionWidth = 1017;
constexpr int kVariantWidth = 273;

// The size is set in pixels, not points, so that the measured widths do not change with the
// screen's resolution.
QFont GameFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(32);
    font.setBold(bold);
    return font;
}

// Filled by ReadWave: the first four fields come from the "fmt " chunk, the last two are worked
// out from the samples.
struct WaveInfo {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    double seconds = 0;
    double peak = 0; // of full scale
};

// Reads a RIFF WAVE file's "fmt " and "data" chunks; nothing when the file is
// not one or a chunk runs past the end of the file.
std::optional<WaveInfo> ReadWave(const QByteArray& bytes) {
    // The fixed header is 12 bytes: "RIFF", a four-byte size and "WAVE". The size is not compared
    // with the real length; the chunk loop checks the bounds itself.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    // Both readers work at any offset and on any byte order, but check no bounds. The callers must
    // know that the bytes are there.
    const auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    WaveInfo info;
    bool haveFormat = false;
    qsizetype at = 12;
    // A chunk header takes eight bytes, four of name and four of size. Fewer bytes at the end are
    // ignored.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        // Checked before the body is touched, so the reads below stay inside the file even when
        // the chunk states a false size.
        if (body + size > bytes.size())
            return std::nullopt;
        // Sixteen bytes cover the furthest field read here, the two bytes at offset 14. Longer
        // format chunks are accepted and their extra bytes passed over.
        if (id == "fmt " && size >= 16) {
            info.format = u16(body);
            info.channels = u16(body + 2);
            info.sampleRate = static_cast<int>(u32(body + 4));
            info.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The format has to come before the data, because the length is computed from it. Zero
            // channels or a zero rate would cause a division by zero below.
            if (!haveFormat || info.channels == 0 || info.sampleRate == 0 ||
                info.bitsPerSample != 16)
                return std::nullopt;
            // A frame is one two-byte sample for each channel. For example, 176400 bytes in stereo
            // are 44100 frames, which last 1 s at 44100 Hz.
            const qsizetype frames = size / (2 * info.channels);
            info.seconds = static_cast<double>(frames) / info.sampleRate;
            int peak = 0;
            // The condition leaves out an odd last byte, which is not a whole sample. Widening to
            // int before abs lets -32768 become 32768, a peak of exactly 1.0.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                peak = std::max(
                    peak, std::abs(int(qFromLittleEndian<qint16>(bytes.constData() + body + i))));
            info.peak = peak / 32768.0;
            return info;
        }
        // RIFF chunks start at even offsets: a chunk of 5 bytes is followed by one padding byte,
        // so the next begins 6 bytes after this body.
        at = body + size + (size & 1);
    }
    // Reached when the chunks end without a "data" chunk, so a file with only a format is refused
    // as well.
    return std::nullopt;
}

} // namespace

class TestShippedData : public QObject {
    Q_OBJECT

private:
    // Read once in initTestCase and afterwards only looked at, so the quiz tests do not depend on
    // their order.
    trimarka::QuestionRecords m_quiz{};
    qint64 m_quizSize = 0;

private slots:
    // A quiz that cannot be read fails here, and Qt Test then runs no other test function, not
    // even those for sounds and pictures.
    void initTestCase() {
        const QString path = Shipped(QStringLiteral("default.qz"));
        m_quizSize = QFileInfo(path).size();
        try {
            m_quiz = trimarka::ReadQuestionFile(path);
        } catch (const trimarka::EInOutError& error) {
            QFAIL(
                qPrintable(QStringLiteral("default.qz: %1").arg(QString::fromUtf8(error.what()))));
        }
    }

    // Compares the size on disk, not the records in memory, so extra bytes after the last record
    // are noticed too.
    void quizHoldsExactly63Records() { QCOMPARE(m_quizSize, qint64(trimarka::kFileSize)); }

    void quizMeasuresWithArial() {
        // Without Arial or its metric twin the widths below would be measured
        // with some other font and prove nothing.
        for (bool bold : {false, true}) {
            // QFontInfo names the font that was really chosen, while QFont would just repeat the
            // requested "Arial". Both weights are checked because questions are measured in bold
            // and variants in regular.
            const QString family = QFontInfo(GameFont(bold)).family();
            QVERIFY2(family == QStringLiteral("Arial") ||
                         family == QStringLiteral("Liberation Sans"),
                     qPrintable(QStringLiteral("Arial resolves to %1").arg(family)));
        }
    }

    // Four rows for each record: field 0 is the question and fields 1 to 3 are the variants. The
    // numbers are later cast to QuestionField.
    void quizTextFitsItsLabel_data() {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("field");
        for (int k = 1; k <= trimarka::kRecordCount; ++k) {
            QTest::addRow("record %d question", k) << k << 0;
            for (int v = 1; v <= 3; ++v)
                QTest::addRow("record %d variant %d", k, v) << k << v;
        }
    }

    void quizTextFitsItsLabel() {
        QFETCH(int, record);
        QFETCH(int, field);
        // Rows count records from 1, as their names show, while the array counts from 0.
        const QString text = trimarka::TakeText(m_quiz[static_cast<std::size_t>(record - 1)],
                                                static_cast<trimarka::QuestionField>(field));
        const auto& bytes = m_quiz[static_cast<std::size_t>(record - 1)].bytes;
        // Each field starts with its length byte, and fields lie kFieldSize bytes apart, so
        // variant 2 has its length at 2 * kFieldSize. It is read raw to check the stored value
        // itself, not the decoded text.
        const int lengthByte = bytes[static_cast<std::size_t>(field * trimarka::kFieldSize)];

        QVERIFY2(!text.trimmed().isEmpty(), "empty text");
        QVERIFY2(lengthByte <= trimarka::kTextCapacity, qPrintable(text));
        // Where windows-1251 cannot hold a character the file holds "?".
        QVERIFY2(!text.contains(QLatin1Char('?')) || field == 0,
                 qPrintable(QStringLiteral("\"?\" in a variant: %1").arg(text)));
        // Spaces at either end would also count towards the width, so the stored text must have
        // none.
        QCOMPARE(text, text.trimmed());

        const bool question = field == 0;
        // Bold goes with the question and regular with the variants, as in the game. A text
        // exactly as wide as its label passes.
        const int width = QFontMetrics(GameFont(question)).horizontalAdvance(text);
        const int room = question ? kQuestionWidth : kVariantWidth;
        QVERIFY2(
            width <= room,
            qPrintable(QStringLiteral("%1: %2 px, room for %3").arg(text).arg(width).arg(room)));
    }

    void quizVariantsDiffer_data() {
        QTest::addColumn<int>("record");
        for (int k = 1; k <= trimarka::kRecordCount; ++k)
            QTest::addRow("record %d", k) << k;
    }

    void quizVariantsDiffer() {
        QFETCH(int, record);
        const auto& r = m_quiz[static_cast<std::size_t>(record - 1)];
        const QString v1 = trimarka::TakeText(r, trimarka::QuestionField::Variant1);
        const QString v2 = trimarka::TakeText(r, trimarka::QuestionField::Variant2);
        const QString v3 = trimarka::TakeText(r, trimarka::QuestionField::Variant3);
        QVERIFY2(v1 != v2 && v1 != v3 && v2 != v3, qPrintable(v1 + " / " + v2 + " / " + v3));
    }

    void quizRightVariantsSpreadInEachGame_data() {
        QTest::addColumn<int>("game");
        for (int n = 1; n <= 7; ++n)
            QTest::addRow("game %d", n) << n;
    }

    // Every game marks each of variants 1, 2 and 3 right two to four times, so
    // that the position of the right answer gives nothing away.
    void quizRightVariantsSpreadInEachGame() {
        QFETCH(int, game);
        // Variants are numbered from 1, so slot 0 stays unused and the variant serves directly as
        // the index.
        std::array<int, 4> uses{};
        for (int cell = 1; cell <= 9; ++cell) {
            // Games take nine records in a row: game 3, cell 5 is record 9 * 2 + 5 = 23, at array
            // index 22.
            const int k = 9 * (game - 1) + cell;
            const std::int32_t right =
                trimarka::TakeRightVariant(m_quiz[static_cast<std::size_t>(k - 1)]);
            // This must come before the count below: a value outside 1 to 3 ends the test here
            // instead of indexing past the array.
            QVERIFY2(right >= 1 && right <= 3,
                     qPrintable(QStringLiteral("record %1 marks %2").arg(k).arg(right)));
            ++uses[static_cast<std::size_t>(right)];
        }
        // Nine answers over three variants average three each. A spread of 4, 3, 2 passes; 5, 2, 2
        // fails on the first and 4, 4, 1 on the last.
        for (int v = 1; v <= 3; ++v)
            QVERIFY2(uses[static_cast<std::size_t>(v)] >= 2 &&
                         uses[static_cast<std::size_t>(v)] <= 4,
                     qPrintable(QStringLiteral("variant %1 is right %2 times")
                                    .arg(v)
                                    .arg(uses[static_cast<std::size_t>(v)])));
    }

    // The second column is the longest allowed duration in seconds, and that exact length still
    // passes.
    void soundIsShortPcmWave_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("longest");
        QTest::newRow("click") << QStringLiteral("click.wav") << 0.2;
        QTest::newRow("good") << QStringLiteral("good.wav") << 1.5;
        QTest::newRow("bad") << QStringLiteral("bad.wav") << 1.5;
        QTest::newRow("tada") << QStringLiteral("tada.wav") << 2.5;
        QTest::newRow("time") << QStringLiteral("time.wav") << 1.0;
    }

    void soundIsShortPcmWave() {
        QFETCH(QString, name);
        QFETCH(double, longest);
        const std::optional<WaveInfo> wave = ReadWave(ReadAll(Shipped(name)));
        // A failure returns from the test, so the optional is not dereferenced when ReadWave found
        // nothing.
        QVERIFY2(wave, "not a 16-bit RIFF WAVE file");
        QCOMPARE(wave->format, 1); // PCM
        QVERIFY(wave->channels == 1 || wave->channels == 2);
        QVERIFY(wave->sampleRate == 44100 || wave->sampleRate == 22050);
        QVERIFY2(wave->seconds > 0.02 && wave->seconds <= longest,
                 qPrintable(QStringLiteral("%1 s").arg(wave->seconds)));
        // A quarter of full scale is a sample of 8192. A file of the right format and length that
        // is silent or barely audible fails here.
        QVERIFY2(wave->peak > 0.25, qPrintable(QStringLiteral("peak %1").arg(wave->peak)));
    }

    void soundsDiffer() {
        const QStringList names{QStringLiteral("click.wav"), QStringLiteral("good.wav"),
                                QStringLiteral("bad.wav"), QStringLiteral("tada.wav"),
                                QStringLiteral("time.wav")};
        // The inner loop starts after i, so each pair is compared once and no file with itself:
        // ten comparisons for five sounds.
        for (int i = 0; i < names.size(); ++i)
            for (int j = i + 1; j < names.size(); ++j)
                QVERIFY2(ReadAll(Shipped(names[i])) != ReadAll(Shipped(names[j])),
                         qPrintable(names[i] + " equals " + names[j]));
    }

    void cellPictureFitsACell_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("largest");  // side, in pixels
        QTest::addColumn<int>("smallest"); // side, in pixels
        QTest::addColumn<QString>("ink");  // "neutral", "blue" or "red"
        // A free cell shows its 40 px letter beside the picture: it stays small.
        QTest::newRow("empty") << QStringLiteral("empty.bmp") << 48 << 24 << "neutral";
        QTest::newRow("cross") << QStringLiteral("cross.bmp") << 113 << 64 << "blue";
        QTest::newRow("zero") << QStringLiteral("zero.bmp") << 113 << 64 << "red";
    }

    void cellPictureFitsACell() {
        QFETCH(QString, name);
        QFETCH(int, largest);
        QFETCH(int, smallest);
        QFETCH(QString, ink);
        const QByteArray bytes = ReadAll(Shipped(name));
        QVERIFY2(bytes.startsWith("BM"), "no BMP signature");
        // 54 bytes are the 14-byte file header and the usual 40-byte info header. This also makes
        // the read at offset 28 stay within the data.
        QVERIFY(bytes.size() >= 54);
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24)); // bits per pixel

        QImage image;
        QVERIFY(image.loadFromData(bytes, "BMP"));
        // Width and height are checked separately, so a picture need not be square.
        QVERIFY(image.width() <= largest && image.height() <= largest);
        QVERIFY(image.width() >= smallest && image.height() >= smallest);

        // The bottom-left colour is drawn transparent: it must be the
        // background, found in all four corners, and the rest must show.
        const QRgb clear = image.pixel(0, image.height() - 1);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        QCOMPARE(image.pixel(0, 0), clear);
        QCOMPARE(image.pixel(right, 0), clear);
        QCOMPARE(image.pixel(right, bottom), clear);
        // The sums leave out the background, so a large empty margin does not shift the measured
        // ink colour.
        long long red = 0, green = 0, blue = 0, shown = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == clear)
                    continue;
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
                ++shown;
            }
        // At least one eighth of the area must be drawn: 288 of 2304 pixels at 48 by 48. It also
        // guarantees that shown is not zero when the mean is divided out below.
        QVERIFY2(shown * 8 >= image.width() * image.height(), "almost nothing is drawn");
        if (ink == QLatin1String("blue")) {
            // Sums serve as well as averages here, since all three cover the same pixels.
            QVERIFY(blue > 2 * red && blue > 2 * green);
        } else if (ink == QLatin1String("red")) {
            QVERIFY(red > 2 * blue && red > 2 * green);
        } else {
            // Saturation and value run from 0 to 255. A mean of 200, 190, 180 has a saturation of
            // about 25 and a value of 200, so it counts as light and neutral.
            const QColor mean(int(red / shown), int(green / shown), int(blue / shown));
            QVERIFY2(mean.saturation() < 60 && mean.value() > 150,
                     qPrintable(mean.name() + QStringLiteral(" is not light and neutral")));
        }
    }

    void helpFileIsACompiledHelpFile() {
        const QByteArray chm = ReadAll(Shipped(QStringLiteral("Help.chm")));
        QVERIFY2(chm.startsWith("ITSF"), "no ITSF signature");
        // The file's directory names each page it holds.
        for (const char* page : {"/index.html", "/formats.html", "/about.html", "/team.html"})
            QVERIFY2(chm.contains(page), page);
    }

    void helpPagesLieBesideThePrograms_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("index") << QStringLiteral("help/index.html");
        QTest::newRow("formats") << QStringLiteral("help/formats.html");
        QTest::newRow("about") << QStringLiteral("help/about.html");
        QTest::newRow("team") << QStringLiteral("help/team.html");
    }

    void helpPagesLieBesideThePrograms() {
        QFETCH(QString, page);
        const QByteArray html = ReadAll(Shipped(page));
        // The opening tag is searched without its closing bracket, so it may carry attributes. The
        // end tag shows that the page was not cut short.
        QVERIFY2(html.contains("<html") && html.contains("</html>"), "not a whole HTML page");
        // The name is compared byte by byte in the encoding of this literal, so a page saved in
        // another encoding fails even if it reads the same in a browser.
        QVERIFY(html.contains("Тримарка"));
    }
};

// Measuring fonts needs a GUI application, which this macro creates before the tests run.
QTEST_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
