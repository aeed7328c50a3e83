// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorbox.h"
#include "fontwarmup.h"
#include "gamecommandline.h"
#include "gamecontroller.h"
#include "lazyreader.h"
#include "mediaplayer.h"
#include "opendialog.h"
#include "paths.h"
#include "presentation.h"
#include "qttranslation.h"
#include "savedmatchbox.h"
#include "speechmodule.h"
#include "swapmemory.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The first parse runs before QApplication is built, so help or a usage mistake can end the
    // run without it. The screens are not known yet, hence kScreensUnknown.
    if (const auto exit =
            trimarka::ExitBeforeApplication(argc, argv, [](const QStringList& arguments) {
                return trimarka::ExitOf(
                    trimarka::ParseGameCommandLine(arguments, trimarka::kScreensUnknown));
            }))
        return trimarka::FinishRun(*exit);
    // Built ahead of the application object and waited for only after the translation is
    // installed, so that start-up work goes on in between.
    trimarka::FontWarmUp fonts;
    QApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    // The name, not the display name: Qt on X11 would add a display name to
    // every window caption.
    QCoreApplication::setApplicationName(trimarka::ApplicationTitle(executable));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.trimarka.qz"));

    trimarka::InstallQtTranslation(app);
    fonts.Wait();

    // The second parse knows the screens, so a --screen number out of range is refused here.
    const auto commandLine = trimarka::ParseGameCommandLine(
        QCoreApplication::arguments(), static_cast<int>(QGuiApplication::screens().size()));
    if (const auto* exit = std::get_if<trimarka::CommandLineExit>(&commandLine))
        return trimarka::FinishRun(*exit);

    // The objects from here to the reader are handed to the controller or captured by reference in
    // its callbacks. Locals are destroyed in reverse order, so they must be declared before it to
    // outlive it.
    trimarka::MediaPlayer mp;
    trimarka::MediaPlayer questionSound;
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker questionFiles(trimarka::GameFileDialogs());
    // The get cannot throw, because the other alternative has returned above.
    const auto& options = std::get<trimarka::GameOptions>(commandLine);
    trimarka::MessageBoxSavedMatchAsker savedMatches;
    // Made when the presentation prepares it, after the first paint.
    trimarka::LazyReader reader([&errors] {
        return std::make_unique<trimarka::SpeechReader>(trimarka::GameSpeechParts(), errors);
    });
    trimarka::GameController controller(
        {mp, errors, trimarka::PathDirectory(executable),
         [&questionFiles](const QString& folder) { return questionFiles.AskOpenPath(folder); },
         savedMatches, options, QString(), nullptr, &questionSound, &reader,
         trimarka::SwapMemory::DefaultPath()});
    QObject::connect(&controller, &trimarka::GameController::TerminateRequested, &app,
                     &QCoreApplication::quit);
    trimarka::TfrmMAin window(controller, errors);
    // An error shown before this line has no parent window. The window is destroyed before the
    // error display, whose QPointer then becomes null.
    errors.SetParent(&window);

    trimarka::SwapMemory swaps(trimarka::SwapMemory::DefaultPath());
    trimarka::Presentation presentation({.audience = window,
                                         .controller = controller,
                                         .swaps = swaps,
                                         .savedMatches = &savedMatches,
                                         .holdScreenSaver = true},
                                        options);
    presentation.Show();
    return QApplication::exec();
}
