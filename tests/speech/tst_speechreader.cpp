// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordingerrors.h"
#include "speechreader.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTest>

#include <atomic>

using namespace trimarka;

namespace {

// How the fake engine answers Say: it speaks, fails but stays usable, or fails as broken. The last
// two differ in the flag given to the failed event.
enum class Voice { Speaks, None, Breaks };

// What the engines did on the reader's thread.
struct EngineLog {
    // Guards said and stops, which the reader's thread writes while the test's thread reads them.
    // It is mutable so that the const getters can lock it; made is atomic and needs no lock.
    mutable QMutex mutex;
    QStringList said;
    int stops = 0;
    std::atomic<int> made = 0;

    QStringList Said() const {
        QMutexLocker lock(&mutex);
        return said;
    }
    int Stops() const {
        QMutexLocker lock(&mutex);
        return stops;
    }
};

// Answers each Say before returning from it, so a test needs no real speech. It keeps a reference
// to the log, which must therefore outlive the reader that owns the engine.
class FakeEngine final : public SpeechEngine {
public:
    FakeEngine(const Events& events, EngineLog& log, Voice voice)
        : m_events(events), m_log(log), m_voice(voice) {
        // Told from the constructor, so the reader hears that the engine is ready before the
        // factory has returned it.
        m_events.ready();
    }

    void Say(const QString& text, const QLocale&) override {
        {
            // The lock ends with this block, before any event is told, so a handler never runs
            // with the log locked.
            QMutexLocker lock(&m_log.mutex);
            m_log.said.append(text);
        }
        if (m_voice == Voice::Speaks)
            m_events.speaking();
        else
            m_events.failed(m_voice == Voice::None ? "нет голоса" : "движок сломался",
                            m_voice == Voice::Breaks);
    }
    void Stop() override {
        QMutexLocker lock(&m_log.mutex);
        ++m_log.stops;
    }

private:
    Events m_events;
    EngineLog& m_log;
    Voice m_voice;
};

// Counts each call in made, so a test can tell an engine that was kept from one made anew. The log
// is captured by reference, the voice by value.
SpeechEngineFactory Engines(EngineLog& log, Voice voice) {
    return [&log, voice](const SpeechEngine::Events& events, QString&) {
        ++log.made;
        return std::make_unique<FakeEngine>(events, log, voice);
    };
}

std::function<bool()> SoundServer(bool answers) {
    return [answers] { return answers; };
}

// Collects the lines told. The handler holds this object's address and appends without a lock, so
// the object must outlive the reader, and the lines must arrive on the test's thread.
struct Lines {
    QStringList lines;
    Reader::LineHandler Handler() {
        return [this](const QString& line) { lines.append(line); };
    }
};

const QLocale kRussian(QLocale::Russian);

} // namespace

// Each test keeps its reader in an inner block, so the reader is gone before the last checks and
// before the log and lines it refers to.
class TestSpeechReader : public QObject {
    Q_OBJECT

private slots:
    // A speech service that hangs when the engine is made (as one whose sound
    // server went away does) holds up neither the caller nor its event loop;
    // the Read gives one line at the limit, and the engine that answers late
    // does not speak the dropped text but serves the next Read.
    void neverWaitsForAnEngineThatHangs() {
        EngineLog log;
        QSemaphore answer;
        std::atomic<bool> waiting = false;
        const SpeechEngineFactory speechEngines = Engines(log, Voice::Speaks);
        const auto hanging = [&](const SpeechEngine::Events& events, QString& why) {
            waiting = true;
            // Blocks the making of the engine until the test releases the semaphore. Just one
            // permit is ever given, so a second engine would hang here and the last Read would
            // never be said.
            answer.acquire();
            waiting = false;
            return speechEngines(events, why);
        };
        test::RecordingErrors errors;
        Lines told;
        constexpr int kLimitMs = 300;
        {
            SpeechReader reader({hanging, SoundServer(true)}, errors, kLimitMs);
            reader.SetLineHandler(told.Handler());
            QElapsedTimer clock;
            clock.start();
            reader.Read("один", kRussian);
            bool nextStepRan = false;
            QTimer::singleShot(0, this, [&] { nextStepRan = true; });
            QTRY_VERIFY(waiting);
            QTRY_VERIFY(nextStepRan);
            // Still waiting after the timer has fired, which shows that the event loop ran during
            // the hang and not after it.
            QVERIFY(waiting);

            QTRY_COMPARE(told.lines.size(), 1);
            // The clock started before Read, so a line told before the full 300 ms would fail
            // here.
            QVERIFY(clock.elapsed() >= kLimitMs);
            QCOMPARE(told.lines[0], "чтение вслух: служба речи не ответила за 0,3 с");
            // Stopped before its limit, a Read says nothing.
            reader.Read("два", kRussian);
            reader.Stop();
            // Three limits, 900 ms, is long enough for a line from the stopped Read to show up if
            // its limit were still running.
            QTest::qWait(3 * kLimitMs);
            QCOMPARE(told.lines.size(), 1);

            answer.release();
            QTRY_COMPARE(log.made.load(), 1);
            reader.Read("три", kRussian);
            // The whole list is compared: had the late engine been given "один" or "два", they
            // would stand before "три".
            QTRY_COMPARE(log.Said(), QStringList{"три"});
            // Waits past the limit of the third Read, which must not give a line once speech has
            // begun.
            QTest::qWait(2 * kLimitMs);
            QCOMPARE(told.lines.size(), 1);
        }
        QCOMPARE(errors.texts, QStringList());
    }

    void eachFailureGivesOneLinePerRead_data() {
        QTest::addColumn<bool>("soundServer");
        QTest::addColumn<int>("voice"); // Voice; -1: no engine
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("made"); // engines made for the two Reads

        // The factory's own reason becomes the line. With no engine to keep, the second Read tries
        // again, hence 2.
        QTest::newRow("no engine") << true << -1 << "чтение вслух недоступно: нет модуля" << 2;
        // The sound server is asked first, so the factory is never called.
        QTest::newRow("no sound server")
            << false << int(Voice::Speaks) << "чтение вслух: звуковой сервер не отвечает" << 0;
        // A missing voice leaves the engine in use, so one serves both Reads; in the next row the
        // broken engine is replaced, which makes 2.
        QTest::newRow("no voice for the language") << true << int(Voice::None) << "нет голоса" << 1;
        QTest::newRow("an engine that breaks")
            << true << int(Voice::Breaks) << "движок сломался" << 2;
    }
    void eachFailureGivesOneLinePerRead() {
        QFETCH(bool, soundServer);
        QFETCH(int, voice);
        QFETCH(QString, line);
        QFETCH(int, made);

        EngineLog log;
        SpeechEngineFactory engines = Engines(log, Voice(voice));
        // Replaces the factory built from -1 above before it is ever called. Here made counts
        // attempts, as no engine results.
        if (voice < 0) {
            engines = [&log](const SpeechEngine::Events&, QString& why) {
                ++log.made;
                why = "чтение вслух недоступно: нет модуля";
                return std::unique_ptr<SpeechEngine>();
            };
        }
        test::RecordingErrors errors;
        Lines told;
        constexpr int kLimitMs = 1000;
        {
            SpeechReader reader({engines, SoundServer(soundServer)}, errors, kLimitMs);
            reader.SetLineHandler(told.Handler());
            reader.Read("первый", kRussian);
            QTRY_COMPARE(told.lines.size(), 1);
            reader.Read("второй", kRussian);
            QTRY_COMPARE(told.lines.size(), 2);
            // Outlasts the limit of both Reads, so a timeout line following a failure already told
            // would make the list longer than two.
            QTest::qWait(kLimitMs + 500);
            QCOMPARE(told.lines, QStringList({line, line}));
            QCOMPARE(log.made.load(), made);
        }
        QCOMPARE(errors.texts, QStringList());
    }

    void readsStopsAndPreparesOnItsThread() {
        EngineLog log;
        test::RecordingErrors errors;
        Lines told;
        {
            SpeechReader reader({Engines(log, Voice::Speaks), SoundServer(true)}, errors);
            reader.SetLineHandler(told.Handler());
            reader.Prepare();
            // Prepare alone makes the engine; the count is checked again at the end to show that
            // Read used the same one.
            QTRY_COMPARE(log.made.load(), 1);
            reader.Read("Сколько градусов в прямом угле?", kRussian);
            // Waits until the engine has the text, so that the Stop below meets a reading under
            // way and not one still queued.
            QTRY_COMPARE(log.Said(), QStringList{"Сколько градусов в прямом угле?"});
            reader.Stop();
            QTRY_COMPARE(log.Stops(), 1);
            QCOMPARE(log.made.load(), 1);
        }
        QCOMPARE(told.lines, QStringList());
        QCOMPARE(errors.texts, QStringList());
    }

    // Without a sound server the engine is not even made: a speech service
    // whose sound goes nowhere hangs.
    void preparesNothingWithoutASoundServer() {
        EngineLog log;
        test::RecordingErrors errors;
        Lines told;
        {
            SpeechReader reader({Engines(log, Voice::Speaks), SoundServer(false)}, errors);
            reader.SetLineHandler(told.Handler());
            reader.Prepare();
            // Nothing signals that an engine was not made, so the test gives the reader's thread a
            // fixed time to do it wrongly.
            QTest::qWait(200);
        }
        QCOMPARE(log.made.load(), 0);
        // Unlike a Read, a Prepare that finds no sound server tells no line.
        QCOMPARE(told.lines, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSpeechReader)
#include "tst_speechreader.moc"
