// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the game's five sound cues as 16-bit mono PCM WAVE files at 44100 Hz:
//     click.wav  a short wooden click
//     good.wav   a bright rising two-note chime (right answer)
//     bad.wav    a low falling buzz (wrong answer)
//     tada.wav   a brass-like fanfare (three in a row)
//     time.wav   three quick pips on one note (the answer timer ran out)
// Usage: cuesounds <output folder>. The output depends on nothing but this file,
// so running it again gives the same bytes.
#include "writebytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPeak = 0.89; // of full scale, leaves a little headroom

using Track = std::vector<double>;

// One sine component of a tone: its frequency as a multiple of the tone's, its
// amplitude and its own exponential decay per second.
struct Partial {
    double multiple;
    double amplitude;
    double decay;
};

// Lengths are rounded half to even, as the first version of these sounds did.
int SampleCount(double seconds) {
    return static_cast<int>(std::nearbyint(seconds * kRate));
}

Track Silence(double seconds) {
    return Track(static_cast<std::size_t>(SampleCount(seconds)), 0.0);
}

void MixInto(Track& track, double startSeconds, const Track& samples) {
    const std::size_t start = static_cast<std::size_t>(SampleCount(startSeconds));
    if (track.size() < start + samples.size())
        track.resize(start + samples.size(), 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        track[start + i] += samples[i];
}

// attack and release in seconds; decay: exponential decay rate per second.
Track Envelope(int n, double attack, double release, double decay) {
    const int a = std::max(1, static_cast<int>(attack * kRate));
    const int r = std::max(1, static_cast<int>(release * kRate));
    Track out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < a)
            g = static_cast<double>(i) / a;
        if (i >= n - r)
            g *= static_cast<double>(n - i) / r;
        if (decay != 0.0)
            g *= std::exp(-decay * i / kRate);
        out.push_back(g);
    }
    return out;
}

struct ToneShape {
    double attack = 0.005;
    double release = 0.02;
    double decay = 0.0;
    double vibrato = 0.0;
};

Track Tone(double frequency, double seconds, const std::vector<Partial>& partials,
           const ToneShape& shape) {
    const int n = SampleCount(seconds);
    const Track envelope = Envelope(n, shape.attack, shape.release, shape.decay);
    std::vector<double> phases(partials.size(), 0.0);
    Track out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f =
            frequency * (1.0 + shape.vibrato * std::sin(2 * std::numbers::pi * 5.5 * t) *
                                   std::min(1.0, t / 0.25));
        double s = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            phases[k] += 2 * std::numbers::pi * f * p.multiple / kRate;
            s += p.amplitude * std::exp(-p.decay * t) * std::sin(phases[k]);
        }
        out.push_back(s * envelope[static_cast<std::size_t>(i)]);
    }
    return out;
}

Track Normalized(Track track, double peak = kPeak) {
    double top = 0.0;
    for (double s : track)
        top = std::max(top, std::abs(s));
    if (top == 0.0)
        top = 1.0;
    for (double& s : track)
        s = s * peak / top;
    return track;
}

Track Click() {
    // Two damped high partials and a soft thump: a "tock" of about 60 ms.
    const Track body =
        Tone(1750, 0.06, {{1, 1.0, 70}, {2.3, 0.5, 110}, {0.25, 0.6, 45}}, {0.0008, 0.01});
    Track track = Silence(0.08);
    MixInto(track, 0.0, body);
    return Normalized(track);
}

Track Good() {
    // Bell-like partials (strongly decaying overtones) on E6 then A6.
    const std::vector<Partial> bell{
        {1, 1.0, 3.0}, {2.0, 0.35, 6.0}, {3.01, 0.2, 9.0}, {4.2, 0.12, 14.0}};
    Track track = Silence(0.75);
    MixInto(track, 0.0, Tone(1318.51, 0.30, bell, {0.003, 0.05, 4.0}));
    MixInto(track, 0.12, Tone(1760.00, 0.62, bell, {0.003, 0.12, 3.5}));
    return Normalized(track);
}

Track Bad() {
    // A band-limited square-ish wave (odd harmonics) a tritone apart, falling.
    std::vector<Partial> square;
    for (int m : {1, 3, 5, 7, 9, 11})
        square.push_back({static_cast<double>(m), 1.0 / m, 0.0});
    Track track = Silence(0.70);
    MixInto(track, 0.0, Tone(155.56, 0.28, square, {0.01, 0.04}));
    MixInto(track, 0.30, Tone(110.00, 0.40, square, {0.01, 0.12, 1.5}));
    // A dense wave sounds much louder than the others at the same peak.
    return Normalized(track, 0.45);
}

Track Tada() {
    // Brass: a sawtooth-like stack with bright partials fading a little faster.
    std::vector<Partial> brass;
    for (int m = 1; m <= 8; ++m)
        brass.push_back({static_cast<double>(m), 1.0 / m, 0.8 * m});
    struct Note {
        double start, length, frequency;
    };
    // G4 C5 E5 ... G5, held.
    const Note notes[] = {
        {0.00, 0.16, 392.00}, {0.18, 0.16, 523.25}, {0.36, 0.16, 659.25}, {0.54, 1.30, 783.99}};
    Track track = Silence(2.0);
    for (const Note& note : notes) {
        const bool held = note.length > 1.0;
        MixInto(track, note.start,
                Tone(note.frequency, note.length, brass,
                     {0.02, held ? 0.45 : 0.04, held ? 0.6 : 0.0, held ? 0.006 : 0.0}));
    }
    // A chord under the held note: C5 and E5.
    for (double frequency : {523.25, 659.25})
        MixInto(track, 0.54, Tone(frequency, 1.30, brass, {0.04, 0.45, 0.6}));
    return Normalized(track);
}

Track TimeUp() {
    // Pips of a pure tone with a little octave, like a stopwatch's alarm.
    const std::vector<Partial> pip{{1, 1.0, 0.0}, {2, 0.25, 4.0}};
    Track track = Silence(0.60);
    for (double start : {0.0, 0.18, 0.36})
        MixInto(track, start, Tone(1046.50, 0.12, pip, {0.004, 0.03}));
    return Normalized(track, 0.7);
}

bool WriteWave(const std::string& path, const Track& samples) {
    std::string data;
    for (double s : samples) {
        const double level = std::clamp(std::nearbyint(s * 32767), -32767.0, 32767.0);
        PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)), 2);
    }
    std::string bytes = "RIFF";
    PutLe(bytes, static_cast<std::uint32_t>(36 + data.size()), 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2); // PCM
    PutLe(bytes, 1, 2); // one channel
    PutLe(bytes, kRate, 4);
    PutLe(bytes, kRate * 2, 4);
    PutLe(bytes, 2, 2);
    PutLe(bytes, 16, 2);
    bytes += "data";
    PutLe(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes += data;
    return WriteFile(path, bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cuesounds <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok =
        WriteWave(folder + "/click.wav", Click()) && WriteWave(folder + "/good.wav", Good()) &&
        WriteWave(folder + "/bad.wav", Bad()) && WriteWave(folder + "/tada.wav", Tada()) &&
        WriteWave(folder + "/time.wav", TimeUp());
    if (!ok) {
        std::fprintf(stderr, "cuesounds: could not write the sounds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
