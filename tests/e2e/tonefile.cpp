// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tone_file HZ SECONDS OUT: writes a sine tone of HZ at half of full scale,
// mono, 44.1 kHz (48 kHz for Opus), in the format OUT's suffix names: .wav,
// .flac, .ogg (Vorbis), .opus or .mp3, encoded by libsndfile as the suites
// encode theirs.

#include "soundbytes.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
    const std::map<QString, int> formats{
        {QStringLiteral("wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {QStringLiteral("flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {QStringLiteral("ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {QStringLiteral("opus"), SF_FORMAT_OGG | SF_FORMAT_OPUS},
        {QStringLiteral("mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    const QString out = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    const auto format = formats.find(QFileInfo(out).suffix().toLower());
    if (format == formats.end()) {
        std::fprintf(stderr, "usage: tone_file HZ SECONDS OUT.{wav,flac,ogg,opus,mp3}\n");
        return 2;
    }
    const int rate = format->first == QLatin1String("opus") ? 48000 : 44100;
    const QByteArray bytes = trimarka::test::EncodedSound(
        format->second, rate, 1,
        trimarka::test::ToneFrames(std::atof(argv[1]), rate, 1, std::atof(argv[2])));
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "tone_file: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
