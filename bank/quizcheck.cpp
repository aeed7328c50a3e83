// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturedecoder.h"
#include "quizbuilder.h"
#include "soundprobe.h"

#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <array>
#include <map>

namespace trimarka {

namespace {

// "гейм 2: В; гейм 7: З, И" for records 12, 62 and 63.
QString Places(const QList<int>& records) {
    // The map sorts by game number, so games come out in ascending order whatever the order of the
    // list; letters inside one game keep the list's order.
    QMap<int, QStringList> cellsOfGame;
    for (const int k : records)
        cellsOfGame[GameOfRecord(k)].append(bank::CellLetter(CellOfRecord(k)));
    QStringList games;
    for (auto it = cellsOfGame.cbegin(); it != cellsOfGame.cend(); ++it)
        games.append(QStringLiteral("гейм %1: %2").arg(it.key()).arg(it.value().join(", ")));
    return games.join(QStringLiteral("; "));
}

// Faults and notes of one kind, in the order first met.
class Findings {
public:
    void Add(const QString& kind, int k) {
        // The test has to come before m_places[kind], which creates the entry. Done the other way
        // round, the kind would look known already, never reach m_kinds and be left out by
        // Lines().
        if (!m_places.contains(kind))
            m_kinds.append(kind);
        m_places[kind].append(k);
    }
    QStringList Lines() const {
        QStringList lines;
        for (const QString& kind : m_kinds)
            lines.append(QStringLiteral("%1 — %2").arg(kind, Places(m_places[kind])));
        return lines;
    }

private:
    // Keeps the order of first meeting, which the map below cannot give because it sorts by text.
    // Each kind listed here has its records in m_places.
    QStringList m_kinds;
    QMap<QString, QList<int>> m_places;
};

// «12,3 с».
QString SecondsText(qint64 ms) {
    // One decimal is kept: 12340 ms is 12.34 and shows as "12,3 с". SoundLines compares lengths in
    // this rounded form too.
    return QStringLiteral("%1 с").arg(QLocale(QLocale::Russian).toString(ms / 1000.0, 'f', 1));
}

// A line for the sound of each record k of sounded: where it is, its format,
// its length as it decodes (and as the file gives it, where that differs) and
// its bytes; why one is refused goes into bad.
QStringList SoundLines(const RichQuiz& quiz, const QList<int>& sounded, Findings& bad) {
    QStringList lines;
    for (const int k : sounded) {
        const RichSlot& slot = quiz.extras[static_cast<std::size_t>(k - 1)];
        // The format, the length and the verdict come from the bytes themselves; the length stored
        // in the slot serves for comparison alone.
        const SoundProbe probe = ProbeSound(slot.sound);
        QString line = QStringLiteral("  %1: ").arg(SlotPlace(k));
        if (probe.Accepted()) {
            QString length = SecondsText(probe.lengthMs);
            // Texts are compared, not milliseconds: 12310 and 12340 both read "12,3 с" and add
            // nothing, while 12340 against a stored 12900 adds "12,9 с".
            if (const QString given = SecondsText(slot.soundLengthMs); given != length)
                length += QStringLiteral(" (в файле вопросов %1)").arg(given);
            line += QStringLiteral("%1, %2, ").arg(SoundFormatName(probe.format), length);
        } else {
            bad.Add(probe.error, k);
        }
        line += QStringLiteral("%1 байт").arg(slot.sound.size());
        if (!probe.Accepted())
            line += QStringLiteral(", не читается");
        lines.append(line);
    }
    return lines;
}

// The questions given in each game.
std::array<int, kGameCount> QuestionsOfGames(const QuestionRecords& records) {
    // Counted from the classic records alone, so a slot with a picture or a sound but a blank
    // record does not count. Games are numbered from 1 and array places from 0, hence the - 1.
    std::array<int, kGameCount> counts{};
    for (int k = 1; k <= kRecordCount; ++k)
        if (!TakeRecord(records[static_cast<std::size_t>(k - 1)]).IsBlank())
            ++counts[static_cast<std::size_t>(GameOfRecord(k) - 1)];
    return counts;
}

} // namespace

// Walks the games in runs, joining neighbours that are all full or all empty. Counts of 9, 9, 4,
// 0, 0, 0, 0 give three parts: games 1–2 full, game 3 with 4 of 9, games 4–7 empty.
QString GamesLine(const QuestionRecords& records) {
    const std::array<int, kGameCount> counts = QuestionsOfGames(records);
    QStringList parts;
    // The header has no step: the body moves game to last + 1, past the whole run.
    for (int game = 1; game <= kGameCount;) {
        const int count = counts[static_cast<std::size_t>(game - 1)];
        int last = game;
        // Partly filled games are never joined, so two neighbours with 4 questions each give two
        // parts.
        const bool grouped = count == 0 || count == kCellCount;
        // last is numbered from 1, so counts[last] is the game after it. The bound is tested first
        // because at game 7 that place lies past the end of the array.
        while (grouped && last < kGameCount && counts[static_cast<std::size_t>(last)] == count)
            ++last;
        const QString games = last == game ? QStringLiteral("гейм %1").arg(game)
                                           : QStringLiteral("геймы %1–%2").arg(game).arg(last);
        if (count == kCellCount)
            parts.append(games +
                         (last == game ? QStringLiteral(" полный") : QStringLiteral(" полные")));
        else if (count == 0)
            parts.append(games +
                         (last == game ? QStringLiteral(" пустой") : QStringLiteral(" пустые")));
        else
            parts.append(QStringLiteral("%1: %2 из %3")
                             .arg(games, bank::Counted(count, "вопрос", "вопроса", "вопросов"))
                             .arg(kCellCount));
        game = last + 1;
    }
    return parts.join(QStringLiteral("; "));
}

// Looks the exception's whole message up in a table built at the first call. A message not in the
// table goes on to the numbered form and, failing that, comes back unchanged.
QString InOutErrorText(const EInOutError& error) {
    const QString text = QString::fromUtf8(error.what());
    static const std::map<QString, QString> russian = {
        {QStringLiteral("File not found"), QStringLiteral("файл не найден")},
        {QStringLiteral("Invalid filename"),
         QStringLiteral("неверное имя файла или нет такой папки")},
        {QStringLiteral("Too many open files"), QStringLiteral("открыто слишком много файлов")},
        {QStringLiteral("File access denied"), QStringLiteral("нет доступа к файлу")},
        {QStringLiteral("Read beyond end of file"),
         QStringLiteral("файл короче 63 записей: это не файл вопросов или он обрезан")},
        {QStringLiteral("Disk full"), QStringLiteral("диск заполнен")}};
    if (const auto it = russian.find(text); it != russian.end())
        return it->second;
    // The prefix is 10 characters long, so mid(10) leaves just the number: "I/O error 5" gives 5.
    if (text.startsWith(QLatin1String("I/O error ")))
        return QStringLiteral("ошибка ввода-вывода %1").arg(text.mid(10));
    return text;
}

// Wraps the plain records in a quiz whose titles and extras keep their defaults, so both kinds of
// quiz go through the same rules.
QuizCheck CheckQuestionRecords(const QuestionRecords& records) {
    RichQuiz quiz;
    quiz.records = records;
    return CheckRichQuiz(quiz);
}

// Goes over the slots twice: first for texts and right variants, then for whole texts, pictures
// and sounds. Findings are gathered by kind, so one line names all the places of a kind.
QuizCheck CheckRichQuiz(const RichQuiz& quiz) {
    const QuestionRecords& records = quiz.records;
    QuizCheck check;
    check.readable = true;
    // The quiz may have no file behind it, so the size of the classic records stands in;
    // CheckQuestionFile puts the real size there afterwards.
    check.size = kFileSize;
    Findings faults;
    Findings notes;
    // Both maps are keyed by the case-folded question: askedIn lists its records, asked keeps the
    // first spelling met for the note.
    std::map<QString, QList<int>> askedIn;
    std::map<QString, QString> asked;
    for (int k = 1; k <= kRecordCount; ++k) {
        const TQuestionRecord& record = records[static_cast<std::size_t>(k - 1)];
        const RecordTexts taken = quiz.TextsOf(k - 1);
        std::array<QString, 4> texts;
        for (int field = 0; field < 4; ++field) {
            // Trimmed, so a text made of spaces counts as missing in the tests below.
            texts[static_cast<std::size_t>(field)] =
                taken.texts[static_cast<std::size_t>(field)].trimmed();
            // Each field begins with its length byte, hence field * kFieldSize. The test stands
            // before the skip of blank slots, so a bad length byte is reported in those as well.
            if (record.bytes[static_cast<std::size_t>(field * kFieldSize)] > kTextCapacity)
                faults.Add(QStringLiteral("байт длины текста больше %1").arg(kTextCapacity), k);
        }
        const std::int32_t right = taken.right;
        if (taken.IsBlank())
            continue;
        if (texts[0].isEmpty())
            faults.Add(QStringLiteral("нет текста вопроса"), k);
        for (int v = 1; v <= 3; ++v)
            if (texts[static_cast<std::size_t>(v)].isEmpty())
                faults.Add(QStringLiteral("нет варианта %1").arg(v), k);
        // The order of the branches matters: the last one uses right as an index into texts, which
        // is valid only after the range 1 to 3 has been checked.
        if (right == 0)
            faults.Add(QStringLiteral("нет правильного варианта"), k);
        else if (right < 1 || right > 3)
            faults.Add(QStringLiteral("правильный вариант %1, а не 1, 2 или 3").arg(right), k);
        else if (texts[static_cast<std::size_t>(right)].isEmpty())
            faults.Add(QStringLiteral("правильным назван пустой вариант"), k);

        // Testing a alone for emptiness is enough, since a filled a cannot equal an empty b. Two
        // empty variants are reported as missing above and not as alike.
        const auto same = [&](int a, int b) {
            return !texts[static_cast<std::size_t>(a)].isEmpty() &&
                   texts[static_cast<std::size_t>(a)].compare(texts[static_cast<std::size_t>(b)],
                                                              Qt::CaseInsensitive) == 0;
        };
        if (same(1, 2) || same(1, 3) || same(2, 3))
            notes.Add(QStringLiteral("одинаковые варианты"), k);
        // Questions without text stay out, or they would all be taken for repeats of one another.
        if (!texts[0].isEmpty()) {
            const QString key = texts[0].toCaseFolded();
            askedIn[key].append(k);
            asked.emplace(key, texts[0]);
        }
    }
    check.faults = faults.Lines();
    check.notes = notes.Lines();
    check.games = GamesLine(records);
    for (const int count : QuestionsOfGames(records))
        if (count == kCellCount)
            ++check.fullGames;
    for (const auto& [key, places] : askedIn)
        if (places.size() > 1)
            check.notes.append(
                QStringLiteral("вопрос «%1» повторяется — %2").arg(asked.at(key), Places(places)));

    QList<int> whole;
    QList<int> pictured;
    QList<int> sounded;
    Findings badPictures;
    // Slots with blank texts are not skipped in this pass, as a picture or a sound may sit in one
    // of them.
    for (int k = 1; k <= kRecordCount; ++k) {
        const RichSlot& slot = quiz.extras[static_cast<std::size_t>(k - 1)];
        if (NeedsWholeTexts(slot))
            whole.append(k);
        if (!slot.sound.isEmpty())
            sounded.append(k);
        if (slot.picture.isEmpty())
            continue;
        pictured.append(k);
        // Decoded for the error alone; the image itself is dropped.
        if (const QString error = DecodePicture(slot.picture).error; !error.isEmpty())
            badPictures.Add(error, k);
    }
    if (!whole.isEmpty())
        check.extension.append(
            QStringLiteral("целые тексты (%1; в классических записях сокращены) — %2")
                .arg(bank::Counted(static_cast<int>(whole.size()), "вопрос", "вопроса", "вопросов"),
                     Places(whole)));
    if (!pictured.isEmpty())
        check.extension.append(QStringLiteral("%1 — %2").arg(
            bank::Counted(static_cast<int>(pictured.size()), "картинка", "картинки", "картинок"),
            Places(pictured)));
    Findings badSounds;
    if (!sounded.isEmpty()) {
        check.extension.append(QStringLiteral("%1 — %2").arg(
            bank::Counted(static_cast<int>(sounded.size()), "звук", "звука", "звуков"),
            Places(sounded)));
        // This call fills badSounds, so it has to run before badSounds.Lines() is added to the
        // notes.
        check.extension.append(SoundLines(quiz, sounded, badSounds));
    }
    QStringList titles;
    for (int game = 1; game <= kGameCount; ++game)
        if (const QString& title = quiz.titles[static_cast<std::size_t>(game - 1)];
            !title.isEmpty())
            titles.append(QStringLiteral("%1 «%2»").arg(game).arg(title));
    if (!titles.isEmpty())
        check.extension.append(
            QStringLiteral("названия геймов — %1").arg(titles.join(QStringLiteral(", "))));
    // A picture the game cannot show, or a sound it cannot play, leaves its
    // question playable.
    check.notes.append(badPictures.Lines());
    check.notes.append(badSounds.Lines());
    return check;
}

QuizCheck CheckQuestionFile(const QString& path) {
    QuizCheck check;
    const QFileInfo info(path);
    check.size = info.size();
    RichQuizRead read;
    try {
        read = ReadRichQuizFile(path);
        // Replaces the whole of check, including the size set above, which is why the size is set
        // again after the try. If reading throws, check keeps its earlier values.
        check = CheckRichQuiz(read.quiz);
    } catch (const EInOutError& error) {
        // Tells a file that exists but cannot be read from one that is missing. The first gets a
        // lead-in before the reason, the second the reason alone, and QuizCheckReport picks its
        // short form by found.
        check.found = info.exists();
        check.faults.append(check.found
                                ? QStringLiteral("файл не читается: %1").arg(InOutErrorText(error))
                                : InOutErrorText(error));
        return check;
    }
    check.size = info.size();
    // A refused extension gives its reason here. Without an extension, bytes beyond the classic
    // size become a note: 100 extra bytes are reported as 100. An accepted extension was already
    // described by CheckRichQuiz.
    if (read.refusal.fault != ExtensionFault::None)
        check.extension.append(read.refusal.Text());
    else if (read.state == ExtensionState::None && check.size > kFileSize)
        check.notes.append(QStringLiteral("после 63 записей ещё %1 байт: игра их не читает")
                               .arg(check.size - kFileSize));
    return check;
}

QString QuizCheckReport(const QString& fileName, const QuizCheck& check) {
    QStringList lines;
    if (!check.found) {
        lines.append(
            QStringLiteral("%1: %2").arg(fileName, check.faults.join(QStringLiteral("; "))));
        lines.append(QStringLiteral("Играть нельзя."));
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    lines.append(QStringLiteral("%1: %2 байт").arg(fileName).arg(check.size));
    // The line about games is filled in by CheckRichQuiz, so it is empty for a file that could not
    // be read.
    if (check.readable)
        lines.append(check.games);
    if (!check.faults.isEmpty()) {
        lines.append(QStringLiteral("Ошибки:"));
        for (const QString& fault : check.faults)
            lines.append(QStringLiteral("  ") + fault);
    }
    if (!check.extension.isEmpty()) {
        lines.append(QStringLiteral("Дополнение после вопросов:"));
        for (const QString& line : check.extension)
            lines.append(QStringLiteral("  ") + line);
    }
    if (!check.notes.isEmpty()) {
        lines.append(QStringLiteral("Замечания:"));
        for (const QString& note : check.notes)
            lines.append(QStringLiteral("  ") + note);
    }
    lines.append(check.Playable() ? QStringLiteral("Играть можно.")
                                  : QStringLiteral("Играть нельзя."));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace trimarka
