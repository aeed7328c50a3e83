// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechmodule.h"

#include "mediaplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace trimarka {

namespace {

// Links the reader to an engine made by a library loaded at run time. SpeechModulePath chooses the
// file, SpeechModule wraps it in a factory, and GameSpeechParts pairs that factory with a sound
// server check. The library is loaded only when the factory is called.
constexpr int kSoundServerWaitMs = 2000;

using MakeEngine = SpeechEngine* (*)(const SpeechEngine::Events&, QString&);

} // namespace

SpeechEngineFactory SpeechModule(const QString& modulePath) {
    return [modulePath](const SpeechEngine::Events& events,
                        QString& why) -> std::unique_ptr<SpeechEngine> {
        if (modulePath.isEmpty()) {
            why = QStringLiteral("чтение вслух недоступно: в этой сборке игры его нет");
            return nullptr;
        }
        QLibrary module(modulePath);
        // resolve() loads the library if needed. The cast is unchecked, so MakeEngine must keep
        // the same signature as the module's exported function.
        const auto make =
            reinterpret_cast<MakeEngine>(module.resolve("trimarka_make_speech_engine"));
        if (make == nullptr) {
            why = QStringLiteral("чтение вслух недоступно: %1").arg(module.errorString());
            return nullptr;
        }
        // The module hands over a raw pointer that is owned from here on; a null one passes
        // through with the module's own line in why.
        return std::unique_ptr<SpeechEngine>(make(events, why));
    };
}

QString SpeechModulePath() {
    const QString name = QStringLiteral(TRIMARKA_SPEECH_MODULE);
    if (name.isEmpty())
        return {};
    const QDir programs(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(programs.filePath(name)))
        return programs.filePath(name);
    // Not checked for existence: a missing file shows up as a load error in why when the factory
    // runs.
    return QDir::cleanPath(programs.filePath(QStringLiteral(TRIMARKA_MODULES_FROM_BIN "/") + name));
}

SpeechParts GameSpeechParts(const QString& modulePath) {
    // Without a module the line says so at once, whatever the output.
    if (modulePath.isEmpty())
        return {SpeechModule(modulePath), [] { return true; }};
    return {SpeechModule(modulePath),
            [] { return MediaPlayer::SoundServerAnswers(kSoundServerWaitMs); }};
}

} // namespace trimarka
