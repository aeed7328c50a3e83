// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readaloud.h"

#include <QMap>
#include <QStringList>

namespace trimarka {

namespace {

// Chooses a reading language by counting letters per script, then builds the text to speak with
// variant letters to match. ReadAloudText judges the question and its variants together, so one
// locale and one set of letters serve the whole reading. Cyrillic and scripts not listed here
// count as Russian.
QLocale::Language LanguageOf(QChar::Script script) {
    switch (script) {
    case QChar::Script_Latin:
        return QLocale::English;
    case QChar::Script_Greek:
        return QLocale::Greek;
    case QChar::Script_Armenian:
        return QLocale::Armenian;
    case QChar::Script_Georgian:
        return QLocale::Georgian;
    case QChar::Script_Hebrew:
        return QLocale::Hebrew;
    case QChar::Script_Arabic:
        return QLocale::Arabic;
    case QChar::Script_Devanagari:
        return QLocale::Hindi;
    case QChar::Script_Thai:
        return QLocale::Thai;
    case QChar::Script_Hangul:
        return QLocale::Korean;
    case QChar::Script_Han:
        return QLocale::Chinese;
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return QLocale::Japanese;
    default:
        return QLocale::Russian;
    }
}

// The part ended with a full stop unless it ends with a closing mark.
QString Sentence(const QString& part) {
    // part must not be empty, as back() needs a last character; ReadAloudText skips empty parts
    // before it calls this.
    static const QString kClosing = QStringLiteral(".?!…:;");
    return kClosing.contains(part.back()) ? part : part + u'.';
}

} // namespace

QLocale ReadingLanguage(const QString& text) {
    QMap<QLocale::Language, int> letters;
    bool kana = false;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        ++letters[LanguageOf(c.script())];
        kana = kana || c.script() == QChar::Script_Hiragana || c.script() == QChar::Script_Katakana;
    }
    // Han letters were counted as Chinese, but kana shows the text is Japanese: with 5 Han and 2
    // kana, Japanese gets 7 instead of losing 5 to 2.
    if (kana && letters.contains(QLocale::Chinese))
        letters[QLocale::Japanese] += letters.take(QLocale::Chinese);
    QLocale::Language language = QLocale::Russian;
    // Another language must have strictly more letters than Russian, so 3 Cyrillic and 3 Latin
    // letters, or no letters at all, give Russian.
    int most = letters.value(QLocale::Russian);
    for (auto it = letters.cbegin(); it != letters.cend(); ++it) {
        if (it.value() > most) {
            language = it.key();
            most = it.value();
        }
    }
    return QLocale(language);
}

ReadAloud ReadAloudText(const std::array<QString, 4>& texts) {
    const QLocale locale = ReadingLanguage(texts[0] + texts[1] + texts[2] + texts[3]);
    const QString letters =
        locale.language() == QLocale::Russian ? QStringLiteral("АБВ") : QStringLiteral("ABC");
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        const QString part = texts[static_cast<std::size_t>(i)].simplified();
        if (part.isEmpty())
            continue;
        // The letter follows the variant's place, not the number of parts so far: if variant 1 is
        // empty, variant 2 is still «Б».
        parts.append(i == 0 ? Sentence(part)
                            : letters[i - 1] + QStringLiteral(": ") + Sentence(part));
    }
    return {parts.join(u' '), locale};
}

} // namespace trimarka
