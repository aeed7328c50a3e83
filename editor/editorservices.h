// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pathasker.h"
#include "questionfile.h"

#include <QString>
#include <QStringList>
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

// The quiz bank's desktop parts: the files to import from and export to, the
// print dialog, the warnings of an import or export that went through, and the
// faults of an import that did not.
class BankDialogs {
public:
    virtual ~BankDialogs() = default;
    // A text, CSV or Aiken file to import.
    virtual std::optional<QString> AskImportPath() = 0;
    // A file to export to; its extension, ".txt" or ".csv", gives the format.
    virtual std::optional<QString> AskExportPath() = 0;
    // The print dialog, then the answer key on the printer (or PDF file)
    // chosen there; nothing when the user cancels. title names the quiz.
    virtual void PrintAnswerKey(const QuestionRecords& records, const QString& title) = 0;
    virtual void ShowWarnings(const QString& text) = 0;
    // An import of fileName failed with faults that loading with fixes would
    // mend by changes: true when the user asks for that.
    virtual bool OfferFixes(const QString& fileName, const QStringList& faults,
                            const QStringList& changes) = 0;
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
    BankDialogs& bank;
};

} // namespace trimarka
