// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errorguard.h"
#include "reader.h"
#include "speechengine.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace trimarka {

class SpeechWorker;

// What the reader's thread calls; either may take long.
struct SpeechParts {
    SpeechEngineFactory makeEngine;
    // Whether the sound server answers. Asked before every Read and before
    // the engine is made: a speech service whose sound goes nowhere hangs.
    std::function<bool()> soundServerAnswers;
};

// The reader of the game: a thread of its own makes the speech engine when
// first needed and drives it, so that a speech service that hangs never
// holds up the windows. A Read that is not heard within the answer limit
// (speech not begun: no engine yet, a service that hangs) gives one line and
// is dropped, and the engine, once it answers, serves the next Read.
class SpeechReader final : public QObject, public Reader {
    Q_OBJECT

public:
    static constexpr int kAnswerLimitMs = 5000;

    // Line handlers run as event handlers, inside Guarded with errors.
    SpeechReader(SpeechParts parts, ErrorDisplay& errors, int answerLimitMs = kAnswerLimitMs,
                 QObject* parent = nullptr);
    // Waits at most a second for the reader's thread to end; one held up in
    // the speech service is left to end with the process.
    ~SpeechReader() override;

    void SetLineHandler(LineHandler handler) override;
    void Prepare() override;
    void Read(const QString& text, const QLocale& locale) override;
    void Stop() override;

private:
    void Started(quint64 read);
    void Failed(quint64 read, const QString& line);
    void NoAnswer();
    void Tell(const QString& line);
    template <class Call> void OnWorker(Call&& call);

    ErrorDisplay& m_errors;
    const int m_answerLimitMs;
    LineHandler m_lineHandler;
    // The number of the latest Read; a Stop or a Read without an answer
    // raises it, so that the thread drops what was asked before.
    std::shared_ptr<std::atomic<quint64>> m_current;
    quint64 m_awaited = 0; // the Read whose answer m_answerTimer waits for
    quint64 m_told = 0;    // the Read whose line was told
    QTimer m_answerTimer;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
};

} // namespace trimarka
