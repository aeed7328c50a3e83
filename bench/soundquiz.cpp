// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// sound_quiz [--seconds S] RECORDS.qz OUT.qz: writes OUT.qz with the records
// of RECORDS.qz and a sound for every one of its 63 questions, as a music
// teacher's would be: S seconds (20 unless given) of Ogg Vorbis, 44.1 kHz
// stereo, each of its own pitch. Each is a square wave at 0.8 of full scale
// whose first half period is a tenth of a second long and high: its first
// millisecond at the sound server holds a mean that no cue's does
// (sound_latency looks for it).

#include "richquiz.h"
#include "soundbytes.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

constexpr int kRate = 44100;

QByteArray Melody(int seed, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<short> samples(frames * 2);
    // High for a tenth of a second, then the slot's pitch.
    const double hz = 110.0 + 7.0 * seed;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const bool high = t < 0.1 || std::fmod((t - 0.1) * hz, 1.0) >= 0.5;
        samples[2 * i] = samples[2 * i + 1] = static_cast<short>((high ? 0.8 : -0.8) * 32767);
    }
    return trimarka::test::EncodedSound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, samples);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    double seconds = 20;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--seconds") == 0) {
        seconds = std::atof(argv[arg + 1]);
        arg += 2;
    }
    if (arg + 2 != argc || seconds <= 0) {
        std::fprintf(stderr, "usage: sound_quiz [--seconds S] RECORDS.qz OUT.qz\n");
        return 2;
    }
    try {
        trimarka::RichQuiz quiz =
            trimarka::ReadRichQuizFile(QString::fromLocal8Bit(argv[arg])).quiz;
        for (int slot = 0; slot < trimarka::kRecordCount; ++slot) {
            quiz.extras[slot].sound = Melody(slot + 1, seconds);
            quiz.extras[slot].soundLengthMs = static_cast<qint64>(seconds * 1000);
        }
        trimarka::WriteRichQuizFile(QString::fromLocal8Bit(argv[arg + 1]), quiz);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sound_quiz: %s\n", error.what());
        return 1;
    }
    return 0;
}
