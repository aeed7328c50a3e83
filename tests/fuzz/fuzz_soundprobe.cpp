// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks arbitrary bytes as a question's sound, which decodes them wholly from
// memory, and as the game does before playing one (its header and its end),
// then reads them again from the start as playing them would.
// Refusal is fine; a crash, a leak or undefined behaviour is not.
#include "soundprobe.h"
#include "soundreader.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)trimarka::ProbeSound(bytes);
    (void)trimarka::CheckSoundHeader(bytes, 1000);
    std::string error;
    if (const auto sound = trimarka::SoundReader::OpenBytes(bytes, error)) {
        std::vector<short> samples(4096 * static_cast<std::size_t>(sound->Channels()));
        (void)sound->Read(samples.data(), 4096);
        if (sound->Rewind())
            (void)sound->Read(samples.data(), 4096);
    }
    return 0;
}
