// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filebytes.h"
#include "richquiz.h"
#include "richquizfiles.h"
#include "soundbytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace trimarka;

// Tests quizzes stored as the 63 classic records followed by a ZIP archive with whole texts,
// titles, pictures and sounds. Rich builds a quiz from Classic and one change; tests write it,
// read it back and compare it with the quiz given and with the records a classic reader would see.
// Refusal cases build faulty archives entry by entry and expect the classic quiz, a fault value
// and a warning. The tests share one temporary folder and reuse file names, so each writes its
// file before reading it.
Q_DECLARE_METATYPE(trimarka::RichQuiz)
Q_DECLARE_METATYPE(trimarka::ExtensionFault)

namespace {

// Records with leftovers after shorter texts and right variants 0..3 and 7.
QuestionRecords Classic() {
    QuestionRecords records{};
    for (int k = 1; k <= kRecordCount; ++k) {
        TQuestionRecord& record = records[k - 1];
        // The longer text is stored first and its end stays behind the shorter one. A writer that
        // cleaned up a field would change these bytes and fail the comparisons.
        StoreText(record, QuestionField::Question,
                  QStringLiteral("Длинный старый вопрос номер %1").arg(k));
        StoreText(record, QuestionField::Question, QStringLiteral("Вопрос %1").arg(k));
        StoreText(record, QuestionField::Variant1, "один");
        StoreText(record, QuestionField::Variant2, "два");
        StoreText(record, QuestionField::Variant3, "три");
        // The last record gets 7, outside the usual 0 to 3, to show that such a value survives
        // reading and writing.
        StoreRightVariant(record, k == 63 ? 7 : k % 4);
    }
    return records;
}

// 122 characters: too long for the 70 of a record, well within the 300 allowed in the extension.
const QString kLong = QStringLiteral(
    "Какой газ растения поглощают из воздуха на свету, а выделяют при дыхании ночью и "
    "в темноте, и как называется этот процесс?");

// The change is applied to a quiz that already has its records, so it can look at their texts as
// well as add extras.
RichQuiz Rich(const std::function<void(RichQuiz&)>& change) {
    RichQuiz quiz;
    quiz.records = Classic();
    change(quiz);
    return quiz;
}

// The last two variants fit a record, so whether the slot needs an extension depends on the
// question and the first variant alone.
std::array<QString, 4> Texts(const QString& question, const QString& variant = "один") {
    return {question, variant, "два", "три"};
}

bool HasUnzip() {
    return !QStandardPaths::findExecutable("unzip").isEmpty();
}

// What unzip prints, standard error after standard output; its exit code in
// code.
QByteArray Unzip(const QStringList& arguments, int& code) {
    QProcess unzip;
    unzip.start("unzip", arguments);
    // On a timeout or a failed start the code is left as the caller set it, which is why
    // soundsKeptByteForByte starts it at -1.
    if (!unzip.waitForFinished())
        return {};
    code = unzip.exitCode();
    // Returned as raw bytes, since with -p the output is an entry's contents. Error text appended
    // to it would also break a comparison with those contents.
    return unzip.readAllStandardOutput() + unzip.readAllStandardError();
}

// A tenth of a second of 440 Hz encoded as libsndfile's format.
QByteArray Tone(int format) {
    // 0.1 s at 48000 frames a second is 4800 frames in one channel. The format joins libsndfile's
    // container and codec values.
    return test::EncodedSound(format, 48000, 1, test::ToneFrames(440, 48000, 1, 0.1));
}

// The length is stored as given and not measured from the sound, so tests can pair a sound with a
// limit or a wrong length.
void PutSound(RichQuiz& quiz, int slot, const QByteArray& sound, qint64 ms) {
    quiz.extras[slot].sound = sound;
    quiz.extras[slot].soundLengthMs = ms;
}

} // namespace

class TestRichQuiz : public QObject {
    Q_OBJECT

private slots:
    // Only checks the folder, which is shared and not made anew; files of earlier rows may still
    // be there.
    void init() { QVERIFY(m_dir.isValid()); }

    void roundTrip_data() {
        QTest::addColumn<RichQuiz>("quiz");
        QTest::newRow("long question")
            << Rich([](RichQuiz& q) { q.extras[4].texts = Texts(kLong); });
        QTest::newRow("accented variant")
            << Rich([](RichQuiz& q) { q.extras[0].texts = Texts("Кто написал?", "Émile Zola"); });
        QTest::newRow("subscript")
            << Rich([](RichQuiz& q) { q.extras[62].texts = Texts("Формула CO₂?"); });
        QTest::newRow("picture only")
            << Rich([](RichQuiz& q) { q.extras[9].picture = test::PngBytes(40, 30); });
        QTest::newRow("title only") << Rich([](RichQuiz& q) { q.titles[1] = "География"; });
        QTest::newRow("sound only") << Rich(
            [](RichQuiz& q) { PutSound(q, 20, Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS), 100); });
        QTest::newRow("all at once") << Rich([](RichQuiz& q) {
            // Slot 0 takes the first 100 characters and later slots one more each, until left()
            // returns the whole 122. The texts differ at first and stay over 70, so each slot
            // needs the extension.
            for (int slot = 0; slot < kRecordCount; ++slot)
                q.extras[slot].texts =
                    Texts(kLong.left(100 + slot), QStringLiteral("Ünïcødé %1").arg(slot));
            q.extras[5].picture = test::PngBytes(1920, 1, 0xff000000);
            // Two slots with the same picture must each get their bytes back, however the writer
            // stores them.
            q.extras[6].picture = q.extras[5].picture;
            // The same sound in two slots, and a sound beside a picture.
            PutSound(q, 5, Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16), 100);
            q.extras[8].sound = q.extras[5].sound;
            // One millisecond more than slot 5 for the same sound: the length belongs to the slot,
            // so it must not be shared along with equal bytes.
            q.extras[8].soundLengthMs = 101;
            // The tone lasts 100 ms but is given the longest length allowed, which must be
            // accepted and come back unchanged.
            PutSound(q, 62, Tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III), kSoundLengthLimitMs);
            for (int game = 0; game < kGameCount; ++game)
                q.titles[game] = QStringLiteral("Тема %1 — ½ ✓").arg(game + 1);
        });
    }

    // Written and read back, a quiz gives what its players see, its pictures
    // and sounds byte for byte, the sounds' lengths and its titles; written
    // again, the same bytes.
    void roundTrip() {
        QFETCH(RichQuiz, quiz);
        const QString path = m_dir.filePath("rich.qz");
        WriteRichQuizFile(path, quiz);
        const RichQuizRead read = ReadRichQuizFile(path);
        QCOMPARE(read.state, ExtensionState::Read);
        QCOMPARE(read.warning, QString());
        // The records read back are the fitted ones from ClassicRecords, not those in
        // quiz.records, since texts in extras overrule the stored ones.
        QCOMPARE(test::QuizBytes(read.quiz.records), test::QuizBytes(ClassicRecords(quiz)));
        for (int slot = 0; slot < kRecordCount; ++slot) {
            // TextsOf gives what a player sees in the slot, so the comparison holds both for slots
            // with whole texts and for those that use their record.
            QCOMPARE(read.quiz.TextsOf(slot).texts, quiz.TextsOf(slot).texts);
            QCOMPARE(read.quiz.extras[slot].picture, quiz.extras[slot].picture);
            QCOMPARE(read.quiz.extras[slot].sound, quiz.extras[slot].sound);
            QCOMPARE(read.quiz.extras[slot].soundLengthMs, quiz.extras[slot].soundLengthMs);
        }
        QCOMPARE(read.quiz.titles, quiz.titles);
        // Equal bytes on a second write mean that the output depends on the quiz alone; a time of
        // writing in the archive would break this.
        QCOMPARE(RichQuizBytes(read.quiz), test::ReadAll(path));
        // A classic reader takes the fitted records.
        QCOMPARE(test::QuizBytes(ReadQuestionFile(path)), test::QuizBytes(ClassicRecords(quiz)));
    }

    void classicStaysClassic_data() {
        QTest::addColumn<RichQuiz>("quiz");
        QTest::newRow("records only") << Rich([](RichQuiz&) {});
        // Each slot gets the texts it already shows. Having texts set is no reason for an
        // extension, only texts that a record cannot hold are.
        QTest::newRow("texts that fit set on every slot") << Rich([](RichQuiz& q) {
            for (int slot = 0; slot < kRecordCount; ++slot)
                q.extras[slot].texts = q.TextsOf(slot).texts;
        });
        // 70 is the last length that fits, so this slot must still go into its record alone.
        QTest::newRow("exactly 70 characters")
            << Rich([](RichQuiz& q) { q.extras[3].texts = Texts(QString(70, QChar(u'ж'))); });
    }

    // A quiz that needs no extension is written as the records alone,
    // leftovers included; opened and saved untouched, the same bytes.
    void classicStaysClassic() {
        QFETCH(RichQuiz, quiz);
        QVERIFY(!NeedsExtension(quiz));
        // Builds the expected file by storing the set texts over the old records, which leaves the
        // ends of longer former texts in place just as the writer must.
        QuestionRecords expected = quiz.records;
        for (int slot = 0; slot < kRecordCount; ++slot)
            if (quiz.extras[slot].texts)
                for (int field = 0; field < 4; ++field)
                    StoreText(expected[slot], QuestionField(field),
                              (*quiz.extras[slot].texts)[field]);
        const QString path = m_dir.filePath("classic.qz");
        WriteRichQuizFile(path, quiz);
        QCOMPARE(test::ReadAll(path), test::QuizBytes(expected));

        const RichQuizRead read = ReadRichQuizFile(path);
        QCOMPARE(read.state, ExtensionState::None);
        // The quiz just read is saved under another name, so the second file can be compared with
        // the same expected bytes.
        WriteRichQuizFile(m_dir.filePath("again.qz"), read.quiz);
        QCOMPARE(test::ReadAll(m_dir.filePath("again.qz")), test::QuizBytes(expected));
    }

    // Bytes after the records that are no ZIP are ignored without a word.
    void trailingBytesAreNoExtension() {
        // 500 bytes that hold no archive count as padding, not as a damaged extension; the state
        // is None and there is no warning.
        const QString path = test::PutFile(m_dir.filePath("tail.qz"),
                                           test::QuizBytes(Classic()) + QByteArray(500, 'x'));
        const RichQuizRead read = ReadRichQuizFile(path);
        QCOMPARE(read.state, ExtensionState::None);
        QCOMPARE(read.warning, QString());
        QCOMPARE(test::QuizBytes(read.quiz.records), test::QuizBytes(Classic()));
    }

    void fitting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitted");
        const QString seventy = QString(70, QChar(u'ж'));
        QTest::newRow("exactly 70 kept") << seventy << seventy;
        // With 71 characters and no space there is no word to fall back to: 69 are kept and the
        // ellipsis makes the 70th.
        QTest::newRow("71 without a space cut mid-word")
            << seventy + "ж" << QString(69, QChar(u'ж')) + "…";
        // The first 69 characters end inside the twelfth word, so the cut goes back to the end of
        // the eleventh: 64 characters and the ellipsis.
        QTest::newRow("cut at the last word boundary")
            << kLong
            << QStringLiteral("Какой газ растения поглощают из воздуха на свету, а выделяют при…");
        // The 69 letters are followed by a space, so the word is complete at the cut and must not
        // be thrown away.
        QTest::newRow("a word ending at the cut is kept whole")
            << QString(69, QChar(u'а')) + " конец" << QString(69, QChar(u'а')) + "…";
        // The cut falls inside the second word and goes back to the first, which leaves "а," at
        // the end; the comma is dropped so that it does not stand before the ellipsis.
        QTest::newRow("comma before the cut dropped")
            << QString(60, QChar(u'а')) + ", бббббббббб вввв" << QString(60, QChar(u'а')) + "…";
        QTest::newRow("subscript")
            << QStringLiteral("Формула CO₂") << QStringLiteral("Формула CO?");
        QTest::newRow("accented Latin") << QStringLiteral("Émile") << QStringLiteral("?mile");
        // The smiley is two QChars but one character, so it becomes one question mark and not two.
        QTest::newRow("outside the basic plane")
            << QStringLiteral("Смайл 😀!") << QStringLiteral("Смайл ?!");
        // The letter and its combining breve become one letter that windows-1251 has; without
        // composing first the mark would turn into a question mark.
        QTest::newRow("decomposed letter composed")
            << QStringLiteral("и\u0306од") << QStringLiteral("йод");
        // Signs beyond letters that the code page holds must come through as they are.
        QTest::newRow("windows-1251 punctuation kept")
            << QStringLiteral("«№ 5» — €") << QStringLiteral("«№ 5» — €");
    }

    void fitting() {
        QFETCH(QString, text);
        QFETCH(QString, fitted);
        QCOMPARE(FitToRecord(text), fitted);
        QVERIFY(FitToRecord(text).size() <= kTextCapacity);
        // A text fits exactly when fitting would change nothing. The decomposed letter therefore
        // does not fit as given, though its composed form does.
        QCOMPARE(FitsRecord(text), fitted == text);
        // The record holds the fitted text exactly.
        TQuestionRecord record{};
        // Storing the fitted text must not cut or replace anything further, or the record would
        // differ from what FitToRecord promised.
        StoreText(record, QuestionField::Question, FitToRecord(text));
        QCOMPARE(TakeText(record, QuestionField::Question), fitted);
    }

    void slotTexts_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("whole");
        QTest::newRow("all fit") << QStringList{"Вопрос?", "один", "два", "три"} << false;
        QTest::newRow("exactly 70")
            << QStringList{QString(70, QChar(u'ж')), "1", "2", "3"} << false;
        // Empty texts fit like any others and need nothing beside the record.
        QTest::newRow("empty slot") << QStringList{"", "", "", ""} << false;
        QTest::newRow("long question") << QStringList{kLong, "один", "два", "три"} << true;
        // One variant that does not fit is enough to keep the slot's four texts whole beside the
        // record.
        QTest::newRow("a variant outside windows-1251")
            << QStringList{"Кто написал?", "Émile Zola", "два", "три"} << true;
        QTest::newRow("a character outside the basic plane")
            << QStringList{"Что это?", "😀", "два", "три"} << true;
    }

    // Every writer of a slot's texts puts them so: each fitted into the
    // record, over what it held; whole beside it only when one does not fit.
    void slotTexts() {
        QFETCH(QStringList, texts);
        QFETCH(bool, whole);
        const std::array<QString, 4> given{texts[0], texts[1], texts[2], texts[3]};
        // Starts from a record with leftovers and from extras with older texts, so the test shows
        // what is replaced and what stays.
        TQuestionRecord record = Classic()[3];
        RichSlot extras;
        extras.texts = Texts("set before");
        extras.picture = "kept";
        QCOMPARE(FitSlotTexts(given, record, extras), whole);
        // When the new texts fit, the older whole ones must be removed; otherwise readers would go
        // on showing "set before" over the new record.
        QCOMPARE(extras.texts.has_value(), whole);
        if (whole)
            QCOMPARE(*extras.texts, given);
        QCOMPARE(extras.picture, QByteArray("kept"));
        for (int field = 0; field < 4; ++field)
            QCOMPARE(TakeText(record, QuestionField(field)), FitToRecord(given[field]));
        // Storing texts must leave the right variant alone.
        QCOMPARE(TakeRightVariant(record), TakeRightVariant(Classic()[3]));

        // The file's records and extension hold the same.
        const RichQuiz quiz = Rich([&](RichQuiz& q) { q.extras[3].texts = given; });
        // Compares the whole record, leftovers included, so FitSlotTexts and ClassicRecords have
        // to store in the same way.
        QCOMPARE(ClassicRecords(quiz)[3], record);
        QCOMPARE(NeedsExtension(quiz), whole);
        // For texts that fit, the file has no extension and the slot comes back without texts,
        // just as extras was left.
        QCOMPARE(ReadRichQuiz(RichQuizBytes(quiz), "slot.qz").quiz.extras[3].texts, extras.texts);
    }

    void characterCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("cyrillic") << QStringLiteral("жук") << 3;
        // Four QChars, since the smiley is a surrogate pair, but three characters.
        QTest::newRow("a pair outside the basic plane") << QStringLiteral("a😀b") << 3;
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD83D)) + "b" << 2;
        QTest::newRow("a lone low surrogate") << "a" + QString(QChar(0xDE00)) << 2;
        // A pair counts as one character only with the high half first; in this order they are two
        // lone surrogates.
        QTest::newRow("low before high") << QString(QChar(0xDE00)) + QChar(0xD83D) << 2;
    }

    // Every limit counts code points, a lone surrogate one, as toUcs4 does.
    void characterCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(CharacterCount(text), count);
        // Checked against Qt's own conversion as well, so the expected numbers in the rows cannot
        // drift from what toUcs4 gives.
        QCOMPARE(CharacterCount(text), text.toUcs4().size());
    }

    void pictureSuffix_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << test::PngBytes() << "png";
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0rest") << "jpg";
        QTest::newRow("gif") << QByteArray("GIF89a") << "gif";
        // Without a size the array ends at the first zero byte, leaving three bytes; the first two
        // are enough to name the format.
        QTest::newRow("bmp") << QByteArray("BM6\0\0\0") << "bmp";
        // RIFF is shared by several formats, so the name WEBP at offset 8 decides. The size is
        // given because of the zero bytes before it.
        QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << "webp";
        QTest::newRow("tiff, Intel order") << QByteArray("II*\0\x08\0\0\0", 8) << "tiff";
        QTest::newRow("tiff, Motorola order") << QByteArray("MM\0*\0\0\0\x08", 8) << "tiff";
        QTest::newRow("icon") << QByteArray("\0\0\1\0\1\0", 6) << "ico";
        QTest::newRow("raw pixmap") << QByteArray("P6\n4 4\n255\n") << "ppm";
        QTest::newRow("plain bitmap") << QByteArray("P1 4 4\n") << "pbm";
        QTest::newRow("raw greymap") << QByteArray("P5\n") << "pgm";
        // The digit after P must be followed by white space, or ordinary text beginning like this
        // would be named a greymap.
        QTest::newRow("a word starting with P") << QByteArray("P5X") << "bin";
        QTest::newRow("riff but no webp") << QByteArray("RIFF\x10\0\0\0WAVE", 12) << "bin";
        // Bytes that match no known beginning still get a name, "bin", so a picture is stored even
        // when its format is unknown.
        QTest::newRow("zeros") << QByteArray(8, '\0') << "bin";
        QTest::newRow("empty") << QByteArray() << "bin";
    }

    // A picture is named by its first bytes alike in the extension and beside
    // an export, whatever image plugins are installed.
    void pictureSuffix() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QCOMPARE(PictureSuffix(bytes), suffix);
        // An added byte makes the picture of the empty row count as present. It comes last, so it
        // does not alter the first bytes the name depends on.
        const QByteArray file = RichQuizBytes(Rich([&](RichQuiz& q) {
            q.extras[4].picture = bytes + QByteArray(1, 'x'); // never empty
        }));
        // ZIP headers hold names uncompressed, so the name can be searched for in the raw file.
        // Slot 4 is record 5, written with two digits.
        QVERIFY(file.contains(("pictures/05." + suffix).toLatin1()));
    }

    // A file written when a TIFF was stored as "pictures/05.bin" still reads;
    // saved again, its picture takes the name every export gives it.
    void olderPictureNameReads() {
        const QByteArray records = test::QuizBytes(Classic());
        const QByteArray tiff("II*\0\x08\0\0\0tiff", 12);
        // Put together by hand because the present writer would not use the old name. The reader
        // follows the name in the manifest and does not demand that its suffix match the bytes.
        const QByteArray file = test::RecordsWithZip(
            records,
            {{"manifest.json",
              test::ManifestFor(
                  records, {{"questions", QJsonArray{QJsonObject{
                                              {"record", 5}, {"picture", "pictures/05.bin"}}}}})},
             {"pictures/05.bin", tiff, 0}});
        const RichQuizRead read = ReadRichQuiz(file, "old.qz");
        QCOMPARE(read.state, ExtensionState::Read);
        QCOMPARE(read.quiz.extras[4].picture, tiff);
        // The name is worked out again from the picture's bytes on each write, so the old one is
        // not carried along.
        const QByteArray again = RichQuizBytes(read.quiz);
        QVERIFY(again.contains("pictures/05.tiff"));
        QVERIFY(!again.contains("pictures/05.bin"));
        QCOMPARE(ReadRichQuiz(again, "again.qz").quiz, read.quiz);
    }

    void unzipReadsTheExtension_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("list") << "-l" << QStringList{"manifest.json", "pictures/05.png"};
        QTest::newRow("test") << "-t" << QStringList{"No errors detected in compressed data"};
    }

    // unzip lists and tests the extension inside the .qz without a warning.
    void unzipReadsTheExtension() {
        QFETCH(QString, option);
        QFETCH(QStringList, shown);
        // Fails rather than skips when unzip is absent, so the check cannot drop out unnoticed.
        QVERIFY2(HasUnzip(), "unzip is not installed (scripts/install-deps.sh)");
        const QString path = m_dir.filePath("rich.qz");
        WriteRichQuizFile(path, Rich([](RichQuiz& q) {
                              q.extras[4].texts = Texts(kLong);
                              q.extras[4].picture = test::PngBytes(20, 20);
                          }));
        // The output is taken as one text, so a warning is caught whichever of the two streams
        // unzip puts it on.
        QProcess unzip;
        unzip.start("unzip", {option, path});
        QVERIFY(unzip.waitForFinished());
        const QString output =
            QString::fromUtf8(unzip.readAllStandardOutput() + unzip.readAllStandardError());
        QCOMPARE(unzip.exitCode(), 0);
        for (const QString& text : shown)
            QVERIFY2(output.contains(text), qPrintable(output));
        // unzip warns of extra bytes at the beginning when an archive's offsets ignore what stands
        // before it. No warning means the offsets count the records' 18144 bytes too.
        QVERIFY2(!output.contains("warning", Qt::CaseInsensitive), qPrintable(output));
    }

    void soundsKeptByteForByte_data() {
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("WAV") << Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << "wav";
        QTest::newRow("FLAC") << Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << "flac";
        QTest::newRow("Ogg Vorbis") << Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << "ogg";
        QTest::newRow("Opus") << Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS) << "opus";
        QTest::newRow("MP3") << Tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << "mp3";
        // A tag's first ten bytes with no sound after them: the name comes from the beginning
        // alone, and nothing has to be decodable.
        QTest::newRow("MP3 after an ID3 tag") << QByteArray("ID3\x04\0\0\0\0\0\0", 10) << "mp3";
        // Four letters and 24 zero bytes put the codec's name at offset 28, where the first packet
        // of an Ogg file with one segment begins. An unknown codec there gives "bin", not "ogg".
        QTest::newRow("Ogg of another codec")
            << QByteArray("OggS").append(24, '\0').append("\x80theora\0\0", 9) << "bin";
        // The counterpart of the WebP case: RIFF alone does not make a sound, the type at offset 8
        // must be WAVE.
        QTest::newRow("RIFF that is no WAVE") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << "bin";
    }

    // A question's sound is stored as sounds/NN.ext, named by its first bytes,
    // with its length in the manifest, and read back byte for byte; unzip
    // lists and tests it.
    void soundsKeptByteForByte() {
        QFETCH(QByteArray, sound);
        QFETCH(QString, suffix);
        QCOMPARE(SoundSuffix(sound), suffix);
        const RichQuiz quiz = Rich([&](RichQuiz& q) {
            // The same bytes go into two slots with the shortest and the longest length allowed,
            // so both ends of the range are written and read.
            PutSound(q, 4, sound, 1);
            PutSound(q, 62, sound, kSoundLengthLimitMs);
        });
        QVERIFY(NeedsExtension(quiz));
        const QString path = m_dir.filePath("sound.qz");
        WriteRichQuizFile(path, quiz);
        const RichQuizRead read = ReadRichQuizFile(path);
        QCOMPARE(read.state, ExtensionState::Read);
        QVERIFY(read.quiz == quiz);
        QCOMPARE(RichQuizBytes(read.quiz), test::ReadAll(path));

        QVERIFY2(HasUnzip(), "unzip is not installed (scripts/install-deps.sh)");
        int code = -1;
        // code is -1 before this call, so the check for 0 below also fails when unzip did not
        // finish.
        const QString listed = QString::fromUtf8(Unzip({"-l", path}, code));
        QCOMPARE(code, 0);
        // Slots 4 and 62 are records 5 and 63, and the entry names count from 1.
        for (const QString& name : {"sounds/05." + suffix, "sounds/63." + suffix})
            QVERIFY2(listed.contains(name), qPrintable(listed));
        QVERIFY2(!listed.contains("warning", Qt::CaseInsensitive), qPrintable(listed));
        // -p writes the entry's contents and nothing else, so another program gets back exactly
        // the sound that was put in.
        QCOMPARE(Unzip({"-p", path, "sounds/63." + suffix}, code), sound);
        const QJsonArray questions =
            QJsonDocument::fromJson(Unzip({"-p", path, "manifest.json"}, code))
                .object()
                .value("questions")
                .toArray();
        // The manifest lists the two slots that have something beyond their record, not all 63.
        QCOMPARE(questions.size(), 2);
        // The object is compared as a whole: a slot with just a sound must carry no key for texts
        // or a picture.
        QCOMPARE(questions[1].toObject(), (QJsonObject{{"record", 63},
                                                       {"sound", "sounds/63." + suffix},
                                                       {"sound_ms", kSoundLengthLimitMs}}));
        QVERIFY(Unzip({"-t", path}, code).contains("No errors detected in compressed data"));
        QCOMPARE(code, 0);
    }

    // A sound of exactly 8 MiB is written and read back.
    void aSoundAtItsByteLimit() {
        // The limit itself is allowed; writerRefusesPastLimits tries one byte more. The bytes are
        // no real sound, which neither the writer nor the reader objects to.
        const RichQuiz quiz =
            Rich([](RichQuiz& q) { PutSound(q, 0, QByteArray(kSoundByteLimit, '\x55'), 60000); });
        QCOMPARE(RichQuizFault(quiz), QString());
        const RichQuizRead read = ReadRichQuiz(RichQuizBytes(quiz), "big.qz");
        QCOMPARE(read.state, ExtensionState::Read);
        QVERIFY(read.quiz == quiz);
    }

    void writtenAsBefore_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("texts and pictures") << "rich.qz";
        QTest::newRow("a title") << "title.qz";
    }

    // Files this writer wrote before a quiz could hold sounds: read and
    // written again, the same bytes.
    void writtenAsBefore() {
        QFETCH(QString, name);
        // The folder comes from a macro set by the build and is joined to the slash at compile
        // time.
        const QByteArray before = test::ReadAll(QStringLiteral(TRIMARKA_RICHQUIZ_SEEDS "/") + name);
        QVERIFY(!before.isEmpty());
        const RichQuizRead read = ReadRichQuiz(before, name);
        QCOMPARE(read.state, ExtensionState::Read);
        // Any change in the order of entries, their compression or the manifest's layout shows
        // here. Files made anew with the present writer would prove nothing, so the stored ones
        // have to stay as they are.
        QCOMPARE(RichQuizBytes(read.quiz), before);
    }

    void writerRefusesPastLimits_data() {
        QTest::addColumn<RichQuiz>("quiz");
        QTest::addColumn<QString>("fault");
        // Slot 4 is question 5, the fifth cell of game 1. The message must give the place in the
        // same way a user sees it.
        QTest::newRow("question") << Rich([](RichQuiz& q) {
            q.extras[4].texts = Texts(QString(301, 'q'));
        }) << "Вопрос 5 (гейм 1, клетка Д): вопрос длиннее 300 знаков";
        // A game has 9 cells, so slot 9 is the first cell of game 2. 121 characters is one past
        // the limit for a variant.
        QTest::newRow("variant") << Rich([](RichQuiz& q) {
            q.extras[9].texts = Texts("?", QString(121, 'v'));
        }) << "Вопрос 10 (гейм 2, клетка А): вариант 1 длиннее 120 знаков";
        QTest::newRow("title") << Rich([](RichQuiz& q) { q.titles[6] = QString(41, 't'); })
                               << "Гейм 7: название длиннее 40 знаков";
        QTest::newRow("picture") << Rich([](RichQuiz& q) {
            q.extras[0].picture = QByteArray(kPictureByteLimit + 1, 'p');
        }) << "Вопрос 1 (гейм 1, клетка А): картинка больше 4 МиБ";
        QTest::newRow("sound") << Rich([](RichQuiz& q) {
            PutSound(q, 0, QByteArray(kSoundByteLimit + 1, 's'), 1000);
        }) << "Вопрос 1 (гейм 1, клетка А): звук больше 8 МиБ";
        QTest::newRow("sound's length")
            << Rich([](RichQuiz& q) { PutSound(q, 10, "s", kSoundLengthLimitMs + 1); })
            << "Вопрос 11 (гейм 2, клетка Б): звук длиннее 3 мин";
        // A sound and its length go together: this row leaves out the length, the next one the
        // sound, and both are refused.
        QTest::newRow("a sound without its length")
            << Rich([](RichQuiz& q) { PutSound(q, 10, "s", 0); })
            << "Вопрос 11 (гейм 2, клетка Б): у звука не указана длина";
        QTest::newRow("a length without a sound")
            << Rich([](RichQuiz& q) { PutSound(q, 10, {}, 1000); })
            << "Вопрос 11 (гейм 2, клетка Б): указана длина звука, а звука нет";
        const QByteArray picture(kPictureByteLimit, 'p');
        const QByteArray sound(kSoundByteLimit, 's');
        // Sixteen pictures of 4 MiB come to exactly 64 MiB, which is already refused although none
        // is too large by itself.
        QTest::newRow("pictures together") << Rich([&](RichQuiz& q) {
            for (int slot = 0; slot < 16; ++slot)
                q.extras[slot].picture = picture;
        }) << "Картинки вместе больше 64 МиБ";
        QTest::newRow("sounds together") << Rich([&](RichQuiz& q) {
            for (int slot = 0; slot < 8; ++slot)
                PutSound(q, slot, sound, 1000);
        }) << "Звуки вместе больше 64 МиБ";
        // Eight sounds one byte short of 8 MiB add up to 64 MiB less 8 bytes, so they pass as
        // sounds; the picture's 4 MiB takes the sum over, and the message has to name both kinds.
        QTest::newRow("pictures and sounds together") << Rich([&](RichQuiz& q) {
            q.extras[0].picture = picture;
            for (int slot = 0; slot < 8; ++slot)
                PutSound(q, slot + 1, sound.left(kSoundByteLimit - 1), 1000);
        }) << "Картинки и звуки вместе больше 64 МиБ";
    }

    // Nothing is written for a quiz its own reader would refuse.
    void writerRefusesPastLimits() {
        QFETCH(RichQuiz, quiz);
        QFETCH(QString, fault);
        QCOMPARE(RichQuizFault(quiz), fault);
        // A classic file stands at the path first, so the test can show that a refused save does
        // not touch it.
        const QString path = test::PutFile(m_dir.filePath("kept.qz"), test::QuizBytes(Classic()));
        // The limits are checked before the file is opened for writing or replaced; an error in
        // the middle could cost the user the former quiz.
        QVERIFY_THROWS_EXCEPTION(RichQuizError, WriteRichQuizFile(path, quiz));
        QCOMPARE(test::ReadAll(path), test::QuizBytes(Classic()));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ExtensionFault>("fault");
        QTest::addColumn<QString>("reason");
        const QByteArray records = test::QuizBytes(Classic());
        // Names one picture for record 1. Rows that include that entry are sound up to the one
        // thing they try, so another fault cannot be the reason for the refusal.
        const QByteArray manifest = test::ManifestFor(
            records, {{"questions",
                       QJsonArray{QJsonObject{{"record", 1}, {"picture", "pictures/01.png"}}}}});
        const QByteArray png = test::PngBytes(8, 8);
        // Puts the manifest in front of the entries given. The list is taken by value, so the
        // caller's own is not changed.
        const auto withManifest = [&](QList<test::ZipEntry> entries) {
            entries.prepend({"manifest.json", manifest});
            return test::RecordsWithZip(records, entries);
        };
        // An archive with nothing wrong, from which the cut, changed and damaged rows are made.
        const QByteArray good = withManifest({{"pictures/01.png", png, 0}});

        QTest::newRow("traversal name")
            << withManifest({{"../evil.png", png}}) << ExtensionFault::UnsafeName
            << "недопустимое имя в архиве: ../evil.png";
        // The climb out of the folder is hidden behind a harmless first part, so checking just the
        // start of a name would miss it.
        QTest::newRow("traversal inside")
            << withManifest({{"pictures/../../evil", png}}) << ExtensionFault::UnsafeName
            << "недопустимое имя в архиве";
        QTest::newRow("absolute name")
            << withManifest({{"/tmp/evil.png", png}}) << ExtensionFault::UnsafeName
            << "недопустимое имя в архиве: /tmp/evil.png";
        // Some systems take a backslash as a separator, so it is refused wherever the program
        // runs.
        QTest::newRow("backslash name")
            << withManifest({{"..\\evil.png", png}}) << ExtensionFault::UnsafeName
            << "недопустимое имя в архиве";
        // ZIP keeps the Unix mode in the upper 16 bits of the attributes, hence the shift; 0120000
        // marks a symbolic link. The name is the one the manifest expects, so the link is the
        // fault found.
        QTest::newRow("symbolic link")
            << withManifest({{"pictures/01.png", "/etc/passwd", 0, 0120777u << 16}})
            << ExtensionFault::Link << "ссылка в архиве: pictures/01.png";
        // The picture, the manifest and kRichEntryLimit small entries make two more than the
        // limit. The picture is there so that the manifest is satisfied.
        QList<test::ZipEntry> many{{"pictures/01.png", png, 0}};
        for (int i = 0; i < kRichEntryLimit; ++i)
            many.append({QStringLiteral("extra/%1").arg(i), "x", 0});
        QTest::newRow("too many entries")
            << withManifest(many) << ExtensionFault::TooManyEntries << "в архиве больше 200 файлов";
        // Over the limit by the length of the small picture, and stored uncompressed, so the size
        // in the header is true.
        QTest::newRow("oversized picture")
            << withManifest({{"pictures/01.png", png + QByteArray(kPictureByteLimit, '\0'), 0}})
            << ExtensionFault::EntryTooLarge << "файл в архиве больше допустимого: pictures/01.png";
        // 64 MiB of zeros deflate to a small part of that, so the file itself stays small. The
        // entry has to be judged by the size it expands to.
        QTest::newRow("zip bomb") << withManifest({{"pictures/01.png",
                                                    QByteArray(64 * 1024 * 1024, '\0'), 8}})
                                  << ExtensionFault::EntryTooLarge
                                  << "файл в архиве больше допустимого: pictures/01.png";
        // The header admits to 100 bytes while the data expands to 32 MiB, so the check of the
        // stated size passes. The reader must notice while expanding that more comes out than was
        // announced.
        QTest::newRow("zip bomb with a lying size")
            << LyingSize(withManifest({{"pictures/01.png", QByteArray(32 * 1024 * 1024, '\0'), 8}}),
                         "pictures/01.png", 100)
            << ExtensionFault::Damaged << "архив повреждён";
        // The record that ends a ZIP takes 22 bytes, so cutting 30 removes it and the last part of
        // the directory before it.
        QTest::newRow("truncated")
            << good.left(good.size() - 30) << ExtensionFault::Damaged << "архив повреждён";
        // Leaves 200 bytes after the records: the beginning of an archive is there, but no
        // directory. That counts as damage and not as trailing bytes to be ignored.
        QTest::newRow("cut after the first entry")
            << good.left(kFileSize + 200) << ExtensionFault::Damaged << "архив повреждён";
        QTest::newRow("foreign zip")
            << test::RecordsWithZip(records, {{"readme.txt", "hello"}})
            << ExtensionFault::NoManifest << "в архиве нет описания дополнения";
        // Any ZIP may hold a file of this name, so its contents must also show that it describes a
        // quiz.
        QTest::newRow("foreign manifest")
            << test::RecordsWithZip(records, {{"manifest.json", R"({"name":"other"})"}})
            << ExtensionFault::NoManifest << "в архиве нет описания дополнения";
        QTest::newRow("newer version")
            << test::RecordsWithZip(
                   records, {{"manifest.json", test::ManifestFor(records, {{"version", 2}})}})
            << ExtensionFault::UnsupportedVersion << "версия дополнения 2 не поддерживается";
        QByteArray changed = good;
        // Byte 0 is the length of the first question and byte 1 its first character. The archive
        // stays intact but no longer belongs to these records, as after a save by a program that
        // knows just the records.
        changed[1] = 'X';
        QTest::newRow("records changed")
            << changed << ExtensionFault::RecordsChanged << "записи изменены другой программой";
        // The archive is built around the shortened text and is itself in order, so the fault lies
        // with the manifest and not with the ZIP.
        QTest::newRow("broken JSON")
            << test::RecordsWithZip(records,
                                    {{"manifest.json", manifest.left(manifest.size() - 2)}})
            << ExtensionFault::BadManifest << "описание дополнения повреждено";
        // The manifest names pictures/01.png and the archive has no such entry.
        QTest::newRow("picture missing")
            << withManifest({}) << ExtensionFault::BadManifest << "описание дополнения повреждено";
        // Records are numbered 1 to 63 in the manifest, so 64 is the first number past the end.
        QTest::newRow("record out of range")
            << test::RecordsWithZip(
                   records,
                   {{"manifest.json",
                     test::ManifestFor(records,
                                       {{"questions", QJsonArray{QJsonObject{{"record", 64}}}}})}})
            << ExtensionFault::BadManifest << "описание дополнения повреждено";
        // The writer's limits apply on reading as well: 301 characters is one too many, even in an
        // archive that is otherwise in order.
        QTest::newRow("question over 300")
            << test::RecordsWithZip(
                   records,
                   {{"manifest.json",
                     test::ManifestFor(
                         records, {{"questions",
                                    QJsonArray{QJsonObject{
                                        {"record", 2},
                                        {"texts", QJsonArray{QString(301, 'q'), "", "", ""}}}}}})}})
            << ExtensionFault::BadManifest << "описание дополнения повреждено";
        // Seven titles, as there are games, so the count is right and the 41 characters of the
        // first are the fault.
        QTest::newRow("title over 40")
            << test::RecordsWithZip(
                   records,
                   {{"manifest.json",
                     test::ManifestFor(records, {{"titles", QJsonArray{QString(41, 't'), "", "", "",
                                                                       "", "", ""}}})}})
            << ExtensionFault::BadManifest << "описание дополнения повреждено";

        const QByteArray wav = test::WaveBytes(8000, 1, QByteArray(1600, '\0'));
        // Builds a manifest with one entry for record 1 and whatever sound keys the row tries,
        // followed by the archive entries.
        const auto withSound = [&](QJsonObject entry, QList<test::ZipEntry> entries) {
            entry.insert("record", 1);
            entries.prepend(
                {"manifest.json", test::ManifestFor(records, {{"questions", QJsonArray{entry}}})});
            return test::RecordsWithZip(records, entries);
        };
        const QList<test::ZipEntry> sound{{"sounds/01.wav", wav, 0}};
        // For rows that differ in the manifest entry alone: the archive holds a good sound and the
        // fault is the same each time.
        const auto badSound = [&](const char* row, const QJsonObject& entry) {
            QTest::newRow(row) << withSound(entry, sound) << ExtensionFault::BadManifest
                               << "описание дополнения повреждено";
        };
        badSound("a sound without its length", {{"sound", "sounds/01.wav"}});
        badSound("a length without a sound", {{"sound_ms", 100}});
        badSound("a sound of no length", {{"sound", "sounds/01.wav"}, {"sound_ms", 0}});
        badSound("a negative length", {{"sound", "sounds/01.wav"}, {"sound_ms", -100}});
        // One millisecond past the limit, and refused by the manifest's number without measuring
        // the sound.
        badSound("a sound past 3 minutes",
                 {{"sound", "sounds/01.wav"}, {"sound_ms", kSoundLengthLimitMs + 1}});
        // 100.5 must not be rounded to a whole number, nor may the text "100" in the next row be
        // converted to one.
        badSound("a fractional length", {{"sound", "sounds/01.wav"}, {"sound_ms", 100.5}});
        badSound("a length in quotes", {{"sound", "sounds/01.wav"}, {"sound_ms", "100"}});
        badSound("a sound not in the archive", {{"sound", "sounds/02.wav"}, {"sound_ms", 100}});
        badSound("a sound's name that is no text", {{"sound", 1}, {"sound_ms", 100}});
        // A null name is still a key that is present, so it must not be treated as a slot without
        // a sound.
        badSound("a sound's name that is null", {{"sound", QJsonValue()}, {"sound_ms", 100}});
        // The entry exists and the length is valid, but there are no bytes to play.
        QTest::newRow("an empty sound")
            << withSound({{"sound", "sounds/01.wav"}, {"sound_ms", 100}},
                         {{"sounds/01.wav", {}, 0}})
            << ExtensionFault::BadManifest << "описание дополнения повреждено";
        QTest::newRow("oversized sound")
            << withSound({{"sound", "sounds/01.wav"}, {"sound_ms", 100}},
                         {{"sounds/01.wav", wav + QByteArray(kSoundByteLimit, '\0'), 0}})
            << ExtensionFault::EntryTooLarge << "файл в архиве больше допустимого: sounds/01.wav";
        // The same trick as with the picture, tried on a sound because its size limit is a
        // different one.
        QTest::newRow("sound bomb with a lying size")
            << LyingSize(withSound({{"sound", "sounds/01.wav"}, {"sound_ms", 100}},
                                   {{"sounds/01.wav", QByteArray(32 * 1024 * 1024, '\0'), 8}}),
                         "sounds/01.wav", 100)
            << ExtensionFault::Damaged << "архив повреждён";
        // Bits are flipped in two places of the good archive, one near its end among the directory
        // data and one 60 bytes after the records, inside the first entry.
        QByteArray damaged = good;
        damaged[damaged.size() - 40] = char(damaged[damaged.size() - 40] ^ 0x55);
        damaged[kFileSize + 60] = char(damaged[kFileSize + 60] ^ 0x55);
        QTest::newRow("damaged bytes") << damaged << ExtensionFault::Damaged << "";
    }

    // A refused extension gives why as a value and one line naming the file
    // and why, and the classic quiz; the file is left as it was.
    void refusals() {
        QFETCH(QByteArray, file);
        QFETCH(ExtensionFault, fault);
        QFETCH(QString, reason);
        const QString path = test::PutFile(m_dir.filePath("hostile.qz"), file);
        const RichQuizRead read = ReadRichQuizFile(path);
        // Changed records give Stale, the other faults Refused: in the first case the extension is
        // readable but out of date.
        QCOMPARE(read.state, fault == ExtensionFault::RecordsChanged ? ExtensionState::Stale
                                                                     : ExtensionState::Refused);
        QCOMPARE(read.refusal.fault, fault);
        // Compared by its beginning, since a row may give the reason without the name of the entry
        // that follows it.
        QVERIFY2(read.refusal.Reason().startsWith(reason), qPrintable(read.refusal.Reason()));
        QCOMPARE(read.warning, "hostile.qz: " + read.refusal.Text());
        QVERIFY2(read.warning.startsWith("hostile.qz: дополнение после вопросов не прочитано (" +
                                         reason),
                 qPrintable(read.warning));
        QVERIFY(!read.warning.contains('\n'));
        RichQuiz classic;
        // Read with the classic reader, which ignores what follows the records, so the expected
        // quiz does not depend on the code under test for extensions.
        classic.records = ReadQuestionFile(path);
        // The whole quiz is compared: no title, picture or sound read before the fault was found
        // may remain in it.
        QCOMPARE(read.quiz, classic);
        // Reading must not repair or cut the file; the user may still want the extension for
        // another program.
        QCOMPARE(test::ReadAll(path), file);
    }

    // A file past 64 MiB keeps its records and loses its extension.
    void oversizedFile() {
        const QByteArray records = test::QuizBytes(Classic());
        // The one large entry fills the 64 MiB limit by itself, and the records and headers take
        // the file past it. The entry is too large as well, so FileTooLarge shows that the file's
        // size is judged first.
        QByteArray file =
            test::RecordsWithZip(records, {{"manifest.json", test::ManifestFor(records)},
                                           {"big", QByteArray(kRichFileLimit, '\1'), 0}});
        const RichQuizRead read = ReadRichQuiz(file, "big.qz");
        QCOMPARE(read.state, ExtensionState::Refused);
        QCOMPARE(read.refusal.fault, ExtensionFault::FileTooLarge);
        QCOMPARE(read.warning,
                 QStringLiteral("big.qz: дополнение после вопросов не прочитано (файл больше 64 "
                                "МиБ); вопросы взяты из классических записей"));
        QCOMPARE(test::QuizBytes(read.quiz.records), records);
    }

private:
    // The archive with the sizes of entry name in its headers set to size,
    // smaller than it expands to.
    static QByteArray LyingSize(QByteArray file, const QByteArray& name, quint32 size) {
        // Writes the size as four bytes, lowest first, as ZIP stores numbers: 100 becomes 64 00 00
        // 00 in hex.
        const auto put = [&](qsizetype at) {
            for (int i = 0; i < 4; ++i)
                file[at + i] = char((size >> (8 * i)) & 0xff);
        };
        // Local headers, searched for after the records so that quiz text cannot match. The name
        // starts 30 bytes into the header and the expanded size is at 22; the packed size is left
        // alone so the data can still be found.
        for (qsizetype at = file.indexOf("PK\x03\x04", kFileSize); at >= 0;
             at = file.indexOf("PK\x03\x04", at + 4))
            if (file.mid(at + 30, name.size()) == name)
                put(at + 22);
        // The directory repeats the size, there at 24 with the name at 46. Both copies are
        // changed, since a mismatch between them would give the lie away before anything was
        // expanded.
        for (qsizetype at = file.indexOf("PK\x01\x02", kFileSize); at >= 0;
             at = file.indexOf("PK\x01\x02", at + 4))
            if (file.mid(at + 46, name.size()) == name)
                put(at + 24);
        return file;
    }

    // Lives as long as the test object, so it serves all the tests and is removed with its files
    // at the end.
    QTemporaryDir m_dir;
};

// These tests show no window, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestRichQuiz)
#include "tst_richquiz.moc"
