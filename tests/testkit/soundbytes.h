// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Sounds encoded by libsndfile in memory, in any format it writes (WAV, FLAC,
// Ogg Vorbis, Opus, MP3, AIFF, …). A suite that includes this links
// PkgConfig::SNDFILE.

#include <QByteArray>
#include <QtGlobal>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace trimarka::test {

// A sine tone of hz as interleaved 16-bit frames, the same in every channel.
inline std::vector<short> ToneFrames(double hz, int rate, int channels, double seconds,
                                     double amplitude = 0.5) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<short> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<short>(
            32767 * amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
        std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(i) * channels, channels, value);
    }
    return samples;
}

// The frames encoded as libsndfile's format (SF_FORMAT_* container and
// encoding); fails the process when libsndfile cannot write it.
inline QByteArray EncodedSound(int format, int rate, int channels,
                               const std::vector<short>& samples) {
    struct Output {
        QByteArray bytes;
        sf_count_t position = 0;
    } output;
    SF_VIRTUAL_IO io{
        [](void* user) -> sf_count_t { return static_cast<Output*>(user)->bytes.size(); },
        [](sf_count_t offset, int whence, void* user) -> sf_count_t {
            auto& out = *static_cast<Output*>(user);
            out.position = (whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? out.position
                                                 : out.bytes.size()) +
                           offset;
            return out.position;
        },
        [](void* into, sf_count_t count, void* user) -> sf_count_t {
            auto& out = *static_cast<Output*>(user);
            const sf_count_t n = std::clamp<sf_count_t>(out.bytes.size() - out.position, 0, count);
            if (n > 0)
                std::memcpy(into, out.bytes.constData() + out.position, std::size_t(n));
            out.position += n;
            return n;
        },
        [](const void* from, sf_count_t count, void* user) -> sf_count_t {
            auto& out = *static_cast<Output*>(user);
            if (out.bytes.size() < out.position + count)
                out.bytes.resize(out.position + count, '\0');
            std::memcpy(out.bytes.data() + out.position, from, std::size_t(count));
            out.position += count;
            return count;
        },
        [](void* user) -> sf_count_t { return static_cast<Output*>(user)->position; },
    };
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &output);
    if (file == nullptr)
        qFatal("cannot encode a test sound: %s", sf_strerror(nullptr));
    // In blocks: libvorbis crashes on minutes of samples given in one call.
    constexpr sf_count_t kBlock = 4096;
    const auto frames = static_cast<sf_count_t>(samples.size()) / channels;
    for (sf_count_t done = 0; done < frames; done += kBlock) {
        const sf_count_t block = std::min(kBlock, frames - done);
        if (sf_writef_short(file, samples.data() + done * channels, block) != block)
            qFatal("cannot encode a test sound: %s", sf_strerror(file));
    }
    sf_close(file);
    return output.bytes;
}

} // namespace trimarka::test
