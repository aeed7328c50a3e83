// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cuefiles.h"
#include "filebytes.h"
#include "mediadevice.h"
#include "soundbytes.h"
#include "soundfilesource.h"
#include "soundlimits.h"
#include "soundprobe.h"
#include "soundtext.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace trimarka;
using test::EncodedSound;
using test::ToneFrames;
using test::WaveBytes;

namespace {

constexpr int kRate = 48000;
// libsndfile formats join a container and a sample coding in one number, here WAV with 16-bit
// samples.
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kFlac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

// One second of 440 Hz at half of full scale.
QByteArray Tone(int format, int channels = 1, double seconds = 1) {
    return EncodedSound(format, kRate, channels, ToneFrames(440, kRate, channels, seconds));
}

// A tone of 0 Hz never leaves zero. In FLAC such sound packs into very few bytes, which lets a row
// reach the length limit while far below the byte limit.
QByteArray Silence(int format, int rate, double seconds) {
    return EncodedSound(format, rate, 1, ToneFrames(0, rate, 1, seconds));
}

// Cuts by bytes, not by time: what is left keeps the header at the front and loses the end.
QByteArray FirstHalf(const QByteArray& bytes) {
    return bytes.first(bytes.size() / 2);
}

struct Heard {
    double hz = 0;   // from the rising zero crossings of the first channel
    double peak = 0; // of full scale
};

// Measures what the source really plays, by reading it from its present position to its end. It
// leaves the source there, so a second call needs a Rewind first.
Heard Listen(SoundFileSource& source) {
    const QByteArray bytes = source.readAll();
    const auto* samples = reinterpret_cast<const short*>(bytes.constData());
    // A frame is one sample for each channel: 192000 bytes of stereo are 96000 samples and 48000
    // frames.
    const qsizetype frames = bytes.size() / qsizetype(sizeof(short)) / source.ChannelCount();
    int rising = 0;
    int peak = 0;
    // Starts at 1 because each step compares a frame with the one before it.
    for (qsizetype i = 1; i < frames; ++i) {
        const short before = samples[(i - 1) * source.ChannelCount()];
        const short now = samples[i * source.ChannelCount()];
        // A wave rises through zero once in each period, so these crossings count the periods.
        // Zero itself counts as above, so a sample that lands on it is not counted twice.
        rising += before < 0 && now >= 0;
        // Widened to int first, because 32768, the size of the lowest sample, does not fit in a
        // short.
        peak = std::max(peak, std::abs(int(now)));
    }
    // Crossings divided by the seconds heard: 440 of them in 48000 frames at 48000 a second make
    // 440 Hz.
    return {rising * double(source.SampleRate()) / double(frames), peak / 32768.0};
}

} // namespace

class TestSoundProbe : public QObject {
    Q_OBJECT

private slots:
    // Mono and stereo are mixed among the formats, so a channel count that was assumed and not
    // read would show up.
    void acceptsAndDecodesEachFormat_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<SoundFormat>("format");
        QTest::addColumn<int>("channels");

        QTest::newRow("WAV") << Tone(kWav) << SoundFormat::Wav << 1;
        QTest::newRow("FLAC") << Tone(kFlac, 2) << SoundFormat::Flac << 2;
        QTest::newRow("Ogg Vorbis")
            << Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << SoundFormat::OggVorbis << 1;
        QTest::newRow("Opus") << Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS, 2) << SoundFormat::Opus << 2;
        QTest::newRow("MP3") << Tone(kMp3) << SoundFormat::Mp3 << 1;
    }
    void acceptsAndDecodesEachFormat() {
        QFETCH(QByteArray, bytes);
        QFETCH(SoundFormat, format);
        QFETCH(int, channels);

        const SoundProbe probe = ProbeSound(bytes);
        QVERIFY2(probe.Accepted(), qPrintable(probe.error));
        QCOMPARE(probe.format, format);
        // The name found from the bytes alone must agree with the format the full probe reports.
        QCOMPARE(SoundFormatNameOf(bytes), SoundFormatName(format));
        QCOMPARE(probe.channels, channels);
        QCOMPARE(probe.sampleRate, kRate);
        // Lossy coders work in blocks and may pad the ends, so the second is allowed to be 30 ms
        // off.
        QVERIFY2(qAbs(probe.lengthMs - 1000) <= 30, qPrintable(QString::number(probe.lengthMs)));

        const auto source = SoundFileSource::FromBytes(bytes);
        QCOMPARE(source->ChannelCount(), channels);
        const Heard heard = Listen(*source);
        QVERIFY2(qAbs(heard.hz - 440) < 5, qPrintable(QString::number(heard.hz)));
        // The tone was made at half of full scale; the band from 0.45 to 0.6 leaves room for the
        // overshoot of lossy coding but not for a wrong sample scale.
        QVERIFY2(heard.peak > 0.45 && heard.peak < 0.6, qPrintable(QString::number(heard.peak)));
        // Played again from the start, as a repeated cue is.
        source->Rewind();
        // The first listening read to the end, so without a working Rewind there would be no
        // frames left to hear.
        QVERIFY(qAbs(Listen(*source).hz - 440) < 5);
    }

    // The error column holds the beginning of the expected message, so a row can stop before the
    // details that depend on the encoder.
    void verdicts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // empty: accepted

        // 48 kHz stereo 16-bit WAV of exactly 8 MiB, 43.7 s.
        const QByteArray eightMiB = WaveBytes(kRate, 2, QByteArray(kSoundByteLimit - 44, '\0'));
        QTest::newRow("8 MiB") << eightMiB << QString();
        // The byte is added after the sound data, so it is the size of the whole file that is
        // limited, header included.
        QTest::newRow("8 MiB and a byte")
            << eightMiB + QByteArray(1, '\0') << QStringLiteral("звук больше 8 МиБ");
        // Exactly the limit is still accepted; the next row, a tenth of a second longer, is not.
        QTest::newRow("3 minutes") << Silence(kFlac, 8000, 180) << QString();
        QTest::newRow("3 minutes and a tenth")
            << Silence(kFlac, 8000, 180.1) << QStringLiteral("звук длиннее 3 мин");
        // The last argument is the data size written in the header. At 8000 Hz and two bytes a
        // sample a second takes 16000 bytes, so the header claims 240 s over the one that is
        // there, and the limit goes by the claim.
        QTest::newRow("a header claiming 4 minutes over 1 s")
            << WaveBytes(8000, 1, QByteArray(16000, '\0'), 4 * 60 * 16000)
            << QStringLiteral("звук длиннее 3 мин");

        // The header claims 160000 bytes and 16000 follow. Ten seconds is within the limit, so
        // here it is the missing sound that is reported.
        QTest::newRow("WAV claiming 10 s over 1 s")
            << WaveBytes(8000, 1, QByteArray(16000, '\0'), 10 * 16000)
            << QStringLiteral("звук короче, чем сказано в его заголовке: 1,0 с вместо 10,0 с");
        // The expected text ends before the two lengths, since where the cut falls in time depends
        // on the encoder.
        QTest::newRow("MP3 cut in half")
            << FirstHalf(Tone(kMp3, 1, 2))
            << QStringLiteral("звук короче, чем сказано в его заголовке: ");
        QTest::newRow("FLAC cut in half")
            << FirstHalf(Tone(kFlac, 1, 2)) << QStringLiteral("звук повреждён: читается лишь до");
        QTest::newRow("Ogg Vorbis cut in half") << FirstHalf(Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS))
                                                << QStringLiteral("звук не читается");

        QTest::newRow("text") << QByteArray("Тримарка\n") << QStringLiteral("звук не читается");
        QTest::newRow("no bytes") << QByteArray() << QStringLiteral("звук не читается");
        QTest::newRow("AIFF") << Tone(SF_FORMAT_AIFF | SF_FORMAT_PCM_16)
                              << QStringLiteral(
                                     "звук не в формате WAV, FLAC, Ogg Vorbis, Opus или MP3");
        // 1000 bytes are 500 frames, a full second at this rate, so nothing but the rate is wrong.
        QTest::newRow("500 Hz") << WaveBytes(500, 1, QByteArray(1000, '\0'))
                                << QStringLiteral("частота звука 500 Гц, а играются от 1000 до "
                                                  "384000 Гц");
        QTest::newRow("no frames") << WaveBytes(8000, 1, {}) << QStringLiteral("звук пустой");
    }
    void verdicts() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);

        const SoundProbe probe = ProbeSound(bytes);
        // The empty text needs its own branch: every message starts with it, so the prefix check
        // would let any failure pass.
        if (error.isEmpty())
            QVERIFY2(probe.Accepted(), qPrintable(probe.error));
        else
            QVERIFY2(probe.error.startsWith(error), qPrintable(probe.error));
    }

    // What the game checks as a question opens: the header and the end, not
    // the whole sound, against the length the quiz gives.
    void checksTheHeaderCheaply_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<QString>("error"); // empty: plays

        const QByteArray ogg = Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 2);
        const QByteArray opus = Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS, 2, 2);
        // Five formats, each two seconds long, go through the same four cases, so they must agree
        // on what counts as the right length.
        for (const auto& [name, bytes] :
             {std::pair{"WAV", Tone(kWav, 1, 2)}, std::pair{"FLAC", Tone(kFlac, 2, 2)},
              std::pair{"Ogg Vorbis", ogg}, std::pair{"Opus", opus},
              std::pair{"MP3", Tone(kMp3, 1, 2)}}) {
            QTest::addRow("%s", name) << bytes << qint64(2000) << QString();
            QTest::addRow("%s, a twentieth shorter than said", name)
                << bytes << qint64(2100) << QString();
            // 2200 ms against the 2000 in the file is refused, while the 2100 of the row above was
            // let through.
            QTest::addRow("%s, said to be 2.2 s", name)
                << bytes << qint64(2200)
                << QStringLiteral("звук длится 2,0 с, а в файле вопросов записано 2,2 с");
            // Ogg without its last page gives no length; the others keep it.
            QTest::addRow("%s cut in half", name)
                << FirstHalf(bytes) << qint64(2000)
                << (QByteArray(name) == "WAV"    ? QStringLiteral("звук длится 1,0 с")
                    : QByteArray(name) == "Opus" ? QStringLiteral("звук не читается")
                    : QByteArray(name) == "Ogg Vorbis"
                        ? QStringLiteral("звук повреждён: его длина не читается")
                        : QStringLiteral("звук повреждён: его конец не читается"));
        }
        // A short sound gets more room than a twentieth, which would be some 15 ms here: 90 ms off
        // is accepted and the 110 ms of the next row is not.
        QTest::newRow("0.3 s said to be 0.39 s") << Tone(kWav, 1, 0.3) << qint64(390) << QString();
        QTest::newRow("0.3 s said to be 0.41 s")
            << Tone(kWav, 1, 0.3) << qint64(410)
            << QStringLiteral("звук длится 0,3 с, а в файле вопросов записано 0,4 с");
        // All four minutes are really there and the quiz says one second. The message is about the
        // limit, so that is checked before the two lengths are compared.
        QTest::newRow("a header claiming 4 minutes")
            << WaveBytes(8000, 1, QByteArray(4 * 60 * 16000, '\0')) << qint64(1000)
            << QStringLiteral("звук длиннее 3 мин");
        // Likewise an empty sound is called empty, not shorter than the quiz says.
        QTest::newRow("no frames")
            << WaveBytes(8000, 1, {}) << qint64(1000) << QStringLiteral("звук пустой");
        QTest::newRow("text") << QByteArray("Тримарка\n") << qint64(1000)
                              << QStringLiteral("звук не читается");
        QTest::newRow("AIFF") << Tone(SF_FORMAT_AIFF | SF_FORMAT_PCM_16) << qint64(1000)
                              << QStringLiteral(
                                     "звук не в формате WAV, FLAC, Ogg Vorbis, Opus или MP3");
        QTest::newRow("500 Hz") << WaveBytes(500, 1, QByteArray(1000, '\0')) << qint64(1000)
                                << QStringLiteral("частота звука 500 Гц");
    }
    void checksTheHeaderCheaply() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, lengthMs);
        QFETCH(QString, error);

        // Takes the length the quiz gives as a second argument, which ProbeSound does not have.
        const SoundProbe probe = CheckSoundHeader(bytes, lengthMs);
        if (error.isEmpty()) {
            QVERIFY2(probe.Accepted(), qPrintable(probe.error));
            // The accepted rows last two seconds, except the one of 0.3 s; its given length of 390
            // ms is what excuses it from this check.
            QVERIFY2(qAbs(probe.lengthMs - 2000) <= 30 || lengthMs < 1000,
                     qPrintable(QString::number(probe.lengthMs)));
        } else
            QVERIFY2(probe.error.startsWith(error), qPrintable(probe.error));
    }

    void readsASoundFileWithinItsLimit() {
        QTemporaryDir folder;
        const QByteArray tone = Tone(kFlac);
        const SoundFile read = ReadSoundFile(test::PutFile(folder.filePath("tone.flac"), tone));
        QVERIFY2(read.probe.Accepted(), qPrintable(read.probe.error));
        // The bytes come back as they are in the file, still encoded.
        QCOMPARE(read.bytes, tone);

        // The sound data alone fills the limit, so the header in front of it takes the file over.
        const SoundFile large = ReadSoundFile(test::PutFile(
            folder.filePath("large.wav"), WaveBytes(kRate, 2, QByteArray(kSoundByteLimit, '\0'))));
        QCOMPARE(large.probe.error, "звук больше 8 МиБ");
        // A refused file hands back no bytes, so a caller cannot keep them by mistake.
        QVERIFY(large.bytes.isEmpty());

        // The part after the colon is the system's own message, passed on so that the reader
        // learns why the file could not be read.
        QCOMPARE(ReadSoundFile(folder.filePath("missing.wav")).probe.error,
                 "файл звука не читается: No such file or directory");
    }

    // Lengths and moments as the editor and the console show them.
    void timeTexts_data() {
        // One time is shown in two ways: a length is rounded to the nearest second but never below
        // 0:01, and a moment is rounded down.
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("moment");
        QTest::newRow("the start") << qint64(0) << "0:01"
                                   << "0:00";
        QTest::newRow("a moment") << qint64(1) << "0:01"
                                  << "0:00";
        // 21499 ms is just under the half second, so both texts give 0:21.
        QTest::newRow("rounded down") << qint64(21499) << "0:21"
                                      << "0:21";
        // 59500 ms rounds up to 60 s as a length, which must carry over to 1:00 and not read 0:60;
        // as a moment it is still 0:59.
        QTest::newRow("rounded up") << qint64(59500) << "1:00"
                                    << "0:59";
        QTest::newRow("the limit") << kSoundLengthLimitMs << "3:00"
                                   << "3:00";
    }
    void timeTexts() {
        QFETCH(qint64, ms);
        QFETCH(QString, length);
        QFETCH(QString, moment);
        QCOMPARE(SoundLengthText(ms), length);
        QCOMPARE(SoundTimeText(ms), moment);
    }

    void noFormatNamedForWhatIsNoneOfThem() {
        // The encoder writes AIFF without trouble, so what leaves it unnamed is the list of
        // accepted formats.
        QCOMPARE(SoundFormatNameOf(Tone(SF_FORMAT_AIFF | SF_FORMAT_PCM_16)), QString());
        QCOMPARE(SoundFormatNameOf("Тримарка\n"), QString());
        QCOMPARE(SoundFormatNameOf({}), QString());
    }

    // The source does its own checking and throws, so bad bytes are stopped even when no probe
    // came first.
    void sourceRefusesWhatIsNoSound() {
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, SoundFileSource::FromBytes("Тримарка\n"));
        // The header is well formed here; it is the rate of 500 Hz, under the 1000 that can be
        // played, that is refused.
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError,
                                 SoundFileSource::FromBytes(WaveBytes(500, 1, QByteArray(8, 0))));
    }
};

QTEST_GUILESS_MAIN(TestSoundProbe)
#include "tst_soundprobe.moc"
