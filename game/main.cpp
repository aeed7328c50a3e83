#include "errorbox.h"
#include "mediaplayer.h"
#include "opendialog.h"
#include "paths.h"
#include "qttranslation.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    // The name, not the display name: Qt on X11 would add a display name to
    // every window caption.
    QCoreApplication::setApplicationName(trimarka::ApplicationTitle(executable));

    trimarka::InstallQtTranslation(app);

    trimarka::MediaPlayer mp;
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker questionFiles(trimarka::GameFileDialogs());
    trimarka::TfrmMAin window({mp, errors, trimarka::PathDirectory(executable), questionFiles});
    errors.SetParent(&window);
    QObject::connect(&window, &trimarka::TfrmMAin::TerminateRequested, &app,
                     &QCoreApplication::quit);

    window.ShowMaximizedOnWorkArea();
    return QApplication::exec();
}
