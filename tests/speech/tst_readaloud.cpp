// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readaloud.h"

#include <QTest>

using trimarka::ReadAloudText;
using trimarka::ReadingLanguage;

using Texts = std::array<QString, 4>;
// The macro takes a single argument, so the array type, whose name holds a comma, goes in through
// the alias. The first text is the question, the other three its variants.
Q_DECLARE_METATYPE(Texts)

class TestReadAloud : public QObject {
    Q_OBJECT

private slots:
    void readsTheQuestionThenItsVariants_data() {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QLocale::Language>("language");

        // The question ends in its own mark, so just a space follows it, while each variant
        // without one gets a full stop.
        QTest::newRow("Russian") << Texts{"Сколько градусов в прямом угле?", "90°", "180°", "45°"}
                                 << "Сколько градусов в прямом угле? А: 90°. Б: 180°. В: 45°."
                                 << QLocale::Russian;
        // "France" has no end mark and gains a full stop; "Madrid!" keeps its own. The variant
        // letters are Latin here.
        QTest::newRow("English") << Texts{"What is the capital of France", "Paris", "Rome",
                                          "Madrid!"}
                                 << "What is the capital of France. A: Paris. B: Rome. C: Madrid!"
                                 << QLocale::English;
        // Cyrillic leads in the question alone (10 letters to 6) and in all four texts (22 to 17),
        // so the variant letters stay Cyrillic.
        QTest::newRow("Russian with Latin names")
            << Texts{"Кто написал Hamlet?", "Shakespeare", "Пушкин", "Гоголь"}
            << "Кто написал Hamlet? А: Shakespeare. Б: Пушкин. В: Гоголь." << QLocale::Russian;
        // Line breaks and runs of blanks become one space. The empty second variant is left out
        // but keeps its letter, so В follows А.
        QTest::newRow("lines and blanks of a whole text")
            << Texts{"  Первая строка\nвторая   строка ", "да", "", "нет"}
            << "Первая строка вторая строка. А: да. В: нет." << QLocale::Russian;
        QTest::newRow("variants only")
            << Texts{"", "1", "2", "3"} << "А: 1. Б: 2. В: 3." << QLocale::Russian;
        // Four empty texts give an empty reading, still with a language.
        QTest::newRow("empty") << Texts{} << "" << QLocale::Russian;
    }
    void readsTheQuestionThenItsVariants() {
        QFETCH(Texts, texts);
        QFETCH(QString, read);
        QFETCH(QLocale::Language, language);

        const trimarka::ReadAloud aloud = ReadAloudText(texts);
        QCOMPARE(aloud.text, read);
        QCOMPARE(aloud.locale.language(), language);
    }

    void languageFollowsTheScript_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QLocale::Language>("language");

        QTest::newRow("Cyrillic") << "Столица Франции" << QLocale::Russian;
        QTest::newRow("Latin") << "The capital of France" << QLocale::English;
        QTest::newRow("mostly Cyrillic") << "Формула CO₂ — это углекислый газ" << QLocale::Russian;
        // 20 Latin letters against 3 Cyrillic ones.
        QTest::newRow("mostly Latin") << "Translate «кот» into English" << QLocale::English;
        QTest::newRow("Greek") << "Πόσες πλευρές έχει ένα τρίγωνο;" << QLocale::Greek;
        // Kana among the Han characters makes it Japanese; the next row has Han characters alone.
        QTest::newRow("Japanese") << "日本の首都はどこですか" << QLocale::Japanese;
        QTest::newRow("Chinese") << "中国的首都是哪里" << QLocale::Chinese;
        // Three letters of each script: a tie goes to Russian, as does a text with no letters.
        QTest::newRow("as many of each") << "abc где" << QLocale::Russian;
        QTest::newRow("digits and signs") << "2 + 2 = ?" << QLocale::Russian;
    }
    void languageFollowsTheScript() {
        QFETCH(QString, text);
        QFETCH(QLocale::Language, language);

        QCOMPARE(ReadingLanguage(text).language(), language);
    }
};

QTEST_GUILESS_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
