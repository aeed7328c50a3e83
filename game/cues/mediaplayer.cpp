// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediaplayer.h"

#include "soundfilesource.h"

namespace trimarka {

// Keeps one open sound source and one output that plays it. Both ways of opening close the old
// source, build the new one and hand it to Use, which picks the output and announces the sound to
// it. The output reads the source on its own thread, so it is stopped before the source is rewound
// or destroyed.
MediaPlayer::MediaPlayer() : MediaPlayer([] { return Output::System; }) {}

MediaPlayer::MediaPlayer(OutputChooser chooseOutput) : m_chooseOutput(std::move(chooseOutput)) {}

MediaPlayer::~MediaPlayer() {
    Close();
}

void MediaPlayer::SetFileName(const QString& fileName) {
    m_fileName = fileName;
}

QString MediaPlayer::FileName() const {
    return m_fileName;
}

void MediaPlayer::Open() {
    Close();
    // The source is built before Use is entered, so when it throws the player is left closed by
    // the line above.
    Use(std::make_unique<SoundFileSource>(m_fileName));
}

void MediaPlayer::OpenBytes(const QByteArray& bytes) {
    Close();
    Use(SoundFileSource::FromBytes(bytes));
}

void MediaPlayer::Use(std::unique_ptr<SoundFileSource> source) {
    ReachOutput();
    m_source = std::move(source);
    if (m_onOutput)
        m_output->Prepare(*m_source);
}

void MediaPlayer::ReachOutput() {
    m_onOutput = m_chooseOutput && m_chooseOutput() == Output::System;
    if (m_onOutput)
        KeepOutput(m_output);
}

void MediaPlayer::Play() {
    if (!m_source)
        return;
    // Asks for m_output, not m_onOutput: a ReachOutput since the last Play may have chosen None
    // while the kept output still reads this source.
    if (m_output)
        m_output->Stop();
    m_source->Rewind();
    if (m_onOutput)
        m_output->Play(*m_source);
}

void MediaPlayer::Close() {
    if (m_output)
        m_output->Stop();
    m_source.reset();
}

bool MediaPlayer::IsOpen() const {
    return m_source != nullptr;
}

MediaPlayer::State MediaPlayer::OutputState() const {
    return m_onOutput && m_output ? m_output->CurrentState() : State::Stopped;
}

bool MediaPlayer::SoundServerAnswers(int timeoutMs) {
    return MakeSoundOutput()->WaitUntilConnected(timeoutMs);
}

} // namespace trimarka
