#include "mediaplayer.h"

#include "soundfilesource.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace trimarka {

MediaPlayer::MediaPlayer() : MediaPlayer([] { return QMediaDevices::defaultAudioOutput(); }) {}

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
    auto source = std::make_unique<SoundFileSource>(m_fileName);
    const QAudioDevice output = m_chooseOutput ? m_chooseOutput() : QAudioDevice();
    if (!output.isNull())
        m_sink = std::make_unique<QAudioSink>(output, source->Format());
    m_source = std::move(source);
}

void MediaPlayer::Play() {
    if (!m_source)
        return;
    if (m_sink)
        m_sink->stop();
    m_source->Rewind();
    if (m_sink)
        m_sink->start(m_source.get());
}

void MediaPlayer::Close() {
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
}

bool MediaPlayer::IsOpen() const {
    return m_source != nullptr;
}

QAudio::State MediaPlayer::OutputState() const {
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}

} // namespace trimarka
