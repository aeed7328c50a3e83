// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cuefiles.h"
#include "filebytes.h"
#include "mediaplayer.h"
#include "soundbytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sndfile.h>

#include <cmath>
#include <vector>

using trimarka::EMCIDeviceError;
using trimarka::MediaPlayer;
using trimarka::test::WaveBytes;

namespace {

// Handed to the MediaPlayer constructor as the function it asks for an output. Answering None lets
// a test check opening, file names and errors on a machine without sound.
MediaPlayer::Output NullOutput() {
    return MediaPlayer::Output::None;
}

// Called first by the tests that wait for Active or Idle. Without an output the player stays
// Stopped after Play, so those waits would run out and fail instead of being skipped.
bool MachineHasNoOutput() {
    return !MediaPlayer::SoundServerAnswers(5000);
}

constexpr char kNoOutput[] = "No sound output on this machine (run through ctest to get a private "
                             "null output, which needs pulseaudio)";

} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run and is removed with the test object. Tests reuse names such
    // as click.wav with different lengths, so a test that needs a certain length writes the file
    // itself.
    QTemporaryDir m_folder;

    QString PathOf(const QString& name) const { return m_folder.filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        return trimarka::test::PutFile(PathOf(name), bytes);
    }

    // A sine tone written by libsndfile in the given container.
    QString WriteTone(const QString& name, double seconds,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        // When writing, libsndfile takes the rate, channel count and container from this
        // structure, so all three are set before sf_open.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = format;
        SNDFILE* file = sf_open(QFile::encodeName(PathOf(name)).constData(), SFM_WRITE, &info);
        if (file == nullptr)
            qFatal("cannot write a test sound: %s", sf_strerror(nullptr));
        // The product is cut to a whole number: 0.2 s gives 4410 samples and 0.01 s gives 220.
        // With 0.0 the vector is empty and the file holds no samples.
        std::vector<short> samples(static_cast<std::size_t>(seconds * info.samplerate));
        // A step of 0.125 radians per sample makes a period of about 50 samples, roughly 439 Hz at
        // 22050 Hz. The peak of 8000 is about a quarter of full scale.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<short>(8000 * std::sin(static_cast<double>(i) * 0.125));
        sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        // Closing completes the header and flushes the samples, so it must come before the path is
        // given to a player.
        sf_close(file);
        return PathOf(name);
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so none of them works with
    // an unusable folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void refusesWhatCannotBePlayed_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");

        QTest::newRow("missing file")
            << PathOf("missing.wav") << "System error : No such file or directory.";
        QTest::newRow("zero bytes") << WriteFile("zero.wav", {}) << "Format not recognised.";
        QTest::newRow("text") << WriteFile("text.wav", "Тримарка\n") << "Format not recognised.";
        QTest::newRow("picture") << WriteFile("picture.wav", "BM\x36\0\0\0\0\0\0\0\x36\0\0\0")
                                 << "Format not recognised.";
        // The directory exists, so opening it gets past the "missing file" case and must fail as a
        // format that is not recognised.
        QDir(m_folder.path()).mkdir("folder.wav");
        QTest::newRow("folder") << PathOf("folder.wav") << "Format not recognised.";
        QTest::newRow("no channels") << WriteFile("ch0.wav", WaveBytes(22050, 0, QByteArray(64, 0)))
                                     << "Channel count is zero.";
        QTest::newRow("200 channels")
            << WriteFile("ch200.wav", WaveBytes(22050, 200, QByteArray(400, 0)))
            << "Unknown error code";
        QTest::newRow("rate of 1 Hz")
            << WriteFile("rate1.wav", WaveBytes(1, 1, QByteArray(64, 0))) << "Unknown error code";
        // 0x7fffffff is the largest rate that still fits a signed 32-bit integer, so the refusal
        // does not depend on the number turning negative.
        QTest::newRow("rate of 2^31 - 1 Hz")
            << WriteFile("ratemax.wav", WaveBytes(0x7fffffff, 1, QByteArray(64, 0)))
            << "Unknown error code";
    }

    // A failed open leaves no device, so the sound of the cue before is gone
    // too, and the next cue opens as usual.
    void refusesWhatCannotBePlayed() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        // Each row first gets a good sound open. The later check that nothing is open then shows
        // that the failed open removed a device, not merely that none was ever made.
        const QString good = WriteTone("good.wav", 0.2);
        MediaPlayer mp(NullOutput);
        mp.SetFileName(good);
        mp.Open();
        mp.Play();
        QVERIFY(mp.IsOpen());

        mp.SetFileName(path);
        try {
            mp.Open();
            QFAIL("the open succeeded");
        } catch (const EMCIDeviceError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), text);
        }
        QVERIFY(!mp.IsOpen());
        // The name stays that of the refused file: a failed open does not put the earlier name
        // back.
        QCOMPARE(mp.FileName(), path);

        mp.SetFileName(good);
        mp.Open();
        QVERIFY(mp.IsOpen());
    }

    void opensOddButPlayableSounds_data() {
        QTest::addColumn<QString>("path");
        // 44100 bytes are 22050 two-byte samples, one second of mono at 22050 Hz. The stereo 48
        // kHz row reads the same bytes as 11025 frames, about 0.23 s.
        const QByteArray second(44100, '\x10');
        // The header announces 44100 bytes of samples, but the whole file is cut to 300 bytes.
        QTest::newRow("cut short") << WriteFile("short.wav", WaveBytes(22050, 1, second).left(300));
        QTest::newRow("no samples") << WriteFile("nosamples.wav", WaveBytes(22050, 1, {}));
        QTest::newRow("claims 4 GB of samples")
            << WriteFile("huge.wav", WaveBytes(22050, 1, second, 0xfffffff0u));
        QTest::newRow("stereo 48 kHz") << WriteFile("stereo.wav", WaveBytes(48000, 2, second));
        QTest::newRow("FLAC") << WriteTone("tone.flac", 0.2, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    }

    void opensOddButPlayableSounds() {
        QFETCH(QString, path);
        // This uses the default output without skipping when there is none: only IsOpen is
        // checked, and that holds for a silent player too.
        MediaPlayer mp;
        mp.SetFileName(path);
        mp.Open();
        mp.Play();
        QVERIFY(mp.IsOpen());
        // The wait runs the event loop, so that Close comes after playback has had time to begin.
        QTest::qWait(100);
        mp.Close();
        QVERIFY(!mp.IsOpen());
    }

    void playsSilentlyWithoutAnOutput() {
        // Declared before the player because the lambda holds a reference to it: locals are
        // destroyed in reverse order, so the counter outlives the player.
        int asked = 0;
        MediaPlayer mp([&asked] {
            ++asked;
            return MediaPlayer::Output::None;
        });
        trimarka::PlayCue(mp, WriteTone("click.wav", 0.1));
        QVERIFY(mp.IsOpen());
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Stopped);
        trimarka::PlayCue(mp, PathOf("click.wav"));
        // Two cues give two questions, so an answer of None is not remembered and a later cue can
        // still find an output.
        QCOMPARE(asked, 2);
    }

    // The exception from the failed open passes through PlayCue to its caller. By then the player
    // already has the new name and no longer has the click open.
    void playCueStopsAtAFailedOpen() {
        MediaPlayer mp(NullOutput);
        trimarka::PlayCue(mp, WriteTone("click.wav", 0.1));
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, trimarka::PlayCue(mp, PathOf("none.wav")));
        QCOMPARE(mp.FileName(), PathOf("none.wav"));
        QVERIFY(!mp.IsOpen());
    }

    // The end of a sound is still in the output's buffer when the last sample
    // has been handed over: the device must not stop it there.
    void letsAFinishedSoundDrain_data() {
        QTest::addColumn<double>("seconds");
        QTest::newRow("0.3 s") << 0.3;
        // Less than the output holds ahead of playing: it must not wait for
        // more.
        QTest::newRow("10 ms") << 0.01;
        QTest::newRow("no samples") << 0.0;
    }

    void letsAFinishedSoundDrain() {
        QFETCH(double, seconds);
        if (MachineHasNoOutput())
            QSKIP(kNoOutput);
        MediaPlayer mp;
        trimarka::PlayCue(mp, WriteTone("tone.wav", seconds));
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Idle, 3000);
        // Idle has to last. A device that stopped the output after the final sample would show up
        // here as Stopped.
        QTest::qWait(300);
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Idle);
        QVERIFY(mp.IsOpen());
    }

    void nextCueCutsOffTheSound() {
        if (MachineHasNoOutput())
            QSKIP(kNoOutput);
        MediaPlayer mp;
        trimarka::PlayCue(mp, WriteTone("fanfare.wav", 5.0));
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Active, 2000);

        // Open alone must silence the fanfare, hence the check for Stopped before Play is called.
        mp.SetFileName(WriteTone("click.wav", 0.1));
        mp.Open();
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Stopped);
        mp.Play();
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Active, 2000);
        // Well before the five seconds of the first sound are over.
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Idle, 2000);
    }

    void playAgainStartsFromTheBeginning() {
        if (MachineHasNoOutput())
            QSKIP(kNoOutput);
        MediaPlayer mp;
        trimarka::PlayCue(mp, WriteTone("click.wav", 0.2));
        // Waiting for Idle first makes sure that the Active seen after the second Play belongs to
        // that playback. No Open comes between, so Play itself must go back to the first sample.
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Idle, 3000);
        mp.Play();
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Active, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Idle, 3000);
    }

    // A question's sound, kept in the quiz, is played from its bytes: each
    // format reaches the output; bytes that are no sound leave no device.
    void playsASoundFromItsBytes_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("WAV") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        QTest::newRow("Ogg Vorbis") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        QTest::newRow("Opus") << (SF_FORMAT_OGG | SF_FORMAT_OPUS);
        QTest::newRow("MP3") << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    }
    void playsASoundFromItsBytes() {
        QFETCH(int, format);
        if (MachineHasNoOutput())
            QSKIP(kNoOutput);
        // 48 kHz is a rate that all five formats accept; Opus, for one, does not take 44.1 kHz.
        const QByteArray bytes = trimarka::test::EncodedSound(
            format, 48000, 2, trimarka::test::ToneFrames(440, 48000, 2, 0.3));
        MediaPlayer mp;
        // The name is only a label here: OpenBytes plays the given bytes and leaves FileName
        // unchanged.
        mp.SetFileName(PathOf("click.wav"));
        mp.OpenBytes(bytes);
        QCOMPARE(mp.FileName(), PathOf("click.wav"));
        mp.Play();
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Active, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Idle, 3000);

        // Forty bytes are fewer than the 44 of a plain WAV header. The earlier sound is still open
        // at this point, so the failure must also remove its device.
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, mp.OpenBytes(bytes.first(40)));
        QVERIFY(!mp.IsOpen());
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Stopped);
    }

    void closeStopsTheSound() {
        if (MachineHasNoOutput())
            QSKIP(kNoOutput);
        MediaPlayer mp;
        trimarka::PlayCue(mp, WriteTone("long.wav", 5.0));
        QTRY_COMPARE_WITH_TIMEOUT(mp.OutputState(), MediaPlayer::State::Active, 2000);
        mp.Close();
        QVERIFY(!mp.IsOpen());
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Stopped);
        // Play on a closed player does nothing: it neither throws nor starts the old sound again.
        mp.Play();
        QCOMPARE(mp.OutputState(), MediaPlayer::State::Stopped);
    }
};

// No GUI application is needed, but the macro still creates a core application, whose event loop
// the timed waits run.
QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
