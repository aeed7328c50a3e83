// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "recordingerrors.h"
#include "speechmodule.h"

#include <QTest>

using namespace trimarka;

class TestSpeechModule : public QObject {
    Q_OBJECT

private slots:
    // A build without the speech module (as on Windows) reads nothing: each
    // Read gives the one line, without asking the sound output (which ctest
    // leaves without a server) and without an error box.
    void aBuildWithoutTheModuleSaysSoForEachRead() {
        test::RecordingErrors errors;
        QStringList told;
        {
            SpeechReader reader(GameSpeechParts(QString()), errors);
            reader.SetLineHandler([&told](const QString& text) { told.append(text); });
            reader.Read("первый", QLocale(QLocale::Russian));
            QTRY_COMPARE(told.size(), 1);
            reader.Read("второй", QLocale(QLocale::Russian));
            QTRY_COMPARE(told.size(), 2);
        }
        const QString line = "чтение вслух недоступно: в этой сборке игры его нет";
        QCOMPARE(told, QStringList({line, line}));
        QCOMPARE(errors.texts, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSpeechModule)
#include "tst_speechmodule.moc"
