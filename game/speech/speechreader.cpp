// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechreader.h"

#include <QThread>

#include <optional>

namespace trimarka {

namespace {

// Hands reads to a worker thread that makes and drives the speech engine, and turns its answers
// into at most one line per Read. Calls cross over as queued calls and results come back as
// signals; the number of the current Read is the state both threads look at, and only SpeechReader
// raises it. The worker compares a Read's number before starting on it and again before speaking
// it. A timer on the reader's side covers a worker that does not answer in time.
constexpr int kThreadEndMs = 1000;

QString NoSoundServer() {
    return QStringLiteral("чтение вслух: звуковой сервер не отвечает");
}

} // namespace

// Lives on the reader's thread and owns the engine there.
class SpeechWorker final : public QObject {
    Q_OBJECT

public:
    SpeechWorker(SpeechParts parts, std::shared_ptr<const std::atomic<quint64>> current)
        : m_parts(std::move(parts)), m_current(std::move(current)) {}

    void Prepare() {
        // A failure is dropped here along with why; m_engine stays null, so the next Read tries
        // again and reports it.
        if (m_engine == nullptr && m_parts.soundServerAnswers()) {
            QString why;
            Make(why);
        }
    }

    void Read(quint64 read, const QString& text, const QLocale& locale) {
        // Reads can queue up while the thread is blocked: if 1, 2 and 3 are waiting and 3 is
        // current, 1 and 2 end here.
        if (!Current(read))
            return;
        if (!m_parts.soundServerAnswers()) {
            emit Failed(read, NoSoundServer());
            return;
        }
        QString why;
        if (m_engine == nullptr && !Make(why)) {
            emit Failed(read, why);
            return;
        }
        // Kept until the engine is ready, when events.ready speaks it; a newer Read replaces it.
        m_pending = Pending{read, text, locale};
        if (m_ready)
            SayPending();
    }

    void Stop() {
        m_pending.reset();
        if (m_engine != nullptr)
            m_engine->Stop();
    }

    void Close() {
        m_pending.reset();
        m_engine.reset();
    }

signals:
    void Started(quint64 read);
    void Failed(quint64 read, const QString& line);

private:
    struct Pending {
        quint64 read;
        QString text;
        QLocale locale;
    };

    bool Current(quint64 read) const { return m_current->load() == read; }

    bool Make(QString& why) {
        // A newly made engine has to announce itself before anything is said to it, even if an
        // earlier one was ready.
        m_ready = false;
        SpeechEngine::Events events;
        events.ready = [this] {
            m_ready = true;
            if (m_pending)
                SayPending();
        };
        events.speaking = [this] { emit Started(m_speaking); };
        events.failed = [this](const QString& line, bool broken) {
            emit Failed(m_speaking, line);
            // Made anew for the next Read, once this call has returned.
            const auto release = [this] { m_engine.reset(); };
            if (broken)
                QMetaObject::invokeMethod(this, release, Qt::QueuedConnection);
        };
        m_engine = m_parts.makeEngine(events, why);
        return m_engine != nullptr;
    }

    void SayPending() {
        const Pending pending = std::move(*m_pending);
        m_pending.reset();
        // The number may have risen while the text waited for the engine.
        if (!Current(pending.read))
            return;
        // Set before Say, which may call the events from within: they report under this number.
        m_speaking = pending.read;
        m_engine->Say(pending.text, pending.locale);
    }

    SpeechParts m_parts;
    std::shared_ptr<const std::atomic<quint64>> m_current;
    std::unique_ptr<SpeechEngine> m_engine;
    bool m_ready = false;
    std::optional<Pending> m_pending;
    quint64 m_speaking = 0; // the Read last given to the engine
};

SpeechReader::SpeechReader(SpeechParts parts, ErrorDisplay& errors, int answerLimitMs,
                           QObject* parent)
    : QObject(parent), m_errors(errors), m_answerLimitMs(answerLimitMs),
      m_current(std::make_shared<std::atomic<quint64>>(0)), m_thread(new QThread),
      m_worker(new SpeechWorker(std::move(parts), m_current)) {
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this,
            [this] { Guarded(m_errors, [this] { NoAnswer(); }); });
    connect(m_worker, &SpeechWorker::Started, this,
            [this](quint64 read) { Guarded(m_errors, [&] { Started(read); }); });
    connect(m_worker, &SpeechWorker::Failed, this, [this](quint64 read, const QString& line) {
        Guarded(m_errors, [&] { Failed(read, line); });
    });
    m_thread->setObjectName(QStringLiteral("speech"));
    // The worker has no parent, as an object with one cannot change threads. The connections above
    // choose their delivery at each emit, so its signals still arrive on this object's thread.
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

SpeechReader::~SpeechReader() {
    // Raised first, so that Reads still in the queue are dropped instead of delaying the end.
    ++*m_current;
    OnWorker([](SpeechWorker& worker) { worker.Close(); });
    m_thread->quit();
    // Deleting a QThread that is still running would abort the program, so both objects are
    // deleted only once it has ended.
    if (m_thread->wait(kThreadEndMs)) {
        delete m_worker;
        delete m_thread;
    }
    // Otherwise the thread is held up in the speech service: it and its
    // worker are left to end with the process.
}

void SpeechReader::SetLineHandler(LineHandler handler) {
    m_lineHandler = std::move(handler);
}

void SpeechReader::Prepare() {
    OnWorker([](SpeechWorker& worker) { worker.Prepare(); });
}

void SpeechReader::Read(const QString& text, const QLocale& locale) {
    // The first Read is number 1, which leaves 0 free to mean that none is awaited.
    const quint64 read = ++*m_current;
    m_awaited = read;
    // Started before the call is queued, so the limit also covers the sound server check and the
    // making of the engine.
    m_answerTimer.start(m_answerLimitMs);
    OnWorker([read, text, locale](SpeechWorker& worker) { worker.Read(read, text, locale); });
}

void SpeechReader::Stop() {
    ++*m_current;
    m_awaited = 0;
    m_answerTimer.stop();
    OnWorker([](SpeechWorker& worker) { worker.Stop(); });
}

void SpeechReader::Started(quint64 read) {
    if (read != m_awaited)
        return;
    m_awaited = 0;
    m_answerTimer.stop();
}

void SpeechReader::Failed(quint64 read, const QString& line) {
    // Compared with m_current rather than m_awaited, so that speech failing after it began still
    // gives its line; m_told keeps a second failure of the same Read silent.
    if (read != m_current->load() || read == m_told)
        return;
    m_awaited = 0;
    m_answerTimer.stop();
    m_told = read;
    Tell(line);
}

void SpeechReader::NoAnswer() {
    const quint64 read = m_awaited;
    m_awaited = 0;
    // The thread drops this Read even if its engine answers later.
    ++*m_current;
    OnWorker([](SpeechWorker& worker) { worker.Stop(); });
    m_told = read;
    // The limit is written in seconds the Russian way: 5000 gives «5», 2500 gives «2,5».
    Tell(QStringLiteral("чтение вслух: служба речи не ответила за %1 с")
             .arg(QLocale(QLocale::Russian).toString(m_answerLimitMs / 1000.0)));
}

void SpeechReader::Tell(const QString& line) {
    if (m_lineHandler)
        m_lineHandler(line);
}

// Returns without waiting. Queued calls run in the order they were posted, so a Stop reaches the
// worker after the Read it follows.
template <class Call> void SpeechReader::OnWorker(Call&& call) {
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, call = std::forward<Call>(call)] { call(*worker); },
        Qt::QueuedConnection);
}

} // namespace trimarka

#include "speechreader.moc"
