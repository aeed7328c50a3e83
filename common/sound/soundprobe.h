// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A question's sound checked before it is accepted: by the editor and the
// import when it is chosen, by the reader of a quiz before it is played.

#include <QByteArray>
#include <QString>

namespace trimarka {

enum class SoundFormat { Wav, Flac, OggVorbis, Opus, Mp3 };

// «WAV», «FLAC», «Ogg Vorbis», «Opus», «MP3».
QString SoundFormatName(SoundFormat format);

struct SoundProbe {
    SoundFormat format = SoundFormat::Wav;
    int channels = 0;
    int sampleRate = 0;
    qint64 lengthMs = 0; // as decoded
    // Why it was refused, a Russian phrase for a message or status line
    // («звук больше 8 МиБ», «звук длиннее 3 мин», «звук не читается», …);
    // empty when accepted.
    QString error;

    bool Accepted() const { return error.isEmpty(); }
};

// Decodes the sound wholly, at most kSoundLengthLimitMs of it, and accepts it
// when it is within the limits of soundlimits.h (bytes, length, rate,
// channels), is WAV, FLAC, Ogg Vorbis, Opus or MP3, decodes to its end, and
// holds the length its header claims: a sound that decodes more than a tenth
// of a second and a twentieth short of it is refused as damaged (a WAV whose
// data chunk claims more bytes than follow it, a cut stream). Reads only the
// bytes; the length of an accepted sound is what decoded.
SoundProbe ProbeSound(const QByteArray& bytes);

// A question's sound as a quiz holds it, checked cheaply before it is played
// (the game, as its question opens): it opens and is within the limits as
// ProbeSound asks, its header gives a length that agrees with lengthMs (the
// length it decoded to where it was chosen) within a twentieth, and at least
// a tenth of a second, and its last tenth of a second decodes. Decodes no more
// than that; the length of the result is the header's.
SoundProbe CheckSoundHeader(const QByteArray& bytes, qint64 lengthMs);

struct SoundFile {
    QByteArray bytes; // as read; empty when refused
    SoundProbe probe;
};

// The sound file at path, read no further than its limit allows, and probed:
// a question's sound chosen in the editor or named by an import. A file that
// cannot be read gives «файл звука не читается: WHY».
SoundFile ReadSoundFile(const QString& path);

} // namespace trimarka
