// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakereader.h"
#include "lazyreader.h"

#include <QTest>

using trimarka::LazyReader;
using trimarka::test::FakeReader;

// The reader that stands for the game's until it is first needed.
class LazyReaderTest : public QObject {
    Q_OBJECT

private slots:
    void madeWhenFirstNeeded_data();
    void madeWhenFirstNeeded();
};

void LazyReaderTest::madeWhenFirstNeeded_data() {
    QTest::addColumn<bool>("prepareFirst");
    QTest::newRow("prepared after the first paint") << true;
    QTest::newRow("asked to read first") << false;
}

// Nothing is made by being given a line handler or stopped; the first Prepare
// or Read makes the reader once, with the handler given before.
void LazyReaderTest::madeWhenFirstNeeded() {
    QFETCH(bool, prepareFirst);
    int made = 0;
    FakeReader* real = nullptr;
    LazyReader reader([&] {
        ++made;
        auto fake = std::make_unique<FakeReader>();
        real = fake.get();
        return fake;
    });
    QStringList lines;
    reader.SetLineHandler([&lines](const QString& line) { lines << line; });
    reader.Stop();
    QCOMPARE(made, 0);

    if (prepareFirst)
        reader.Prepare();
    reader.Read(QStringLiteral("Сколько будет 2 + 2?"), QLocale(QLocale::Russian));
    reader.Read(QStringLiteral("Who wrote Hamlet?"), QLocale(QLocale::English));
    reader.Stop();
    QCOMPARE(made, 1);
    QCOMPARE(real->prepared, prepareFirst ? 1 : 0);
    QCOMPARE(real->readings.size(), 2);
    QCOMPARE(real->readings[1].text, QStringLiteral("Who wrote Hamlet?"));
    QCOMPARE(real->readings[1].locale.language(), QLocale::English);
    QCOMPARE(real->stops, 1);

    real->CannotRead(QStringLiteral("нет голоса"));
    reader.SetLineHandler([&lines](const QString& line) { lines << QStringLiteral("2: ") + line; });
    real->CannotRead(QStringLiteral("нет звука"));
    QCOMPARE(lines, (QStringList{QStringLiteral("нет голоса"), QStringLiteral("2: нет звука")}));
}

QTEST_MAIN(LazyReaderTest)
#include "tst_lazyreader.moc"
