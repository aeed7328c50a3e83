#include "desktop.h"

#include "hints.h"
#include "qttranslation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>

namespace trimarka {

void SetUpEditorApplication(QApplication& app) {
    // The name, not the display name: a display name would be appended to
    // every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Kvizoreditor"));
    InstallQtTranslation(app);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QApplication::setStyle(new EditorStyle);
}

QuestionFileDialogs EditorFileDialogs() {
    return {QStringLiteral("Вопросы (*.qz)"), QStringLiteral("Сохранение файла вопросов"), true};
}

void DesktopUrlOpener::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace trimarka
