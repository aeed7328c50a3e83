// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecommandline.h"

#include <QCommandLineParser>

namespace trimarka {

namespace {

// Each option is declared and looked up through the same constant, so the two spellings cannot
// drift apart.
const QString kActualSize = QStringLiteral("actual-size");
const QString kScreen = QStringLiteral("screen");
const QString kResume = QStringLiteral("resume");
const QString kNew = QStringLiteral("new");
const QString kConsole = QStringLiteral("console");
const QString kNoConsole = QStringLiteral("no-console");

} // namespace

// Returns the first problem met, in this order: what ParseCommandLine reports, --resume with
// --new, --console with --no-console, then the screen number. Only when none applies does the
// caller get the options. The parse changes nothing outside itself, so main can run it twice,
// first without a screen count and then with the real one.
std::variant<GameOptions, CommandLineExit> ParseGameCommandLine(const QStringList& arguments,
                                                                int screenCount) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Тримарка: викторина в крестики-нолики для двух команд на одном экране."));
    parser.addOption({kActualSize, QStringLiteral("Показать окно игры в его исходном размере, "
                                                  "не растягивая его на весь экран.")});
    parser.addOption({kScreen,
                      QStringLiteral("Показать игру на экране N: 1 — первый экран в списке "
                                     "экранов рабочего стола."),
                      QStringLiteral("N")});
    parser.addOption({kResume, QStringLiteral("Продолжить сохранённую игру этого файла вопросов, "
                                              "не спрашивая.")});
    parser.addOption({kNew, QStringLiteral("Начать игру заново, не спрашивая; сохранённая игра "
                                           "остаётся в папке.")});
    parser.addOption({kConsole, QStringLiteral("Открыть пульт ведущего и на одном экране, "
                                               "обычным окном.")});
    parser.addOption({kNoConsole, QStringLiteral("Не открывать пульт ведущего: одно окно игры "
                                                 "при любом числе экранов.")});
    // The options below are read only when this call returns nothing; a result here already ends
    // the run.
    if (auto exit = ParseCommandLine(
            parser, arguments,
            QStringLiteral("Файл вопросов, который игра загрузит вместо default.qz.")))
        return *exit;

    // An option absent from the command line leaves the default of its GameOptions field in place.
    GameOptions options;
    if (!parser.positionalArguments().isEmpty())
        options.questionFile = parser.positionalArguments().constFirst();
    options.actualSize = parser.isSet(kActualSize);
    if (parser.isSet(kResume) && parser.isSet(kNew))
        return UsageError(parser, QStringLiteral("Нельзя задать --resume и --new вместе."));
    if (parser.isSet(kResume))
        options.savedMatch = SavedMatchChoice::Continue;
    if (parser.isSet(kNew))
        options.savedMatch = SavedMatchChoice::StartAnew;
    if (parser.isSet(kConsole) && parser.isSet(kNoConsole))
        return UsageError(parser, QStringLiteral("Параметры --console и --no-console "
                                                 "исключают друг друга."));
    if (parser.isSet(kConsole))
        options.console = ConsoleWish::Always;
    if (parser.isSet(kNoConsole))
        options.console = ConsoleWish::Never;
    if (parser.isSet(kScreen)) {
        const QString value = parser.value(kScreen);
        bool number = false;
        // For text that is no number toInt returns 0 and sets the flag to false. With two screens,
        // "2" passes, while "3", "0" and "abc" each end in the usage error.
        const int screen = value.toInt(&number);
        const bool known = screenCount != kScreensUnknown;
        // While the count is unknown the number goes through unchecked, even 0 for "abc", so the
        // value counts only after a parse with the real count.
        if (known && (!number || screen < 1 || screen > screenCount))
            return UsageError(parser, QStringLiteral("Экрана «%1» нет: экраны рабочего стола "
                                                     "пронумерованы от 1 до %2.")
                                          .arg(value)
                                          .arg(screenCount));
        options.screen = screen;
    }
    return options;
}

} // namespace trimarka
