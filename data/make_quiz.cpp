// Build tool: turns the readable quiz source (UTF-8) into a question file.
//
//   make_quiz SOURCE.txt OUTPUT.qz
//
// The source holds seven games, each a line "== subject" followed by nine
// questions; a question is a line "? text" and three variant lines, "+ text" for
// the right one and "- text" for the others. Blank lines and lines starting with
// "#" are skipped. Any fault in the source (a missing or extra line, no or two
// right variants, a text that is empty, longer than the file holds or not
// writable in windows-1251) stops the tool with a message naming the line and
// exit code 1, so that a broken quiz never reaches the build folder.

#include "cp1251.h"
#include "questionfile.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

using trimarka::kGameCount;
// A game asks the question of each of its cells.
constexpr int kQuestionsPerGame = trimarka::kCellCount;

struct SourceLine {
    int number = 0;
    QChar tag;
    QString text;
};

class SourceError : public std::runtime_error {
public:
    SourceError(int line, const QString& message)
        : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(message).toStdString()) {}
};

QString CheckedText(const SourceLine& line) {
    if (line.text.isEmpty())
        throw SourceError(line.number, QStringLiteral("empty text"));
    if (line.text.size() > trimarka::kTextCapacity)
        throw SourceError(line.number, QStringLiteral("%1 characters, at most %2 fit")
                                           .arg(line.text.size())
                                           .arg(trimarka::kTextCapacity));
    if (trimarka::FromWindows1251(trimarka::ToWindows1251(line.text)) != line.text)
        throw SourceError(line.number, QStringLiteral("a character windows-1251 cannot hold"));
    return line.text;
}

QList<SourceLine> ReadSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<SourceLine> lines;
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        SourceLine line{i + 1, row[0], QString()};
        if (row.startsWith(QLatin1String("=="))) {
            line.text = row.mid(2).trimmed();
        } else if (QStringLiteral("?+-").contains(row[0]) &&
                   (row.size() == 1 || row[1] == QLatin1Char(' '))) {
            line.text = row.mid(2).trimmed();
        } else {
            throw SourceError(line.number,
                              QStringLiteral("expected \"==\", \"?\", \"+\" or \"-\""));
        }
        lines.append(line);
    }
    return lines;
}

trimarka::QuestionRecords BuildRecords(const QList<SourceLine>& lines) {
    trimarka::QuestionRecords records{};
    int at = 0;
    int lastLine = 0;
    auto next = [&]() -> const SourceLine& {
        if (at == lines.size())
            throw SourceError(lastLine, QStringLiteral("the source ends too early"));
        lastLine = lines[at].number;
        return lines[at++];
    };
    int k = 0;
    for (int game = 1; game <= kGameCount; ++game) {
        const SourceLine& header = next();
        if (header.tag != QLatin1Char('=') || header.text.isEmpty())
            throw SourceError(header.number,
                              QStringLiteral("expected \"== subject\" of game %1").arg(game));
        for (int cell = 1; cell <= kQuestionsPerGame; ++cell, ++k) {
            const SourceLine& question = next();
            if (question.tag != QLatin1Char('?'))
                throw SourceError(
                    question.number,
                    QStringLiteral("expected question %1 of game %2 (\"?\")").arg(cell).arg(game));
            trimarka::TQuestionRecord& record = records[static_cast<std::size_t>(k)];
            trimarka::StoreText(record, trimarka::QuestionField::Question, CheckedText(question));
            std::optional<int> right;
            for (int v = 1; v <= 3; ++v) {
                const SourceLine& variant = next();
                if (variant.tag != QLatin1Char('+') && variant.tag != QLatin1Char('-'))
                    throw SourceError(
                        variant.number,
                        QStringLiteral("expected variant %1 (\"+\" or \"-\")").arg(v));
                if (variant.tag == QLatin1Char('+')) {
                    if (right)
                        throw SourceError(variant.number, QStringLiteral("a second right variant"));
                    right = v;
                }
                trimarka::StoreText(record, static_cast<trimarka::QuestionField>(v),
                                    CheckedText(variant));
            }
            if (!right)
                throw SourceError(question.number, QStringLiteral("no right variant (\"+\")"));
            trimarka::StoreRightVariant(record, *right);
        }
    }
    if (at != lines.size())
        throw SourceError(lines[at].number, QStringLiteral("more than %1 games").arg(kGameCount));
    return records;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_quiz SOURCE.txt OUTPUT.qz\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    try {
        trimarka::WriteQuestionFile(QString::fromLocal8Bit(argv[2]),
                                    BuildRecords(ReadSource(source)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(source), error.what());
        return 1;
    }
    return 0;
}
