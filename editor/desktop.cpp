// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include "answerkey.h"
#include "boxowner.h"
#include "gametitles.h"
#include "hints.h"
#include "importfaults.h"
#include "qttranslation.h"
#include "soundfilesource.h"
#include "soundoutput.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <stdexcept>

namespace trimarka {

void SetUpEditorApplication(QApplication& app) {
    // The name, not the display name: a display name would be appended to
    // every window caption.
    QCoreApplication::setApplicationName(QStringLiteral("Kvizoreditor"));
    InstallQtTranslation(app);
    // Qt tries the substitutes in this order where the family "MS Sans Serif" is not installed.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    // The application takes ownership of the style.
    QApplication::setStyle(new EditorStyle);
}

QuestionFileDialogs EditorFileDialogs() {
    return {QStringLiteral("Вопросы (*.qz)"), QStringLiteral("Сохранение файла вопросов"), true};
}

DesktopBankDialogs::DesktopBankDialogs(MessageBoxErrorDisplay& boxes) : m_boxes(boxes) {}

QString DesktopBankDialogs::ImportTitle() {
    return QStringLiteral("Импорт вопросов");
}

QString DesktopBankDialogs::ExportTitle() {
    return QStringLiteral("Экспорт вопросов");
}

QStringList DesktopBankDialogs::ImportFilters() {
    return {QStringLiteral("Вопросы: текст, таблица CSV, Aiken (*.txt *.csv *.tsv)"),
            QStringLiteral("Все файлы (*)")};
}

QStringList DesktopBankDialogs::ExportFilters() {
    return {QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("Текст (*.txt)")};
}

// Import and export keep their last paths in separate members, so choosing a file in one dialog
// does not move the other.
std::optional<QString> DesktopBankDialogs::AskImportPath() {
    QFileDialog dialog(BoxOwner(), ImportTitle());
    dialog.setNameFilters(ImportFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return AskRemembering(dialog, m_lastImportPath);
}

std::optional<QString> DesktopBankDialogs::AskExportPath() {
    QFileDialog dialog(BoxOwner(), ExportTitle());
    dialog.setNameFilters(ExportFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes the one of the filter chosen.
    const auto suffixOf = [](const QString& filter) {
        // The filter's own pattern decides: "Текст (*.txt)" gives "txt", and whatever lacks
        // "*.txt" gives "csv". A further export format needs a case here, or its files would be
        // named .csv.
        return filter.contains(QStringLiteral("*.txt")) ? QStringLiteral("txt")
                                                        : QStringLiteral("csv");
    };
    // Set for the first filter by hand, since filterSelected speaks only of a later choice:
    // "answers" typed under the CSV filter becomes "answers.csv".
    dialog.setDefaultSuffix(suffixOf(ExportFilters().constFirst()));
    // The lambda holds dialog and suffixOf by reference. Both live until this method returns, and
    // the connection ends with the dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    // After a text export the dialog opens on the text filter again. Index 1 must stay the text
    // entry of ExportFilters(), and the suffix is set along with the filter so that the two agree
    // from the start.
    if (m_lastExportPath.endsWith(QStringLiteral(".txt"))) {
        dialog.selectNameFilter(ExportFilters().value(1));
        dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    }
    return AskRemembering(dialog, m_lastExportPath);
}

// Cancelling is a normal end and returns quietly, while a failure to paint is thrown for the
// caller's guard to report. The document name drops only the last extension of title:
// "animals.v2.qz" gives "Ответы animals.v2".
void DesktopBankDialogs::PrintAnswerKey(const RichQuiz& quiz, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers "<folder>/<document name>.pdf" for a PDF file.
    printer.setDocName(QStringLiteral("Ответы %1").arg(QFileInfo(title).completeBaseName()));
    // Set before the dialog is made, so that the dialog starts from it. The margins run left, top,
    // right, bottom: 14 mm at the sides and 12 mm above and below leave 182×273 mm of an A4 sheet.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter));
    QPrintDialog dialog(&printer, BoxOwner());
    dialog.setWindowTitle(QStringLiteral("Печать ответов"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!trimarka::PaintAnswerKey(printer, quiz, title))
        throw std::runtime_error("Не удаётся напечатать ответы: принтер не готов");
}

void DesktopBankDialogs::ShowWarnings(const QString& text) {
    m_boxes.ShowWarning(text);
}

// Anything but accepting, closing the dialog included, counts as a refusal, and TfrmMain then
// imports nothing.
bool DesktopBankDialogs::OfferFixes(const QString& fileName, const QStringList& faults,
                                    const QStringList& changes) {
    ImportFaultsDialog dialog(fileName, faults, changes, BoxOwner());
    return dialog.exec() == QDialog::Accepted;
}

DesktopRichDialogs::DesktopRichDialogs(MessageBoxErrorDisplay& boxes) : m_boxes(boxes) {}

QString DesktopRichDialogs::PictureTitle() {
    return QStringLiteral("Картинка к вопросу");
}

QString DesktopRichDialogs::SoundTitle() {
    return QStringLiteral("Звук к вопросу");
}

QString DesktopRichDialogs::ClassicSaveTitle() {
    return QStringLiteral("Сохранение классического файла вопросов");
}

// The list is asked of Qt at run time because it depends on the image plugins installed. With png
// and jpg alone the first filter would read "Картинки (*.png *.jpg)".
QStringList DesktopRichDialogs::PictureFilters() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return {QStringLiteral("Картинки (%1)").arg(patterns.join(QLatin1Char(' '))),
            QStringLiteral("Все файлы (*)")};
}

// One table feeds both the joint filter and the single ones, so a kind added to it appears in
// both. The five rows give seven filters: all sounds together, the five kinds, then every file.
QStringList DesktopRichDialogs::SoundFilters() {
    const std::pair<const char*, const char*> kinds[] = {{"WAV", "*.wav"},
                                                         {"FLAC", "*.flac"},
                                                         {"Ogg Vorbis", "*.ogg *.oga"},
                                                         {"Opus", "*.opus"},
                                                         {"MP3", "*.mp3"}};
    QStringList patterns;
    QStringList each;
    for (const auto& [name, pattern] : kinds) {
        patterns.append(QLatin1String(pattern));
        each.append(QStringLiteral("%1 (%2)").arg(QLatin1String(name), QLatin1String(pattern)));
    }
    return QStringList{QStringLiteral("Звуки (%1)").arg(patterns.join(QLatin1Char(' ')))} + each +
           QStringList{QStringLiteral("Все файлы (*)")};
}

std::optional<QString> DesktopRichDialogs::AskPicturePath() {
    // The first time in the pictures folder, where a desktop keeps them.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation can name a folder that does not exist, hence the isDir test. An empty
    // string leaves the starting folder to QFileDialog.
    QFileDialog dialog(BoxOwner(), PictureTitle(),
                       QFileInfo(pictures).isDir() ? pictures : QString());
    dialog.setNameFilters(PictureFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return AskRemembering(dialog, m_lastPicturePath, false);
}

std::optional<QString> DesktopRichDialogs::AskSoundPath() {
    // The first time in the music folder, where a desktop keeps sounds.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    QFileDialog dialog(BoxOwner(), SoundTitle(), QFileInfo(music).isDir() ? music : QString());
    dialog.setNameFilters(SoundFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return AskRemembering(dialog, m_lastSoundPath, false);
}

std::optional<QString> DesktopRichDialogs::AskClassicSavePath() {
    QFileDialog dialog(BoxOwner(), ClassicSaveTitle());
    // The same filter as in the editor's ordinary question-file dialogs, so the classic file is
    // offered under the same extension.
    dialog.setNameFilter(EditorFileDialogs().filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kQuestionFileSuffix));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return AskRemembering(dialog, m_lastClassicPath);
}

// The dialog works from the titles passed in and hands back its own result. Nothing returned means
// that the caller must leave the stored titles as they are.
std::optional<std::array<QString, kGameCount>>
DesktopRichDialogs::AskTitles(const std::array<QString, kGameCount>& titles) {
    GameTitlesDialog dialog(titles, BoxOwner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Titles();
}

void DesktopRichDialogs::ShowWarning(const QString& text) {
    m_boxes.ShowWarning(text);
}

DesktopSoundPlayer::DesktopSoundPlayer() = default;

// Defined here, where SoundFileSource and SoundOutput are complete types, which the unique_ptr
// members need for deleting them. Stopping first ends the output's use of the source before either
// is destroyed.
DesktopSoundPlayer::~DesktopSoundPlayer() {
    Stop();
}

// The old sound is stopped and its source released before the new bytes are opened, so a failure
// leaves m_source empty. The new source is a member, not a local, because the output goes on
// reading it after this method has returned.
void DesktopSoundPlayer::Play(const QByteArray& sound) {
    Stop();
    // Throws, with nothing playing, when the bytes do not open as a sound.
    m_source = SoundFileSource::FromBytes(sound);
    KeepOutput(m_output);
    m_output->Play(*m_source);
}

// The output must stop before the source it reads is released. Before the first Play both pointers
// are empty and the call does nothing.
void DesktopSoundPlayer::Stop() {
    if (m_output)
        m_output->Stop();
    m_source.reset();
}

void DesktopUrlOpener::OpenUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace trimarka
