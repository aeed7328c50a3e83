// The reference the programs' start-up is measured against: a Qt window that
// paints only its background, shown as one of the programs shows itself.
//   bare_window game    frameless and maximized over the work area
//   bare_window editor  decorated, 604 x 248, centred on the screen
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "editor") == 0) {
        window.setFixedSize(604, 248);
        if (const QScreen* screen = window.screen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
    } else {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        if (const QScreen* screen = window.screen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    return QApplication::exec();
}
