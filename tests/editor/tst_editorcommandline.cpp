// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's command line: a question file to open at start, --help and
// --version, and what is refused.

#include "editorcommandline.h"

#include <QtTest>

using trimarka::CommandLineExit;
using trimarka::EditorOptions;

// One data-driven test. The parser's result is a variant that holds either the options to start
// with or an exit with its code and texts. Each row names the arguments and which of the two must
// come back, and parse() checks the row accordingly.
class EditorCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void EditorCommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code"); // -1: the editor starts
    QTest::addColumn<QString>("file");
    // For an exit: texts that must be printed, on standard output for code 0
    // and on standard error otherwise.
    QTest::addColumn<QStringList>("printed");
    // Help has to mention these, and so does each refusal: the rows with code 2 add the offending
    // word to this list, so an error must show the usage too.
    const QStringList usage{"--help", "--version", "[файл.qz]"};
    // clang-format off
    QTest::newRow("nothing: as ever") << QStringList{} << -1 << QString() << QStringList{};
    QTest::newRow("a file") << QStringList{"/tmp/Вопросы 5.qz"} << -1 << "/tmp/Вопросы 5.qz" << QStringList{};
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QString() << usage;
    QTest::newRow("--version") << QStringList{"-v"} << 0 << QString() << QStringList{"KvizorEditor 1."};
    QTest::newRow("unknown option") << QStringList{"--bogus", "a.qz"} << 2 << QString() << QStringList{"bogus"} + usage;
    QTest::newRow("the game's options are not the editor's") << QStringList{"--actual-size"} << 2 << QString() << QStringList{"actual-size"} + usage;
    QTest::newRow("two files") << QStringList{"a.qz", "b.qz"} << 2 << QString() << QStringList{"один файл"} + usage;
    // clang-format on
}

void EditorCommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, file);
    QFETCH(QStringList, printed);

    // A program path goes first, as in the application's own argument list, so the rows hold just
    // what a user adds.
    const auto parsed =
        trimarka::ParseEditorCommandLine(QStringList{"/usr/bin/KvizorEditor"} + arguments);
    if (code < 0) {
        if (const auto* exit = std::get_if<CommandLineExit>(&parsed))
            QFAIL(qPrintable(exit->err));
        const EditorOptions options = std::get<EditorOptions>(parsed);
        // The test is for null, not for empty: QString() in a row means that no file may be set.
        QCOMPARE(options.questionFile.has_value(), !file.isNull());
        QCOMPARE(options.questionFile.value_or(QString()), file);
        return;
    }
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    QVERIFY(exit);
    QCOMPARE(exit->code, code);
    const QString& shown = code == 0 ? exit->out : exit->err;
    // The text must go to one stream alone, so the other one has to stay empty.
    QVERIFY((code == 0 ? exit->err : exit->out).isEmpty());
    for (const QString& text : printed)
        QVERIFY2(shown.contains(text),
                 qPrintable(QStringLiteral("no \"%1\" in:\n%2").arg(text, shown)));
}

// No GUI application is created, so the parser is tested without a display.
QTEST_GUILESS_MAIN(EditorCommandLineTest)
#include "tst_editorcommandline.moc"
