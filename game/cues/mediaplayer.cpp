#include "mediaplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>

#include <sndfile.h>

#include <algorithm>

namespace trimarka {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;

} // namespace

// A sound file read on demand as interleaved 16-bit samples, so that a long or
// lying file costs no memory up front. The file stays open while it plays.
class SoundFileSource final : public QIODevice {
public:
    explicit SoundFileSource(const QString& path) {
        SF_INFO info{};
        m_file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (m_file == nullptr) {
            const char* text = sf_strerror(nullptr);
            throw EMCIDeviceError(text != nullptr && *text != '\0' ? text : "Unknown error code");
        }
        if (info.samplerate < kMinRate || info.samplerate > kMaxRate || info.channels < 1 ||
            info.channels > kMaxChannels) {
            sf_close(m_file);
            throw EMCIDeviceError("Unknown error code");
        }
        m_format.setSampleRate(info.samplerate);
        m_format.setChannelCount(info.channels);
        m_format.setSampleFormat(QAudioFormat::Int16);
        m_frameBytes = info.channels * static_cast<int>(sizeof(short));
        m_frames = std::max<sf_count_t>(info.frames, 0);
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    ~SoundFileSource() override {
        QIODevice::close();
        sf_close(m_file);
    }

    SoundFileSource(const SoundFileSource&) = delete;
    SoundFileSource& operator=(const SoundFileSource&) = delete;

    QAudioFormat Format() const { return m_format; }

    // Back to the first sample; a file that cannot seek stays silent.
    void Rewind() {
        m_framesRead = 0;
        m_ended = sf_seek(m_file, 0, SEEK_SET) != 0;
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_ended; }
    qint64 bytesAvailable() const override {
        if (m_ended)
            return 0;
        return std::max<qint64>(m_frames - m_framesRead, 1) * m_frameBytes;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const sf_count_t wanted = maxSize / m_frameBytes;
        if (m_ended || wanted == 0)
            return 0;
        const sf_count_t got = sf_readf_short(m_file, reinterpret_cast<short*>(data), wanted);
        if (got <= 0) {
            m_ended = true;
            return 0;
        }
        m_framesRead += got;
        return got * m_frameBytes;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SNDFILE* m_file = nullptr;
    QAudioFormat m_format;
    int m_frameBytes = 0;
    sf_count_t m_frames = 0;
    sf_count_t m_framesRead = 0;
    bool m_ended = false;
};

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
