// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mediaplayer.h"

#include "soundfilesource.h"
#include "soundserverstream.h"

namespace trimarka {

MediaPlayer::MediaPlayer() : MediaPlayer([] { return Output::SoundServer; }) {}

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
    Use(std::make_unique<SoundFileSource>(m_fileName));
}

void MediaPlayer::OpenBytes(const QByteArray& bytes) {
    Close();
    Use(SoundFileSource::FromBytes(bytes));
}

void MediaPlayer::Use(std::unique_ptr<SoundFileSource> source) {
    ReachOutput();
    m_source = std::move(source);
}

void MediaPlayer::ReachOutput() {
    m_onServer = m_chooseOutput && m_chooseOutput() == Output::SoundServer;
    // A server that was never reached is not asked again; one that went away
    // may have come back.
    if (m_onServer && (!m_server || m_server->Lost()))
        m_server = std::make_unique<SoundServerStream>();
}

void MediaPlayer::Play() {
    if (!m_source)
        return;
    if (m_server)
        m_server->Stop();
    m_source->Rewind();
    if (m_onServer)
        m_server->Play(*m_source);
}

void MediaPlayer::Close() {
    if (m_server)
        m_server->Stop();
    m_source.reset();
}

bool MediaPlayer::IsOpen() const {
    return m_source != nullptr;
}

MediaPlayer::State MediaPlayer::OutputState() const {
    return m_onServer && m_server ? m_server->CurrentState() : State::Stopped;
}

bool MediaPlayer::SoundServerAnswers(int timeoutMs) {
    return SoundServerStream().WaitUntilConnected(timeoutMs);
}

} // namespace trimarka
