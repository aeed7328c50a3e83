// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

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
void Resolve(QLibrary& library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(library.resolve(name));
    if (function == nullptr && error.empty())
        error = library.errorString().toStdString();
}

// resolveAll(library, loaded) fills loaded's table.
template <class Functions, class ResolveAll>
Loaded<Functions> Load(const QString& name, int version, ResolveAll resolveAll) {
    Loaded<Functions> loaded;
    QLibrary library(name, version);
    if (library.load())
        resolveAll(library, loaded);
    else
        loaded.error = library.errorString().toStdString();
    return loaded;
}

#define TRIMARKA_RESOLVE(name) Resolve(library, #name, loaded.functions.name, loaded.error);

Loaded<SndfileFunctions> LoadSndfile() {
    return Load<SndfileFunctions>(QStringLiteral("sndfile"), 1,
                                  [](QLibrary& library, Loaded<SndfileFunctions>& loaded) {
                                      TRIMARKA_SNDFILE_FUNCTIONS(TRIMARKA_RESOLVE)
                                  });
}

Loaded<PulseFunctions> LoadPulse() {
    return Load<PulseFunctions>(QStringLiteral("pulse"), 0,
                                [](QLibrary& library, Loaded<PulseFunctions>& loaded) {
                                    TRIMARKA_PULSE_FUNCTIONS(TRIMARKA_RESOLVE)
                                });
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
