// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"
#include "editorcommandline.h"
#include "errorbox.h"
#include "fontwarmup.h"
#include "frmmain.h"

#include <QApplication>

// Starts the editor: settles runs that the command line ends at once, then sets up the
// application, shows the main window and enters the event loop.
int main(int argc, char* argv[]) {
    if (const auto exit =
            trimarka::ExitBeforeApplication(argc, argv, [](const QStringList& arguments) {
                return trimarka::ExitOf(trimarka::ParseEditorCommandLine(arguments));
            }))
        return trimarka::FinishRun(*exit);
    trimarka::FontWarmUp fonts;
    QApplication app(argc, argv);
    trimarka::SetUpEditorApplication(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.trimarka.qz.editor"));
    fonts.Wait();

    // Parsed again because QApplication has by now taken Qt's own options out of the arguments.
    const auto commandLine = trimarka::ParseEditorCommandLine(QCoreApplication::arguments());
    if (const auto* exit = std::get_if<trimarka::CommandLineExit>(&commandLine))
        return trimarka::FinishRun(*exit);

    // The window is declared last and so destroyed first, while the objects handed to it still
    // exist; errors precedes bank and rich, which are built with it.
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker paths(trimarka::EditorFileDialogs());
    trimarka::DesktopUrlOpener urls;
    trimarka::DesktopBankDialogs bank(errors);
    trimarka::DesktopRichDialogs rich(errors);
    trimarka::DesktopSoundPlayer sound;
    trimarka::TfrmMain window(
        {errors, paths, urls, QCoreApplication::applicationFilePath(), bank, rich, sound});
    window.show();
    // Opened after show(), so a failure is reported with the window already up.
    if (const auto& file = std::get<trimarka::EditorOptions>(commandLine).questionFile)
        window.OpenQuestionFile(*file);
    return app.exec();
}
