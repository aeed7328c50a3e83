// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens arbitrary bytes as a sound cue and reads every sample, as playing it
// would. Refusal is fine; a crash, a leak or undefined behaviour is not.
#include "mediadevice.h"
#include "memoryfile.h"
#include "soundfilesource.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    try {
        trimarka::SoundFileSource source(file.Path());
        std::vector<char> buffer(16384);
        // Bounded, so that a header claiming hours of sound cannot stall the run.
        for (int chunk = 0; chunk < 256 && !source.atEnd(); ++chunk) {
            if (source.read(buffer.data(), static_cast<qint64>(buffer.size())) <= 0)
                break;
        }
        source.Rewind();
        (void)source.read(buffer.data(), static_cast<qint64>(buffer.size()));
    } catch (const trimarka::EMCIDeviceError&) {
    }
    return 0;
}
