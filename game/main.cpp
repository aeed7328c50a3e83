// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errorbox.h"
#include "fontwarmup.h"
#include "gamecommandline.h"
#include "mediaplayer.h"
#include "opendialog.h"
#include "paths.h"
#include "qttranslation.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto exit =
            trimarka::ExitBeforeApplication(argc, argv, [](const QStringList& arguments) {
                return trimarka::ExitOf(
                    trimarka::ParseGameCommandLine(arguments, trimarka::kScreensUnknown));
            }))
        return trimarka::FinishRun(*exit);
    trimarka::FontWarmUp fonts;
    QApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    // The name, not the display name: Qt on X11 would add a display name to
    // every window caption.
    QCoreApplication::setApplicationName(trimarka::ApplicationTitle(executable));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.trimarka.qz"));

    trimarka::InstallQtTranslation(app);
    fonts.Wait();

    const auto commandLine = trimarka::ParseGameCommandLine(
        QCoreApplication::arguments(), static_cast<int>(QGuiApplication::screens().size()));
    if (const auto* exit = std::get_if<trimarka::CommandLineExit>(&commandLine))
        return trimarka::FinishRun(*exit);

    trimarka::MediaPlayer mp;
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker questionFiles(trimarka::GameFileDialogs());
    trimarka::TfrmMAin window({mp, errors, trimarka::PathDirectory(executable), questionFiles,
                               std::get<trimarka::GameOptions>(commandLine)});
    errors.SetParent(&window);
    QObject::connect(&window, &trimarka::TfrmMAin::TerminateRequested, &app,
                     &QCoreApplication::quit);

    window.ShowMaximizedOnWorkArea();
    return QApplication::exec();
}
