#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

} // namespace trimarka
