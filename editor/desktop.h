#pragma once

#include "editorservices.h"
#include "errorguard.h"

class QApplication;

namespace trimarka {

// Makes app the editor: the name "Kvizoreditor" (the caption of its error
// boxes), Qt's own texts in Russian, tooltips after 500 ms, and a font with
// the metrics of the windows' designed font.
void SetUpEditorApplication(QApplication& app);

// The standard error box: modal, error icon, one OK button, the application's
// display name as caption.
class MessageBoxErrorDisplay : public ErrorDisplay {
public:
    void ShowError(const QString& text) override;
};

// The question-file dialogs. Both filter on "*.qz", add "qz" to a name typed
// without an extension and take a name whether the file exists or not; saving
// replaces a file without a question. Each opens again on the path last chosen
// in it.
class FileDialogPathAsker : public PathAsker {
public:
    static QString Filter();
    static QString SaveTitle();

    std::optional<QString> AskOpenPath(const QString& initialDirectory) override;
    std::optional<QString> AskSavePath() override;

private:
    QString m_lastOpenPath;
    QString m_lastSavePath;
};

// Hands addresses to the desktop's own programs.
class DesktopUrlOpener : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

} // namespace trimarka
