#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace trimarka {

class ErrorDisplay;

// Asks the user for the path of a question file. No answer (std::nullopt) means
// the user cancelled.
class PathAsker {
public:
    virtual ~PathAsker() = default;
    // The file to open; the question starts in initialDirectory.
    virtual std::optional<QString> AskOpenPath(const QString& initialDirectory) = 0;
    // The file to save to; an existing file is replaced without a question.
    virtual std::optional<QString> AskSavePath() = 0;
};

// Hands a file or web address to the desktop. Whether that succeeds is not
// looked at.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenUrl(const QUrl& url) = 0;
};

// What the editor's windows work with besides themselves. The objects must
// outlive the windows.
struct EditorServices {
    ErrorDisplay& errors;
    PathAsker& paths;
    UrlOpener& urls;
    // Full path of the editor's executable: its folder is where the open
    // dialog starts and where the help files lie.
    QString programPath;
};

} // namespace trimarka
