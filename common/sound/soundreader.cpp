// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundreader.h"

#include "runtimelibrary.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace trimarka {

namespace {

// clang-format off
#define TRIMARKA_SNDFILE_FUNCTIONS(F) \
    F(sf_open) \
    F(sf_open_virtual) \
    F(sf_close) \
    F(sf_error) \
    F(sf_strerror) \
    F(sf_seek) \
    F(sf_readf_short)
// clang-format on

#define TRIMARKA_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
// Reads sound as 16-bit samples through libsndfile, from a file or from bytes in memory. The
// library is called through one table of pointers shared by the process; both open functions check
// its load error first, so a SoundReader exists only once the table is filled. Each reader owns a
// Handle with the open sound and, for bytes, the data behind it. Read, Seek and Failed act on that
// one handle and so share its position and error state.
struct SndfileFunctions {
    TRIMARKA_SNDFILE_FUNCTIONS(TRIMARKA_FUNCTION_MEMBER)
};
#undef TRIMARKA_FUNCTION_MEMBER

// Loaded once for the whole process, on the first call from any thread.
const RuntimeLibrary<SndfileFunctions>& Sndfile() {
    // A failed load is kept too: later opens report the same error without another try.
    static const auto loaded = LoadRuntimeLibrary<SndfileFunctions>(
        SndfileLibrary(), [](SndfileFunctions& functions, const auto& resolve) {
#define TRIMARKA_RESOLVE(name) resolve(#name, functions.name);
            TRIMARKA_SNDFILE_FUNCTIONS(TRIMARKA_RESOLVE)
#undef TRIMARKA_RESOLVE
        });
    return loaded;
}

const SndfileFunctions& F() {
    return Sndfile().functions;
}

struct Memory {
    QByteArray bytes;
    sf_count_t position = 0;
};

Memory& MemoryOf(void* user) {
    return *static_cast<Memory*>(user);
}

// libsndfile reading a Memory.
SF_VIRTUAL_IO MemoryIo() {
    return {
        [](void* user) -> sf_count_t { return MemoryOf(user).bytes.size(); },
        [](sf_count_t offset, int whence, void* user) -> sf_count_t {
            Memory& memory = MemoryOf(user);
            // base is never negative, so the range test cannot itself overflow. With 100 bytes,
            // SEEK_END and -20 give 80, while -101 returns -1 and leaves the position alone.
            const sf_count_t base = whence == SEEK_SET   ? 0
                                    : whence == SEEK_CUR ? memory.position
                                                         : memory.bytes.size();
            // As in a file, a position past the end reads nothing.
            if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base)
                return -1;
            memory.position = base + offset;
            return memory.position;
        },
        [](void* into, sf_count_t count, void* user) -> sf_count_t {
            Memory& memory = MemoryOf(user);
            // Negative after a seek past the end: 100 bytes at position 120 give -20, read as 0.
            // At position 90, a request for 64 copies 10.
            const sf_count_t n = std::min<sf_count_t>(memory.bytes.size() - memory.position, count);
            if (n <= 0)
                return 0;
            std::memcpy(into, memory.bytes.constData() + memory.position, static_cast<size_t>(n));
            memory.position += n;
            return n;
        },
        [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        [](void* user) -> sf_count_t { return MemoryOf(user).position; },
    };
}

std::string OpenError() {
    // With no handle, libsndfile describes the last failed open.
    const char* text = F().sf_strerror(nullptr);
    return text != nullptr && *text != '\0' ? text : "Unknown error code";
}

} // namespace

struct SoundReader::Handle {
    Memory memory;
    SF_VIRTUAL_IO io = MemoryIo();
    SNDFILE* file = nullptr;
    SF_INFO info{};

    ~Handle() {
        // Closing comes before the members are destroyed, while memory is still there for the
        // callbacks. A failed open leaves file null.
        if (file != nullptr)
            F().sf_close(file);
    }
};

std::unique_ptr<SoundReader> SoundReader::OpenFile(const QString& path, std::string& error) {
    if (!Sndfile().error.empty()) {
        error = Sndfile().error;
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = F().sf_open(QFile::encodeName(path).constData(), SFM_READ, &handle->info);
    if (handle->file == nullptr) {
        error = OpenError();
        return nullptr;
    }
    return std::unique_ptr<SoundReader>(new SoundReader(std::move(handle)));
}

std::unique_ptr<SoundReader> SoundReader::OpenBytes(const QByteArray& bytes, std::string& error) {
    if (!Sndfile().error.empty()) {
        error = Sndfile().error;
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->memory.bytes = bytes;
    // libsndfile keeps the address of memory for its callbacks, so the Handle stays on the heap
    // and only its pointer moves.
    handle->file = F().sf_open_virtual(&handle->io, SFM_READ, &handle->info, &handle->memory);
    if (handle->file == nullptr) {
        error = OpenError();
        return nullptr;
    }
    return std::unique_ptr<SoundReader>(new SoundReader(std::move(handle)));
}

// The later fields read m_handle, since the parameter is already moved from; m_handle must
// therefore be declared before them.
SoundReader::SoundReader(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle)), m_sampleRate(m_handle->info.samplerate),
      m_channels(m_handle->info.channels), m_frames(std::max<sf_count_t>(m_handle->info.frames, 0)),
      m_format(m_handle->info.format) {}

SoundReader::~SoundReader() = default;

qint64 SoundReader::Read(short* samples, qint64 frames) {
    if (frames <= 0)
        return 0;
    // Counts frames, not samples: 4096 stereo frames need room for 8192 shorts. Zero means the end
    // or an error, which Failed tells apart.
    return std::max<sf_count_t>(F().sf_readf_short(m_handle->file, samples, frames), 0);
}

bool SoundReader::Failed() const {
    return F().sf_error(m_handle->file) != SF_ERR_NO_ERROR;
}

bool SoundReader::Rewind() {
    return Seek(0);
}

bool SoundReader::Seek(qint64 frame) {
    return F().sf_seek(m_handle->file, frame, SEEK_SET) == frame;
}

} // namespace trimarka
