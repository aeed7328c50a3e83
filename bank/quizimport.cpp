// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizbuilder.h"

#include "cp1251.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

namespace trimarka {

namespace {

// A quiz of 63 questions takes some kilobytes; anything near this is not one.
constexpr qint64 kLargestSource = 4 * 1024 * 1024;

// The offset of the first byte that does not belong to well-formed UTF-8, or
// -1 when all do.
qsizetype FirstInvalidUtf8(QByteArrayView bytes) {
    // Steps from one character to the next. The lead byte sets the length and the range allowed
    // for the second byte; further bytes must lie in 80 to BF. The offset returned is that of the
    // lead byte, even when a later byte is the wrong one.
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Narrower second bytes shut out what the lead alone would let through. After E0
            // anything below A0 is an overlong form, so E0 80 80 fails at its second byte; after
            // ED anything above 9F is a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same for four bytes: below F0 90 the form is overlong, above F4 8F the code
            // passes U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        // A character cut off by the end of the data is invalid, and the loop below must not read
        // past the end.
        if (i + length > bytes.size())
            return i;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = at(i + k);
            const unsigned char from = k == 1 ? low : 0x80;
            const unsigned char to = k == 1 ? high : 0xBF;
            if (next < from || next > to)
                return i;
        }
        i += length;
    }
    return -1;
}

// Lines count from 1 and by "\n", so "\r\n" counts once.
int LineAt(QByteArrayView bytes, qsizetype offset) {
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (bytes[i] == '\n')
            ++line;
    return line;
}

[[noreturn]] void FailWhole(const QString& fileName, const QString& message) {
    throw QuizSourceError({{fileName, 0, message}});
}

// Tries encodings from the surest sign to the weakest: a byte order mark, then well-formed UTF-8,
// then Windows-1251 for what remains.
QString Decode(const QByteArray& bytes, const QString& fileName) {
    const QByteArrayView all(bytes);
    if (all.startsWith("\xEF\xBB\xBF")) {
        const QByteArrayView body = all.sliced(3);
        // With the mark present there is no fallback to Windows-1251: a bad byte is an error with
        // its line. The offset is counted in body, and the mark holds no line break, so the line
        // is right.
        const qsizetype bad = FirstInvalidUtf8(body);
        if (bad >= 0)
            throw QuizSourceError({{fileName, LineAt(body, bad),
                                    QStringLiteral("файл отмечен как UTF-8, но здесь байты не "
                                                   "UTF-8")}});
        return QString::fromUtf8(body);
    }
    // Has to come before the test for zero bytes, since plain Latin text in UTF-16 is full of
    // them.
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(all.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(all.sliced(2));
        if (decoder.hasError())
            FailWhole(fileName, QStringLiteral("файл отмечен как UTF-16, но его байты не UTF-16"));
        return text;
    }
    if (all.contains('\0'))
        FailWhole(fileName, QStringLiteral("это не текст: в файле есть нулевые байты"));
    // Tried before Windows-1251, which gives no sign of a mismatch here. Russian text in that
    // encoding rarely passes: "дата" is E4 E0 F2 E0, and E0 cannot follow E4.
    if (FirstInvalidUtf8(all) < 0)
        return QString::fromUtf8(all);
    return FromWindows1251(all);
}

// The format the name's extension or the content asks for; nothing for a
// text that is none of them.
std::optional<QuizFormat> DetectFormat(const QString& fileName, const QString& text) {
    // A table's extension settles the matter before the content is looked at; other names, .txt
    // among them, are judged by content.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv"))
        return QuizFormat::Csv;
    static const QRegularExpression answer(
        QStringLiteral(
            "^\\s*(ANSWER|Правильный ответ|Правильный вариант|Верный ответ|Ответ)\\s*[:\\-–—]"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    if (answer.match(text).hasMatch())
        return QuizFormat::Aiken;
    // The first line that is neither blank nor a comment decides, hence the break at the end.
    for (const QString& line : bank::SplitLines(text)) {
        const QString row = line.trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        // The tag must stand alone or have a space after it, so a line such as "-5 градусов" is
        // not taken for a variant.
        const bool tagged =
            QStringLiteral("?+-").contains(row[0]) && (row.size() == 1 || row[1].isSpace());
        if (tagged || row.startsWith(QLatin1String("==")))
            return QuizFormat::Text;
        break;
    }
    if (bank::LooksLikeTable(text))
        return QuizFormat::Csv;
    // A blank file counts as text, so it gets past the unknown-format error and reaches the text
    // reader.
    if (text.trimmed().isEmpty())
        return QuizFormat::Text;
    return std::nullopt;
}

} // namespace

ImportedQuiz ParseQuiz(const QByteArray& bytes, const QString& fileName,
                       const ImportOptions& options) {
    if (bytes.size() > kLargestSource)
        FailWhole(fileName, QStringLiteral("файл больше %1 МБ: это не список вопросов")
                                .arg(kLargestSource / (1024 * 1024)));
    const QString text = Decode(bytes, fileName);
    // A format set by the caller wins, and detection is not run at all.
    const std::optional<QuizFormat> found =
        options.format ? options.format : DetectFormat(fileName, text);
    if (!found)
        FailWhole(fileName,
                  QStringLiteral("не похоже ни на один известный вид: нет ни строк «? вопрос», ни "
                                 "строк «ANSWER: …» или «Ответ: …», и это не таблица"));
    const QuizFormat used = *found;
    // The readers only hand what they find to the builder; the result is made by Finish.
    bank::QuizBuilder builder(fileName, options);
    switch (used) {
    case QuizFormat::Text:
        bank::ReadTextSource(text, builder);
        break;
    case QuizFormat::Csv:
        bank::ReadCsvSource(text, builder);
        break;
    case QuizFormat::Aiken:
        bank::ReadAikenSource(text, builder);
        break;
    }
    return builder.Finish(used);
}

ImportedQuiz ParseQuiz(const QByteArray& bytes, const QString& fileName,
                       std::optional<QuizFormat> format) {
    ImportOptions options;
    options.format = format;
    return ParseQuiz(bytes, fileName, options);
}

ImportedQuiz ReadQuizSource(const QString& path, std::optional<QuizFormat> format) {
    ImportOptions options;
    options.format = format;
    return ReadQuizSource(path, options);
}

ImportedQuiz ReadQuizSource(const QString& path, const ImportOptions& options) {
    const QString fileName = QFileInfo(path).fileName();
    const BoundedRead read = ReadBoundedFile(path, kLargestSource);
    // The failing cases need no break, because FailWhole throws and never returns.
    switch (read.error) {
    case 0:
        break;
    case ENOENT:
    case ENOTDIR:
        FailWhole(fileName, QStringLiteral("файл не найден"));
    case EISDIR:
        FailWhole(fileName, QStringLiteral("это папка, а не файл"));
    case ENODEV:
        // A pipe or a device could keep the reader waiting.
        FailWhole(fileName, QStringLiteral("это не обычный файл"));
    case EACCES:
    case EPERM:
        FailWhole(fileName, QStringLiteral("нет доступа к файлу"));
    default:
        FailWhole(fileName, QStringLiteral("файл не читается: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(read.error))));
    }
    // A folder set by the caller is kept; an empty one becomes the folder of the source file.
    ImportOptions fromFolder = options;
    if (fromFolder.folder.isEmpty())
        fromFolder.folder = QFileInfo(path).absolutePath();
    return ParseQuiz(read.bytes, fileName, fromFolder);
}

} // namespace trimarka
