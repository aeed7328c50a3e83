// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// readaloud_live MODULE LIMIT_MS SECONDS TEXT: reads TEXT aloud in its
// language with the game's reader and the speech module MODULE, answer limit
// LIMIT_MS. Ends 5 s after the speech began or a line was told, or after
// SECONDS; then prints each line the reader told, when the speech began, and
// the longest the event loop was held up, which no speech service may stretch.

#include "readaloud.h"
#include "recordingerrors.h"
#include "speechmodule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace trimarka;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: readaloud_live MODULE LIMIT_MS SECONDS TEXT\n");
        return 2;
    }
    constexpr int kAfterMs = 5000;
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> began = -1;
    const auto end = [&app] {
        QMetaObject::invokeMethod(
            &app, [&app] { QTimer::singleShot(kAfterMs, &app, &QCoreApplication::quit); },
            Qt::QueuedConnection);
    };

    // The game's parts, told when the speech begins.
    SpeechParts parts = GameSpeechParts(arguments[1]);
    parts.makeEngine = [&, make = parts.makeEngine](const SpeechEngine::Events& events,
                                                    QString& why) {
        SpeechEngine::Events told = events;
        told.speaking = [&, speaking = events.speaking] {
            qint64 none = -1;
            if (began.compare_exchange_strong(none, clock.elapsed()))
                end();
            speaking();
        };
        return make(told, why);
    };
    test::RecordingErrors errors;
    QStringList lines;
    SpeechReader reader(parts, errors, arguments[2].toInt());
    reader.SetLineHandler([&](const QString& line) {
        lines.append(line);
        end();
    });

    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    beat.start(20);
    reader.Read(arguments[4], ReadingLanguage(arguments[4]));
    QTimer::singleShot(arguments[3].toInt() * 1000, &app, &QCoreApplication::quit);
    app.exec();

    for (const QString& line : lines + errors.texts)
        std::printf("line: %s\n", qPrintable(line));
    std::printf("speech began: %lld ms\n", static_cast<long long>(began.load()));
    std::printf("held up: %lld ms\n", static_cast<long long>(longest));
    return 0;
}
