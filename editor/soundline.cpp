// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundline.h"

#include "soundtext.h"

namespace trimarka {

// Builds the caption for a question's sound from its bytes and the length the caller gives; with
// empty bytes it returns early and the length is ignored.
QString SoundLine(const QByteArray& sound, qint64 lengthMs) {
    if (sound.isEmpty())
        return QStringLiteral("Без звука");
    const QString format = SoundFormatNameOf(sound);
    return QStringLiteral("%1, %2").arg(format.isEmpty() ? QStringLiteral("Звук") : format,
                                        SoundLengthText(lengthMs));
}

} // namespace trimarka
