#pragma once

#include "mediadevice.h"

#include <QAudioDevice>
#include <QString>
#include <QtMultimedia/qaudio.h>

#include <functional>
#include <memory>

class QAudioSink;

namespace trimarka {

class SoundFileSource;

// The game's media player on the machine's sound output. Open opens the file
// with libsndfile (any format it reads); Play streams it to a QAudioSink.
// A sound that has run out is left to drain, so its last moments are heard;
// only the next Open, Close or the destructor stops it.
class MediaPlayer final : public MediaDevice {
public:
    // Asked at every Open for the output to play on. A null device means the
    // machine has no sound output: files still open and fail as usual, and
    // Play is silent.
    using OutputChooser = std::function<QAudioDevice()>;

    // Plays on the system's default output.
    MediaPlayer();
    explicit MediaPlayer(OutputChooser chooseOutput);
    ~MediaPlayer() override;

    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    void SetFileName(const QString& fileName) override;
    QString FileName() const override;
    // Sounds with a rate outside 1 kHz to 384 kHz or more than 8 channels are
    // refused with "Unknown error code".
    void Open() override;
    void Play() override;
    void Close() override;

    bool IsOpen() const;
    // StoppedState unless an open device has been played on a real output;
    // IdleState once that sound has run out.
    QAudio::State OutputState() const;

private:
    OutputChooser m_chooseOutput;
    QString m_fileName;
    std::unique_ptr<SoundFileSource> m_source;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace trimarka
