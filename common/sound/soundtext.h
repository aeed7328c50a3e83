// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a question's sound is named to the presenter, alike in the editor and
// the game.

#include <QByteArray>
#include <QString>

namespace trimarka {

// A moment within a sound, its whole seconds as minutes and seconds: «0:07».
QString SoundTimeText(qint64 ms);

// A sound's length as a player shows it: minutes and seconds, rounded to the
// nearest second and at least one: «0:21», «3:00».
QString SoundLengthText(qint64 ms);

// The sound's format named from its first bytes alone (SoundSuffix), nothing
// decoded: «Ogg Vorbis» as SoundFormatName says it; empty for a sound whose
// format it does not name.
QString SoundFormatNameOf(const QByteArray& sound);

} // namespace trimarka
