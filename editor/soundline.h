// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace trimarka {

// What the editor says of a question's sound beside its buttons: its format,
// named from its first bytes alone (nothing is decoded), and its length:
// «Ogg Vorbis, 0:21» («Звук, 0:21» for a format it does not name); «Без
// звука» for none.
QString SoundLine(const QByteArray& sound, qint64 lengthMs);

} // namespace trimarka
