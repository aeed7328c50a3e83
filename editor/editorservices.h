#pragma once

#include "pathasker.h"

#include <QString>
#include <QUrl>

namespace trimarka {

class ErrorDisplay;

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
