#pragma once

// Stand-ins for what the editor's windows are given, and small file helpers
// shared by the editor's tests.

#include "editorservices.h"
#include "errorguard.h"
#include "questionfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace trimarka::test {

class RecordingErrors : public ErrorDisplay {
public:
    void ShowError(const QString& text) override { texts.append(text); }
    QStringList texts;
};

// Answers each question with the next queued answer; an empty queue answers
// as a cancelled dialog.
class ScriptedPaths : public PathAsker {
public:
    std::optional<QString> AskOpenPath(const QString& initialDirectory) override {
        openDirectories.append(initialDirectory);
        return Next();
    }
    std::optional<QString> AskSavePath() override {
        ++saveQuestions;
        return Next();
    }

    QList<std::optional<QString>> answers;
    QStringList openDirectories;
    int saveQuestions = 0;

private:
    std::optional<QString> Next() { return answers.isEmpty() ? std::nullopt : answers.takeFirst(); }
};

class RecordingUrls : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override { urls.append(url); }
    QList<QUrl> urls;
};

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// One text field as a file holds it: the length byte, then the bytes.
inline void PutField(QByteArray& file, int record, int offset, const QByteArray& text) {
    const int at = kRecordSize * (record - 1) + offset;
    file[at] = static_cast<char>(text.size());
    for (int i = 0; i < text.size(); ++i)
        file[at + 1 + i] = text[i];
}

inline void PutRightVariant(QByteArray& file, int record, qint32 value) {
    const int at = kRecordSize * (record - 1) + 284;
    const auto bits = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((bits >> (8 * i)) & 0xff);
}

// A folder in which even this process may not create a file, or an empty text
// when the machine offers none (a process of root writes into any folder
// whose mode forbids it).
inline QString UnwritableFolder(const QString& candidate) {
    QFile::setPermissions(candidate, QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& folder : {candidate, QStringLiteral("/sys")}) {
        QFile probe(QDir(folder).filePath(QStringLiteral("probe.qz")));
        if (!QDir(folder).exists())
            continue;
        if (!probe.open(QIODevice::WriteOnly))
            return folder;
        probe.remove();
    }
    return {};
}

} // namespace trimarka::test
