// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizbuilder.h"

#include "wholefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <stdexcept>

namespace trimarka {

namespace {

// Zero and any other number outside 1 to 3 mean that no variant is right; the CSV column is then
// left blank.
bool IsRight(std::int32_t right) {
    return right >= 1 && right <= 3;
}

// A text on one line of the text format.
QString OneLine(QString text) {
    // A break left inside a text would start a new line, which the reader would refuse or take for
    // a tag. Each character becomes one space, so "\r\n" leaves two.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray TextOf(const RichQuiz& quiz) {
    QString out = QStringLiteral(
        "# Тримарка: 63 вопроса, семь геймов по девять клеток (А, Б, В, Г, Д, Е, Ж, З, И).\n"
        "# «==» начинает гейм, «?» — вопрос, «+» — правильный вариант, «-» — неверный;\n"
        "# одинокий «?» — пустая клетка. Строки с «#» пропускаются.\n");
    for (int k = 1; k <= kRecordCount; ++k) {
        const int game = GameOfRecord(k);
        // Cell 0 opens a game, so headings come before records 1, 10, 19 and so on. Untitled games
        // get one too, because the reader finds a game's place by counting "==" lines.
        if (CellOfRecord(k) == 0) {
            const QString& title = quiz.titles[static_cast<std::size_t>(game - 1)];
            out += QStringLiteral("\n== %1\n")
                       .arg(title.isEmpty() ? QStringLiteral("Гейм %1").arg(game) : OneLine(title));
        }
        const RecordTexts slot = quiz.TextsOf(k - 1);
        out += QLatin1Char('\n');
        // The lone "?" holds the slot; without it the following questions of the game would move
        // up by one cell.
        if (slot.IsEmpty()) {
            out += QStringLiteral("?\n");
            continue;
        }
        // An empty text leaves the bare tag with no space after it, a form the reader accepts.
        const auto line = [&](QChar tag, const QString& text) {
            out += text.isEmpty() ? QString(tag) : QString(tag) + QLatin1Char(' ') + OneLine(text);
            out += QLatin1Char('\n');
        };
        line(QLatin1Char('?'), slot.texts[0]);
        // When right is not 1, 2 or 3, all three variants get "-" and the question goes out with
        // no right one.
        for (int v = 1; v <= 3; ++v)
            line(slot.right == v ? QLatin1Char('+') : QLatin1Char('-'),
                 slot.texts[static_cast<std::size_t>(v)]);
    }
    return out.toUtf8();
}

// Quotes a text that holds the separator, a quote or a line break, or has blanks at either end.
// Inner quotes are doubled before the outer ones are added: 5" диск becomes "5"" диск".
QString CsvField(const QString& text) {
    const bool quoted = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        text != text.trimmed();
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The file of record k that goes into folder beside the export, listed in
// files; its path from the export's folder, empty when there is none.
QString Beside(QList<ExportedFile>& files, const QString& folder, int k, const QByteArray& bytes,
               const QString& suffix) {
    // No bytes, no file: the empty path leaves the CSV column blank for this record.
    if (bytes.isEmpty())
        return {};
    // For record 12 of "quiz.csv" with a PNG this gives "quiz-картинки/2-В.png". The same text
    // goes into the CSV row and into the list, so that the file can be found by it later.
    const QString path = folder + QLatin1Char('/') + ExportedFileName(k, suffix);
    files.append({path, bytes, k});
    return path;
}

// Returns the table's bytes and, on the way, fills exported.pictures and exported.sounds with the
// files its rows name.
QByteArray CsvOf(const RichQuiz& quiz, const QString& fileName, ExportedQuiz& exported) {
    // These three flags decide both the header and each row, which keeps the columns in step. A
    // column that would be blank throughout is left out.
    const bool titled = std::any_of(quiz.titles.begin(), quiz.titles.end(),
                                    [](const QString& title) { return !title.isEmpty(); });
    const bool pictured = AnyHas(quiz, &RichSlot::picture);
    const bool sounded = AnyHas(quiz, &RichSlot::sound);
    QString out = QStringLiteral("Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный");
    if (titled)
        out += QStringLiteral(";Тема");
    if (pictured)
        out += QStringLiteral(";Картинка");
    if (sounded)
        out += QStringLiteral(";Звук");
    out += QStringLiteral("\r\n");
    // Beside "quiz.csv": "quiz-картинки" and "quiz-звуки".
    const QString stem = QFileInfo(fileName).completeBaseName();
    for (int k = 1; k <= kRecordCount; ++k) {
        const RecordTexts slot = quiz.TextsOf(k - 1);
        const int game = GameOfRecord(k);
        const QChar cell = bank::CellLetter(CellOfRecord(k));
        // Each of the 63 records gets a row, empty slots included, with its game and cell letter
        // in front.
        QStringList fields{QString::number(game), cell};
        for (const QString& text : slot.texts)
            fields.append(CsvField(text));
        fields.append(IsRight(slot.right) ? QString::number(slot.right) : QString());
        // The title is repeated in each of the game's nine rows.
        if (titled)
            fields.append(CsvField(quiz.titles[static_cast<std::size_t>(game - 1)]));
        const RichSlot& rich = quiz.extras[static_cast<std::size_t>(k - 1)];
        if (pictured)
            fields.append(CsvField(Beside(exported.pictures, stem + QStringLiteral("-картинки"), k,
                                          rich.picture, PictureSuffix(rich.picture))));
        if (sounded)
            fields.append(CsvField(Beside(exported.sounds, stem + QStringLiteral("-звуки"), k,
                                          rich.sound, SoundSuffix(rich.sound))));
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // The byte order mark makes Decode in the import take its UTF-8 branch without guessing.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

// The quiz as an import of its export would give it: each record rewritten
// from its texts and right variant, whole texts only where they do not fit.
RichQuiz Rewritten(const RichQuiz& quiz) {
    // Comparing with the original records directly would also report differences that carry no
    // text, such as leftover bytes after a short one. Building fresh records from the texts
    // removes those.
    RichQuiz rewritten;
    rewritten.titles = quiz.titles;
    for (int slot = 0; slot < kRecordCount; ++slot) {
        const RecordTexts taken = quiz.TextsOf(slot);
        RichSlot& rich = rewritten.extras[static_cast<std::size_t>(slot)];
        rich.picture = quiz.extras[static_cast<std::size_t>(slot)].picture;
        rich.sound = quiz.extras[static_cast<std::size_t>(slot)].sound;
        rich.soundLengthMs = quiz.extras[static_cast<std::size_t>(slot)].soundLengthMs;
        TQuestionRecord& record = rewritten.records[static_cast<std::size_t>(slot)];
        // Gets both the record and the slot's extras, since a text too long for the record has to
        // be kept whole in the extras.
        FitSlotTexts(taken.texts, record, rich);
        StoreRightVariant(record, taken.right);
    }
    return rewritten;
}

} // namespace

// k is numbered from 1: record 12 with the suffix "png" gives "2-В.png". Game and cell together
// make the name unique within its folder.
QString ExportedFileName(int k, const QString& suffix) {
    return QStringLiteral("%1-%2.%3")
        .arg(GameOfRecord(k))
        .arg(bank::CellLetter(CellOfRecord(k)))
        .arg(suffix);
}

// Goes by the extension alone, in either case of letters. Aiken is never returned, as ExportQuiz
// throws for it.
std::optional<QuizFormat> ExportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return QuizFormat::Csv;
    if (suffix == QLatin1String("txt"))
        return QuizFormat::Text;
    return std::nullopt;
}

ExportedQuiz ExportQuiz(const QuestionRecords& records, QuizFormat format,
                        const QString& fileName) {
    RichQuiz quiz;
    quiz.records = records;
    return ExportQuiz(quiz, format, fileName);
}

// Builds the export in memory and then imports it again. Differences become warnings and do not
// stop the export, so the caller gets the bytes either way; nothing is written to disk here.
ExportedQuiz ExportQuiz(const RichQuiz& quiz, QuizFormat format, const QString& fileName) {
    ExportedQuiz exported;
    switch (format) {
    case QuizFormat::Text:
        exported.bytes = TextOf(quiz);
        break;
    case QuizFormat::Csv:
        exported.bytes = CsvOf(quiz, fileName, exported);
        break;
    case QuizFormat::Aiken:
        throw std::invalid_argument("Aiken is read only");
    }

    // Whatever would not come back is found by reading the export back, its
    // pictures and sounds taken from what goes beside it.
    RichQuiz expected = Rewritten(quiz);
    if (format == QuizFormat::Text) {
        // Text carries neither: each kind left out is warned about.
        const auto leftOut = [&](SlotFile file, const QString& kind) {
            // Each file is also cleared from expected. Otherwise the comparison below would warn a
            // second time about a picture or sound already named here.
            QStringList places;
            for (int k = 1; k <= kRecordCount; ++k) {
                RichSlot& slot = expected.extras[static_cast<std::size_t>(k - 1)];
                if ((slot.*file).isEmpty())
                    continue;
                (slot.*file).clear();
                places.append(SlotPlace(k));
            }
            if (!places.isEmpty())
                exported.warnings.append(
                    {fileName, 0,
                     QStringLiteral("%1 в текст не выгружаются, их выгрузит CSV: %2")
                         .arg(kind, places.join(QStringLiteral("; ")))});
        };
        leftOut(&RichSlot::picture, QStringLiteral("картинки"));
        leftOut(&RichSlot::sound, QStringLiteral("звуки"));
        // With the sounds gone their lengths cannot come back either; left in place, they would
        // make the extras differ.
        for (RichSlot& slot : expected.extras)
            slot.soundLengthMs = 0;
    }
    ImportOptions options;
    options.format = format;
    // Nothing is on disk yet, so the import is served from the lists made by CsvOf, matched by the
    // path written in the row.
    options.picture = [&](const QString& path) {
        for (const ExportedFile& picture : exported.pictures)
            if (picture.path == path)
                return FittedPicture{picture.bytes, false, {}};
        return FittedPicture{{}, false, QStringLiteral("нет такой картинки")};
    };
    // The length a sound has in the quiz: not decoded again here.
    options.sound = [&](const QString& path) {
        SoundFile file;
        for (const ExportedFile& sound : exported.sounds)
            if (sound.path == path) {
                // The record number stored with the file leads back to its slot; it counts from 1,
                // the extras from 0.
                file.bytes = sound.bytes;
                file.probe.lengthMs =
                    quiz.extras[static_cast<std::size_t>(sound.record - 1)].soundLengthMs;
                return file;
            }
        file.probe.error = QStringLiteral("нет такого звука");
        return file;
    };
    try {
        // The format is given in the options, so the import does not detect it and the export is
        // read as what it was written as.
        const RichQuiz back = ParseQuiz(exported.bytes, fileName, options).Rich();
        for (int k = 1; k <= kRecordCount; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            // Records and extras are compared as wholes, so a slot gives at most one warning
            // however much of it differs.
            if (back.records[i] != expected.records[i] || back.extras[i] != expected.extras[i])
                exported.warnings.append(
                    {fileName, 0,
                     QStringLiteral("%1: загрузится обратно не таким, как в файле вопросов")
                         .arg(SlotPlace(k))});
        }
        for (int game = 1; game <= kGameCount; ++game)
            if (back.titles[static_cast<std::size_t>(game - 1)] !=
                expected.titles[static_cast<std::size_t>(game - 1)])
                exported.warnings.append(
                    {fileName, 0,
                     QStringLiteral("гейм %1: название загрузится обратно не таким, как в файле "
                                    "вопросов")
                         .arg(game)});
    } catch (const QuizSourceError& error) {
        // If the import refuses the export, there is nothing to compare: each of its faults
        // becomes a warning with its own line number.
        for (const SourceNote& fault : error.Faults())
            exported.warnings.append(
                {fileName, fault.line,
                 QStringLiteral("не загрузится обратно: %1").arg(fault.message)});
    }
    return exported;
}

// Writes pictures and sounds first and the main file last. If one of them fails, the exception
// leaves before the main file is written; files written until then stay.
void WriteExport(const QString& path, const ExportedQuiz& exported) {
    const QDir beside = QFileInfo(path).absoluteDir();
    const auto write = [&](const QList<ExportedFile>& files, const QString& folderText) {
        for (const ExportedFile& file : files) {
            // Names made here: one folder, then a file name; never elsewhere.
            const QStringList parts = file.path.split(QLatin1Char('/'));
            // "quiz-картинки/2-В.png" splits into two parts and passes. "a/b/c" has three, "/b"
            // has an empty first one, and both throw before anything is created for them.
            if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty() ||
                parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
                throw std::invalid_argument("a file outside its folder");
            // The second test makes sure that what now bears the name is a folder. folderText goes
            // into the message to say which kind of folder failed.
            if (!beside.mkpath(parts[0]) || !QFileInfo(beside.filePath(parts[0])).isDir())
                throw std::runtime_error(
                    QStringLiteral("%1: %2 не создаётся").arg(parts[0], folderText).toStdString());
            WriteWholeFile(beside.filePath(file.path), file.bytes);
        }
    };
    write(exported.pictures, QStringLiteral("папка картинок"));
    write(exported.sounds, QStringLiteral("папка звуков"));
    WriteWholeFile(path, exported.bytes);
}

} // namespace trimarka
