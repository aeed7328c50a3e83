#pragma once

#include "editorservices.h"
#include "pathasker.h"

class QApplication;

namespace trimarka {

// Makes app the editor: the name "Kvizoreditor" (the caption of its error
// boxes), Qt's own texts in Russian, tooltips after 500 ms, and a font with
// the metrics of the windows' designed font.
void SetUpEditorApplication(QApplication& app);

// The settings of the editor's question-file dialogs: the filter
// "Вопросы (*.qz)", the save dialog captioned "Сохранение файла вопросов"; each
// offers the name last chosen in it again.
QuestionFileDialogs EditorFileDialogs();

// Hands addresses to the desktop's own programs.
class DesktopUrlOpener : public UrlOpener {
public:
    void OpenUrl(const QUrl& url) override;
};

} // namespace trimarka
