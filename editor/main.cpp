#include "desktop.h"
#include "errorbox.h"
#include "frmmain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    trimarka::SetUpEditorApplication(app);

    trimarka::MessageBoxErrorDisplay errors;
    trimarka::FileDialogPathAsker paths(trimarka::EditorFileDialogs());
    trimarka::DesktopUrlOpener urls;
    trimarka::TfrmMain window({errors, paths, urls, QCoreApplication::applicationFilePath()});
    window.show();
    return app.exec();
}
