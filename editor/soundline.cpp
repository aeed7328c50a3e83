// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundline.h"

#include "richquiz.h"
#include "soundprobe.h"

#include <algorithm>
#include <optional>

namespace trimarka {

namespace {

// The format SoundSuffix names; none for a sound it does not know.
std::optional<SoundFormat> FormatOfSuffix(const QString& suffix) {
    const std::pair<const char*, SoundFormat> formats[] = {{"wav", SoundFormat::Wav},
                                                           {"flac", SoundFormat::Flac},
                                                           {"ogg", SoundFormat::OggVorbis},
                                                           {"opus", SoundFormat::Opus},
                                                           {"mp3", SoundFormat::Mp3}};
    for (const auto& [name, format] : formats)
        if (suffix == QLatin1String(name))
            return format;
    return std::nullopt;
}

} // namespace

QString SoundLengthText(qint64 ms) {
    const qint64 seconds = std::max<qint64>(1, (ms + 500) / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString SoundLine(const QByteArray& sound, qint64 lengthMs) {
    if (sound.isEmpty())
        return QStringLiteral("Без звука");
    const auto format = FormatOfSuffix(SoundSuffix(sound));
    return QStringLiteral("%1, %2").arg(format ? SoundFormatName(*format) : QStringLiteral("Звук"),
                                        SoundLengthText(lengthMs));
}

} // namespace trimarka
