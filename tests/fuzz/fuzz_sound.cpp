// Opens arbitrary bytes as a sound cue and reads every sample, as playing it
// would. Refusal is fine; a crash, a leak or undefined behaviour is not.
#include "mediadevice.h"
#include "soundfilesource.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("cue.wav", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            std::abort();
        done += static_cast<std::size_t>(n);
    }
    try {
        trimarka::SoundFileSource source(QStringLiteral("/proc/self/fd/%1").arg(fd));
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
    ::close(fd);
    return 0;
}
