// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "consoletext.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace trimarka {

namespace {

// Turns a program's arguments into either a go-ahead, given as no value, or a finished exit with a
// code and texts. ExitBeforeApplication runs the caller's check under a short-lived
// QCoreApplication; ParseCommandLine fills and runs the parser, and sends bad input through
// UsageError. These steps only build the exit and print nothing, so it can still be dropped for a
// later parse; FinishRun is what prints it.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

// Whether the environment or the arguments name a display or a window system
// the application object could open.
bool DisplayNamed(const QStringList& arguments) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    for (const QString& argument : arguments) {
        for (const QLatin1String option :
             {QLatin1String("-platform"), QLatin1String("--platform")}) {
            // Takes "-platform xcb" as well as "-platform=xcb"; "-platformtheme" does not count,
            // because the name must be whole or followed by "=".
            if (argument == option || argument.startsWith(option + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<CommandLineExit> ParseCommandLine(QCommandLineParser& parser,
                                                const QStringList& arguments,
                                                const QString& fileDescription) {
    parser.addOption({{QStringLiteral("h"), kHelp}, QStringLiteral("Показать эту справку.")});
    parser.addOption(
        {{QStringLiteral("v"), kVersion}, QStringLiteral("Показать версию программы.")});
    parser.addPositionalArgument(QStringLiteral("файл"), fileDescription,
                                 QStringLiteral("[файл.qz]"));

    // Errors come before --help and --version: an unknown option beside --help gives the usage and
    // code 2. parse() only records a failure, while process() would print it and end the program
    // itself.
    if (!parser.parse(arguments))
        return UsageError(parser, parser.errorText());
    if (parser.isSet(kHelp))
        return CommandLineExit{0, parser.helpText(), {}};
    if (parser.isSet(kVersion)) {
        // "/usr/bin/quiz" is printed as "quiz"; an empty list gives an empty name instead of
        // reading past its end.
        const QString program =
            arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
        return CommandLineExit{0,
                               program + QLatin1Char(' ') + QStringLiteral(TRIMARKA_VERSION) +
                                   QLatin1Char('\n'),
                               {}};
    }
    if (parser.positionalArguments().size() > 1)
        return UsageError(parser, QStringLiteral("Можно назвать только один файл вопросов."));
    return std::nullopt;
}

CommandLineExit UsageError(const QCommandLineParser& parser, const QString& message) {
    return CommandLineExit{
        kUsageExitCode, {}, message + QStringLiteral("\n\n") + parser.helpText()};
}

std::optional<CommandLineExit> ExitBeforeApplication(
    int& argc, char** argv,
    const std::function<std::optional<CommandLineExit>(const QStringList&)>& check) {
    // A lone file name or none at all has nothing to answer: the start-up then
    // pays for no second application object.
    if (argc <= 2 && (argc < 2 || argv[1][0] != '-'))
        return std::nullopt;
    // Needs no display; its arguments are what QCommandLineParser's usage names.
    const QCoreApplication application(argc, argv);
    // Qt allows one application object at a time; this one is destroyed on return, before the
    // caller builds its own.
    const QStringList arguments = QCoreApplication::arguments();
    std::optional<CommandLineExit> exit = check(arguments);
    if (exit && exit->code != 0 && DisplayNamed(arguments))
        return std::nullopt;
    return exit;
}

int FinishRun(const CommandLineExit& exit) {
    WriteConsoleText(stdout, exit.out);
    WriteConsoleText(stderr, exit.err);
    std::fflush(stdout);
    return exit.code;
}

} // namespace trimarka
