// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The module trimarka-speech: the speech engine over Qt's text to speech,
// loaded at run time by speechmodule.cpp.

#include "speechengine.h"

#include <QTextToSpeech>
#include <QTimer>

namespace trimarka {

namespace {

// The engine's locale that speaks locale's language, its country's first;
// the C locale when none does.
QLocale VoiceLocale(const QList<QLocale>& available, const QLocale& locale) {
    QLocale found(QLocale::C);
    for (const QLocale& candidate : available) {
        if (candidate.language() != locale.language())
            continue;
        if (candidate.territory() == locale.territory())
            return candidate;
        if (found.language() == QLocale::C)
            found = candidate;
    }
    return found;
}

class QtSpeechEngine final : public SpeechEngine {
public:
    QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech, const Events& events)
        : m_speech(std::move(speech)), m_events(events) {
        QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                         [this](QTextToSpeech::State state) { Changed(state); });
        // Told once the factory has returned.
        QTimer::singleShot(0, m_speech.get(), [this] { Changed(m_speech->state()); });
    }

    void Say(const QString& text, const QLocale& locale) override {
        // Asked once: the speech service lists every voice it has each time.
        if (m_locales.isEmpty())
            m_locales = m_speech->availableLocales();
        const QLocale voice = VoiceLocale(m_locales, locale);
        if (voice.language() == QLocale::C) {
            m_events.failed(QStringLiteral("чтение вслух: нет голоса для языка «%1»")
                                .arg(locale.nativeLanguageName()),
                            false);
            return;
        }
        if (m_speech->state() != QTextToSpeech::Ready)
            m_speech->stop(QTextToSpeech::BoundaryHint::Immediate);
        if (m_speech->locale() != voice)
            m_speech->setLocale(voice);
        m_speech->say(text);
    }

    void Stop() override { m_speech->stop(QTextToSpeech::BoundaryHint::Immediate); }

private:
    void Changed(QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready && !m_readyTold) {
            m_readyTold = true;
            m_events.ready();
        } else if (state == QTextToSpeech::Speaking) {
            m_events.speaking();
        } else if (state == QTextToSpeech::Error) {
            m_events.failed(
                QStringLiteral("чтение вслух не удалось: %1").arg(m_speech->errorString()), true);
        }
    }

    std::unique_ptr<QTextToSpeech> m_speech;
    Events m_events;
    QList<QLocale> m_locales;
    bool m_readyTold = false;
};

} // namespace

} // namespace trimarka

// What speechmodule.cpp resolves: makes the engine on the calling thread,
// where it will be used (SpeechEngineFactory). The caller owns the engine.
extern "C" Q_DECL_EXPORT trimarka::SpeechEngine*
trimarka_make_speech_engine(const trimarka::SpeechEngine::Events& events, QString& why) {
    if (QTextToSpeech::availableEngines().isEmpty()) {
        why = QStringLiteral("чтение вслух недоступно: не установлен движок речи для Qt "
                             "(пакет qt6-speech-speechd-plugin)");
        return nullptr;
    }
    // Waits for the speech service, starting it when it is not running.
    auto speech = std::make_unique<QTextToSpeech>();
    if (speech->state() == QTextToSpeech::Error) {
        why = QStringLiteral("чтение вслух недоступно: %1").arg(speech->errorString());
        return nullptr;
    }
    return new trimarka::QtSpeechEngine(std::move(speech), events);
}
