// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speechreader.h"

#include <QString>

namespace trimarka {

// The engine over Qt's text to speech, made by the module at modulePath,
// which is loaded (once for the process) when the first engine is made. No
// module, or none that Qt's speech library and its engine can be loaded for,
// gives a line «чтение вслух недоступно: …»; an empty modulePath (a build
// without the module) gives it without looking for one.
SpeechEngineFactory SpeechModule(const QString& modulePath);

// The module beside the program, where the build puts it; else where an
// install puts it (lib/trimarka beside the programs' bin). Empty where the
// build has no module (no Qt text to speech, as on Windows).
QString SpeechModulePath();

// What the game's SpeechReader is made with: the module's engine, and the
// sound server the game's cues play on.
SpeechParts GameSpeechParts(const QString& modulePath = SpeechModulePath());

} // namespace trimarka
