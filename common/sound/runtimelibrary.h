// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLibrary>

#include <string>
#include <type_traits>

namespace trimarka {

// A C library's functions loaded with QLibrary when first needed rather than
// linked, so that a program's start does not wait for it and its own
// libraries. Functions is a struct of function pointers, each member named as
// the function; the library stays loaded for the rest of the process.
template <class Functions> struct RuntimeLibrary {
    Functions functions;
    std::string error; // the loader's message; empty when every function was found
};

// A library's file as QLibrary(name, version) finds it: libname.so.version
// on Linux; on Windows name.dll, the version unused, beside the program.
struct LibraryFile {
    QString name;
    int version = -1;
};

// libsndfile's file as the platform's build names it (libraryfiles_*.cpp):
// libsndfile.so.1 on Linux, libsndfile.dll on Windows.
LibraryFile SndfileLibrary();

// Loads the library file and fills the table with
// resolveAll(functions, resolve), which calls resolve("name", functions.name)
// for each member.
template <class Functions, class ResolveAll>
RuntimeLibrary<Functions> LoadRuntimeLibrary(const LibraryFile& file, ResolveAll resolveAll) {
    RuntimeLibrary<Functions> loaded;
    QLibrary library(file.name, file.version);
    if (!library.load()) {
        loaded.error = library.errorString().toStdString();
        return loaded;
    }
    const auto resolve = [&](const char* function, auto& member) {
        member =
            reinterpret_cast<std::remove_reference_t<decltype(member)>>(library.resolve(function));
        if (member == nullptr && loaded.error.empty())
            loaded.error = library.errorString().toStdString();
    };
    resolveAll(loaded.functions, resolve);
    return loaded;
}

} // namespace trimarka
