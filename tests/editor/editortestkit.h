#pragma once

// Stand-ins for what the editor's windows are given besides the error box, and
// the kit the editor's tests share with the others.

#include "editorservices.h"
#include "filebytes.h"
#include "recordingerrors.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace trimarka::test {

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
