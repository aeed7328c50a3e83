// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference the programs' start-up is measured against: a Qt window that
// paints only its background, shown as one of the programs shows itself.
//   bare_window game    frameless and maximized over the work area
//   bare_window editor  decorated, 604 x 248, centred on the screen
// With --text as a second argument the window also shows one line of Russian
// text in the program's font, top left: what drawing any text at all adds.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool editor = argc > 1 && std::strcmp(argv[1], "editor") == 0;
    QWidget window;
    if (argc > 2 && std::strcmp(argv[2], "--text") == 0) {
        auto* line = new QLabel(QStringLiteral("Тримарка: первый гейм"), &window);
        QFont font(editor ? QStringLiteral("MS Sans Serif") : QStringLiteral("Arial"));
        font.setPixelSize(editor ? 11 : 40);
        font.setBold(!editor);
        line->setFont(font);
        line->move(8, 8);
    }
    if (editor) {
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
