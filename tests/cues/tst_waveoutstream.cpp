// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound output on Windows, on the system's default device (under Wine,
// the private sound server the suite is given).
#include "cuefiles.h"
#include "soundbytes.h"
#include "soundfilesource.h"
#include "waveoutstream.h"

#include <QElapsedTimer>
#include <QTest>

using trimarka::SoundFileSource;
using trimarka::SoundOutput;
using State = SoundOutput::State;

namespace {

constexpr char kNoDevice[] = "No sound device on this machine";
// A device number no machine has.
constexpr unsigned kMissingDevice = 1000;

std::unique_ptr<SoundFileSource> Tone(int rate, int channels, double seconds) {
    const std::vector<short> frames = trimarka::test::ToneFrames(440, rate, channels, seconds);
    const QByteArray samples(reinterpret_cast<const char*>(frames.data()),
                             static_cast<qsizetype>(frames.size() * sizeof(short)));
    return SoundFileSource::FromBytes(trimarka::test::WaveBytes(
        static_cast<quint32>(rate), static_cast<quint16>(channels), samples));
}

} // namespace

class TestWaveOutStream : public QObject {
    Q_OBJECT

private slots:
    // Each sound plays to its end and is Idle only once its last blocks have
    // been played, not when they were handed over.
    void playsASoundToItsEnd_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("seconds");
        QTest::newRow("mono at 22.05 kHz") << 22050 << 1 << 0.4;
        QTest::newRow("stereo at 48 kHz") << 48000 << 2 << 0.4;
        QTest::newRow("5.1 at 48 kHz") << 48000 << 6 << 0.4;
        QTest::newRow("mono at 8 kHz") << 8000 << 1 << 0.4;
        // Less than one block.
        QTest::newRow("10 ms") << 22050 << 1 << 0.01;
        QTest::newRow("no samples") << 22050 << 1 << 0.0;
    }
    void playsASoundToItsEnd() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, seconds);
        const auto output = trimarka::MakeWaveOutStream();
        if (!output->WaitUntilConnected(5000))
            QSKIP(kNoDevice);
        const auto tone = Tone(rate, channels, seconds);
        QElapsedTimer clock;
        clock.start();
        output->Play(*tone);
        if (seconds > 0.1)
            QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Active, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Idle, 3000);
        QVERIFY2(clock.elapsed() >= seconds * 1000 - 100,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(tone->atEnd());
        QTest::qWait(200);
        QCOMPARE(output->CurrentState(), State::Idle);
        QVERIFY(!output->Lost());
    }

    // Played before the device is reached, a sound starts once it is.
    void aSoundPlayedAtOnceStartsOnceTheDeviceIsReached() {
        const auto output = trimarka::MakeWaveOutStream();
        const auto tone = Tone(44100, 2, 0.3);
        output->Play(*tone);
        if (!output->WaitUntilConnected(5000))
            QSKIP(kNoDevice);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Idle, 3000);
    }

    // Stop and a new Play cut the sound off at once: the sound before is not
    // read after them, and a new sound of another format plays to its end.
    void stopAndPlayCutTheSoundOff() {
        const auto output = trimarka::MakeWaveOutStream();
        if (!output->WaitUntilConnected(5000))
            QSKIP(kNoDevice);
        const auto fanfare = Tone(22050, 1, 5.0);
        output->Play(*fanfare);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Active, 2000);
        output->Stop();
        QCOMPARE(output->CurrentState(), State::Stopped);
        const qint64 left = fanfare->bytesAvailable();
        QTest::qWait(300);
        QCOMPARE(fanfare->bytesAvailable(), left);
        QCOMPARE(output->CurrentState(), State::Stopped);

        // From where it stands.
        output->Play(*fanfare);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Active, 2000);
        const auto click = Tone(48000, 2, 0.2);
        output->Play(*click);
        const qint64 fanfareLeft = fanfare->bytesAvailable();
        QVERIFY(fanfareLeft < left);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Idle, 2000);
        QCOMPARE(fanfare->bytesAvailable(), fanfareLeft);
    }

    // Destroyed while reaching the device or while playing, the output stops
    // and leaves the source alone.
    void destroyedWhileReachingOrPlaying() {
        const auto tone = Tone(22050, 1, 5.0);
        auto output = trimarka::MakeWaveOutStream();
        output->Play(*tone);
        output.reset();

        output = trimarka::MakeWaveOutStream();
        if (!output->WaitUntilConnected(5000))
            QSKIP(kNoDevice);
        tone->Rewind();
        output->Play(*tone);
        QTRY_COMPARE_WITH_TIMEOUT(output->CurrentState(), State::Active, 2000);
        output.reset();
        const qint64 left = tone->bytesAvailable();
        QTest::qWait(200);
        QCOMPARE(tone->bytesAvailable(), left);
    }

    // No device at all: silent, the source never read, and not lost.
    void withoutADeviceItIsSilent() {
        const auto output = trimarka::MakeWaveOutStream(kMissingDevice);
        QVERIFY(!output->WaitUntilConnected(5000));
        const auto tone = Tone(22050, 1, 0.3);
        const qint64 whole = tone->bytesAvailable();
        output->Play(*tone);
        QTest::qWait(300);
        QCOMPARE(output->CurrentState(), State::Stopped);
        QCOMPARE(tone->bytesAvailable(), whole);
        QVERIFY(!output->Lost());
        output->Stop();
        QCOMPARE(output->CurrentState(), State::Stopped);
    }
};

QTEST_GUILESS_MAIN(TestWaveOutStream)
#include "tst_waveoutstream.moc"
