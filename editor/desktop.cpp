#include "desktop.h"

#include "hints.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTranslator>

namespace trimarka {

namespace {
constexpr int kMinimumBoxWidth = 260;
}

void SetUpEditorApplication(QApplication& app) {
    // The name, not the display name: a display name would be appended to
    // every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Kvizoreditor"));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    QApplication::setStyle(new EditorStyle);
}

void MessageBoxErrorDisplay::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Wide enough that window managers show the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(kMinimumBoxWidth, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

QString FileDialogPathAsker::Filter() {
    return QStringLiteral("Вопросы (*.qz)");
}

QString FileDialogPathAsker::SaveTitle() {
    return QStringLiteral("Сохранение файла вопросов");
}

namespace {

std::optional<QString> Ask(QFileDialog& dialog, QString& lastPath) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("qz"));
    if (!lastPath.isEmpty())
        dialog.selectFile(lastPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastPath = dialog.selectedFiles().constFirst();
    return lastPath;
}

} // namespace

std::optional<QString> FileDialogPathAsker::AskOpenPath(const QString& initialDirectory) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), initialDirectory, Filter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return Ask(dialog, m_lastOpenPath);
}

std::optional<QString> FileDialogPathAsker::AskSavePath() {
    QFileDialog dialog(QApplication::activeWindow(), SaveTitle(), QString(), Filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return Ask(dialog, m_lastSavePath);
}

void DesktopUrlOpener::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace trimarka
