#include "soundlibraries.h"

#include "mediadevice.h"

#include <QLibrary>

#include <string>

namespace trimarka {

namespace {

template <class Functions> struct Loaded {
    Functions functions;
    std::string error; // empty when every function was found
};

template <class Function>
bool Resolve(QLibrary& library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (function == nullptr && error.empty())
        error = library.errorString().toStdString();
    return function != nullptr;
}

#define TRIMARKA_RESOLVE(name) Resolve(library, #name, loaded.functions.name, loaded.error);

Loaded<SndfileFunctions> LoadSndfile() {
    Loaded<SndfileFunctions> loaded;
    QLibrary library(QStringLiteral("sndfile"), 1);
    if (!library.load()) {
        loaded.error = library.errorString().toStdString();
        return loaded;
    }
    TRIMARKA_SNDFILE_FUNCTIONS(TRIMARKA_RESOLVE)
    return loaded;
}

Loaded<PulseFunctions> LoadPulse() {
    Loaded<PulseFunctions> loaded;
    QLibrary library(QStringLiteral("pulse"), 0);
    if (!library.load()) {
        loaded.error = library.errorString().toStdString();
        return loaded;
    }
    TRIMARKA_PULSE_FUNCTIONS(TRIMARKA_RESOLVE)
    return loaded;
}

#undef TRIMARKA_RESOLVE

} // namespace

const SndfileFunctions& Sndfile() {
    static const Loaded<SndfileFunctions> loaded = LoadSndfile();
    if (!loaded.error.empty())
        throw EMCIDeviceError(loaded.error);
    return loaded.functions;
}

const PulseFunctions* Pulse() {
    static const Loaded<PulseFunctions> loaded = LoadPulse();
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

} // namespace trimarka
