// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundprobe.h"

#include "soundlimits.h"
#include "soundreader.h"
#include "wholefile.h"

#include <QLocale>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace trimarka {

namespace {

constexpr qint64 kDecodeFrames = 4096;

SoundProbe Refused(SoundProbe probe, const QString& error) {
    probe.error = error;
    return probe;
}

std::optional<SoundFormat> FormatOf(int format) {
    const int container = format & SF_FORMAT_TYPEMASK;
    const int encoding = format & SF_FORMAT_SUBMASK;
    if (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX)
        return SoundFormat::Wav;
    if (container == SF_FORMAT_FLAC)
        return SoundFormat::Flac;
    if (container == SF_FORMAT_OGG && encoding == SF_FORMAT_VORBIS)
        return SoundFormat::OggVorbis;
    if (container == SF_FORMAT_OGG && encoding == SF_FORMAT_OPUS)
        return SoundFormat::Opus;
    if (container == SF_FORMAT_MPEG && encoding == SF_FORMAT_MPEG_LAYER_III)
        return SoundFormat::Mp3;
    return std::nullopt;
}

struct WaveData {
    qint64 claimed = 0; // the chunk's size as its header gives it
    qint64 present = 0; // the bytes that follow its header
};

// The data chunk of a RIFF WAVE; nullopt when there is none or its size is
// left open.
std::optional<WaveData> WaveDataChunk(const QByteArray& bytes) {
    if (!bytes.startsWith("RIFF"))
        return std::nullopt;
    for (qint64 at = 12; at + 8 <= bytes.size();) {
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (bytes.mid(at, 4) == "data") {
            if (size == 0xffffffffu)
                return std::nullopt;
            return WaveData{size, bytes.size() - at - 8};
        }
        at += 8 + qint64(size) + (size & 1);
    }
    return std::nullopt;
}

// The sound's length in frames as its header claims it. libsndfile counts a
// WAV's from the bytes present, so a data chunk that claims more is scaled up.
qint64 HeaderFrames(const SoundReader& reader, SoundFormat format, const QByteArray& bytes) {
    if (format != SoundFormat::Wav)
        return reader.Frames();
    const std::optional<WaveData> data = WaveDataChunk(bytes);
    if (!data || data->claimed <= data->present || data->present == 0)
        return reader.Frames();
    return reader.Frames() * data->claimed / data->present;
}

QString Seconds(qint64 frames, int rate) {
    return QLocale(QLocale::Russian).toString(double(frames) / rate, 'f', 1);
}

// The sound opened as the game plays it: within its byte limit, decodable, one
// of the formats the game takes, its rate and channels playable; nullptr, with
// probe.error saying why, when not. Fills probe's format, channels and rate.
std::unique_ptr<SoundReader> OpenPlayable(const QByteArray& bytes, SoundProbe& probe) {
    if (bytes.size() > kSoundByteLimit) {
        probe.error = QStringLiteral("звук больше %1").arg(MebibytesText(kSoundByteLimit));
        return nullptr;
    }
    std::string why;
    auto reader = SoundReader::OpenBytes(bytes, why);
    if (reader == nullptr) {
        probe.error = QStringLiteral("звук не читается");
        return nullptr;
    }
    const std::optional<SoundFormat> format = FormatOf(reader->Format());
    if (!format) {
        probe.error = QStringLiteral("звук не в формате WAV, FLAC, Ogg Vorbis, Opus или MP3");
        return nullptr;
    }
    probe.format = *format;
    probe.channels = reader->Channels();
    probe.sampleRate = reader->SampleRate();
    const int rate = probe.sampleRate;
    if (rate < kSoundMinRate || rate > kSoundMaxRate) {
        probe.error = QStringLiteral("частота звука %1 Гц, а играются от %2 до %3 Гц")
                          .arg(rate)
                          .arg(kSoundMinRate)
                          .arg(kSoundMaxRate);
        return nullptr;
    }
    if (probe.channels < 1 || probe.channels > kSoundMaxChannels) {
        probe.error = QStringLiteral("каналов у звука: %1, а играются не больше %2")
                          .arg(probe.channels)
                          .arg(kSoundMaxChannels);
        return nullptr;
    }
    return reader;
}

// How far a sound's length may stray from what is said of it, in the units
// of length (perSecond to a second): a twentieth, and at least a tenth of a
// second.
qint64 LengthSlack(qint64 length, qint64 perSecond) {
    return std::max(perSecond / 10, length / 20);
}

QString TooLong() {
    return QStringLiteral("звук длиннее %1").arg(MinutesText(kSoundLengthLimitMs));
}

} // namespace

QString SoundFormatName(SoundFormat format) {
    switch (format) {
    case SoundFormat::Wav:
        return QStringLiteral("WAV");
    case SoundFormat::Flac:
        return QStringLiteral("FLAC");
    case SoundFormat::OggVorbis:
        return QStringLiteral("Ogg Vorbis");
    case SoundFormat::Opus:
        return QStringLiteral("Opus");
    case SoundFormat::Mp3:
        return QStringLiteral("MP3");
    }
    return {};
}

SoundProbe ProbeSound(const QByteArray& bytes) {
    SoundProbe probe;
    const auto reader = OpenPlayable(bytes, probe);
    if (reader == nullptr)
        return probe;
    const int rate = probe.sampleRate;
    const QString tooLong = TooLong();
    const qint64 limitFrames = qint64(rate) * kSoundLengthLimitMs / 1000;
    const qint64 claimed = HeaderFrames(*reader, probe.format, bytes);
    if (claimed > limitFrames)
        return Refused(probe, tooLong);

    std::vector<short> samples(static_cast<size_t>(kDecodeFrames * probe.channels));
    qint64 decoded = 0;
    while (decoded <= limitFrames) {
        const qint64 got = reader->Read(samples.data(), kDecodeFrames);
        if (got == 0)
            break;
        decoded += got;
    }
    // Rounded up, so that a sound of a single frame still has a length.
    probe.lengthMs = (decoded * 1000 + rate - 1) / rate;
    if (decoded > limitFrames)
        return Refused(probe, tooLong);
    if (reader->Failed())
        return Refused(
            probe,
            QStringLiteral("звук повреждён: читается лишь до %1 с").arg(Seconds(decoded, rate)));
    if (claimed - decoded > LengthSlack(claimed, rate))
        return Refused(probe,
                       QStringLiteral("звук короче, чем сказано в его заголовке: %1 с вместо %2 с")
                           .arg(Seconds(decoded, rate), Seconds(claimed, rate)));
    if (decoded == 0)
        return Refused(probe, QStringLiteral("звук пустой"));
    return probe;
}

SoundProbe CheckSoundHeader(const QByteArray& bytes, qint64 lengthMs) {
    SoundProbe probe;
    const auto reader = OpenPlayable(bytes, probe);
    if (reader == nullptr)
        return probe;
    const int rate = probe.sampleRate;
    const qint64 frames = reader->Frames();
    // An Ogg stream gives its length only on its last page: without it
    // libsndfile 1.2.0 says the length is unknown, 1.2.2 that it is 0.
    const bool ogg = probe.format == SoundFormat::OggVorbis || probe.format == SoundFormat::Opus;
    if (frames == SF_COUNT_MAX || (ogg && frames == 0))
        return Refused(probe, QStringLiteral("звук повреждён: его длина не читается"));
    if (frames > qint64(rate) * kSoundLengthLimitMs / 1000)
        return Refused(probe, TooLong());
    if (frames == 0)
        return Refused(probe, QStringLiteral("звук пустой"));
    probe.lengthMs = frames * 1000 / rate;
    if (qAbs(probe.lengthMs - lengthMs) > LengthSlack(lengthMs, 1000))
        return Refused(probe, QStringLiteral("звук длится %1 с, а в файле вопросов записано %2 с")
                                  .arg(Seconds(probe.lengthMs, 1000), Seconds(lengthMs, 1000)));
    // A stream cut short or damaged keeps the length its header gives; its
    // last moments then do not decode.
    std::vector<short> samples(static_cast<size_t>(kDecodeFrames * probe.channels));
    if (!reader->Seek(std::max<qint64>(0, frames - rate / 10)) ||
        reader->Read(samples.data(), kDecodeFrames) == 0 || reader->Failed())
        return Refused(probe, QStringLiteral("звук повреждён: его конец не читается"));
    return probe;
}

SoundFile ReadSoundFile(const QString& path) {
    BoundedRead read = ReadBoundedFile(path, kSoundByteLimit);
    if (read.error != 0)
        return {{},
                Refused({}, QStringLiteral("файл звука не читается: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(read.error))))};
    SoundProbe probe = ProbeSound(read.bytes);
    if (!probe.Accepted())
        read.bytes.clear();
    return {std::move(read.bytes), std::move(probe)};
}

} // namespace trimarka
