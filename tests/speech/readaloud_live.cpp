// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// readaloud_live MODULE LIMIT_MS SECONDS TEXT: reads TEXT aloud in its
// language with the game's reader and the speech module MODULE, answer limit
// LIMIT_MS, for SECONDS; then prints each line the reader told and the
// longest the event loop was held up, which no speech service may stretch.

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
    test::RecordingErrors errors;
    QStringList lines;
    SpeechReader reader(GameSpeechParts(arguments[1]), errors, arguments[2].toInt());
    reader.SetLineHandler([&](const QString& line) { lines.append(line); });

    QElapsedTimer clock;
    clock.start();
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
    std::printf("held up: %lld ms\n", static_cast<long long>(longest));
    return 0;
}
