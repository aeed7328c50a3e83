// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundtext.h"

#include "richquiz.h"
#include "soundprobe.h"

#include <algorithm>
#include <utility>

namespace trimarka {

// Turns times into minutes and seconds and a sound's leading bytes into a format name. Lengths go
// through the same text as moments, which drops part seconds and shows a negative time as 0:00.
QString SoundTimeText(qint64 ms) {
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString SoundLengthText(qint64 ms) {
    // Half a second is added before the division: 20500 ms gives 21 and so «0:21», while 300 ms
    // gives 0, raised to 1.
    return SoundTimeText(std::max<qint64>(1, (ms + 500) / 1000) * 1000);
}

QString SoundFormatNameOf(const QByteArray& sound) {
    const std::pair<const char*, SoundFormat> formats[] = {{"wav", SoundFormat::Wav},
                                                           {"flac", SoundFormat::Flac},
                                                           {"ogg", SoundFormat::OggVorbis},
                                                           {"opus", SoundFormat::Opus},
                                                           {"mp3", SoundFormat::Mp3}};
    const QString suffix = SoundSuffix(sound);
    for (const auto& [name, format] : formats)
        if (suffix == QLatin1String(name))
            return SoundFormatName(format);
    // A suffix outside the table ends here.
    return {};
}

} // namespace trimarka
