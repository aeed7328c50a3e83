// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class QCommandLineParser;

namespace trimarka {

// A run that the command line ends before any window opens: what to print on
// standard output and on standard error, and the exit code.
struct CommandLineExit {
    int code = 0;
    QString out;
    QString err;
};

// The exit code of a command line that cannot be obeyed.
inline constexpr int kUsageExitCode = 2;

// Adds --help, --version and one optional question file, described by
// fileDescription, to parser, which holds the program's own options, and
// parses arguments (arguments[0] names the program). Gives the exit for
// --help and --version (code 0, text on standard output) and for an unknown
// option, an option without its value or more than one file (the usage on
// standard error); nothing when the program is to start.
std::optional<CommandLineExit> ParseCommandLine(QCommandLineParser& parser,
                                                const QStringList& arguments,
                                                const QString& fileDescription);

// The exit for a command line that parsed but asks for what cannot be done:
// message, then the usage, on standard error.
CommandLineExit UsageError(const QCommandLineParser& parser, const QString& message);

// Prints the exit's texts and gives its code.
int FinishRun(const CommandLineExit& exit);

// The exit a program's parse of its command line gave, if any.
template <typename Options>
std::optional<CommandLineExit> ExitOf(const std::variant<Options, CommandLineExit>& parsed) {
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed))
        return *exit;
    return std::nullopt;
}

// Answers the command line before the program builds its application object,
// which needs a display, so that --help and --version work over SSH, in a build
// chroot or for help2man. check gets the arguments as
// QCoreApplication::arguments() would and gives the parse's exit, if any. That
// exit is returned for --help and --version, and for a command line that cannot
// be obeyed when nothing names a display (DISPLAY, WAYLAND_DISPLAY,
// QT_QPA_PLATFORM, -platform); where one is named, a faulty command line is
// left to the parse after the application object, which first takes out Qt's
// own options (-platform, -style, -reverse, ...). Nothing means: build the
// application object and go on; so does a command line of at most one
// argument that is not an option, without looking further.
std::optional<CommandLineExit> ExitBeforeApplication(
    int& argc, char** argv,
    const std::function<std::optional<CommandLineExit>(const QStringList&)>& check);

} // namespace trimarka
