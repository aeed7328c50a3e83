#include "errorbox.h"
#include "mediaplayer.h"
#include "opendialog.h"
#include "paths.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    // The name, not the display name: Qt on X11 would add a display name to
    // every window caption.
    QCoreApplication::setApplicationName(trimarka::ApplicationTitle(executable));

    QTranslator qtTranslation;
    if (qtTranslation.load(QStringLiteral("qtbase_ru"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation);

    trimarka::MediaPlayer mp;
    trimarka::MessageBoxErrorDisplay errors;
    trimarka::TfrmMAin window(
        {mp, errors, trimarka::PathDirectory(executable), trimarka::FileDialogAsker()});
    errors.SetParent(&window);
    QObject::connect(&window, &trimarka::TfrmMAin::TerminateRequested, &app,
                     &QCoreApplication::quit);

    window.ShowMaximizedOnWorkArea();
    return QApplication::exec();
}
