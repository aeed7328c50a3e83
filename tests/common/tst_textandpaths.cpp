// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cp1251.h"
#include "errorguard.h"
#include "paths.h"

#include <QTest>

#include <stdexcept>

using namespace trimarka;

// Checks the path helpers, the Windows-1251 conversion, the error box text and the guard that
// shows an exception's text. Qt Test runs each table test once for each row of the slot with the
// same name plus _data, and QFETCH finds a column by its name and type, so both slots must change
// together. The guard test and the round trip of all bytes need no table. The slots share no
// state, so they can run singly or in any order.
class TextAndPathsTest : public QObject {
    Q_OBJECT

private slots:
    void pathDirectory_data();
    void pathDirectory();
    void pathFileName_data();
    void pathFileName();
    void applicationTitle_data();
    void applicationTitle();
    void windows1251_data();
    void windows1251();
    void everyByteSurvivesARoundTrip();
    void errorBoxText_data();
    void errorBoxText();
    void guardShowsTheErrorAndKeepsWhatWasDone();
};

void TextAndPathsTest::pathDirectory_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::newRow("backslashes") << R"(C:\Games\quiz.exe)"
                                 << R"(C:\Games)";
    // The separator after the drive goes too: the answer is "C:", not "C:\".
    QTest::newRow("drive root") << R"(C:\quiz.exe)"
                                << "C:";
    // Just the last separator is cut off, and here nothing follows it, so the whole folder name
    // stays.
    QTest::newRow("trailing separator") << R"(C:\dir\)"
                                        << R"(C:\dir)";
    // Slash and backslash both separate, whichever comes last: in a/b\c that is the backslash, so
    // "a/b" is left.
    QTest::newRow("last of mixed separators") << R"(a/b\c)"
                                              << "a/b";
    QTest::newRow("slashes") << "/usr/games/qz"
                             << "/usr/games";
    QTest::newRow("bare name") << "quiz.exe"
                               << "";
    // Nothing stands before the separator, so the root gives the same empty directory as a bare
    // name does.
    QTest::newRow("separator first") << R"(\quiz.exe)"
                                     << "";
    QTest::newRow("slash first") << "/qz"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TextAndPathsTest::pathDirectory() {
    QFETCH(QString, path);
    QFETCH(QString, directory);
    QCOMPARE(PathDirectory(path), directory);
}

void TextAndPathsTest::pathFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("backslashes") << R"(C:\a\b.qz)"
                                 << "b.qz";
    QTest::newRow("bare name") << "b.qz"
                               << "b.qz";
    // The name is what follows the last separator, so it is empty here rather than "a".
    QTest::newRow("ends with separator") << "C:/a/"
                                         << "";
    QTest::newRow("mixed separators") << R"(C:\a/b\c.qz)"
                                      << "c.qz";
    QTest::newRow("slashes") << "/home/teacher/Викторина.qz"
                             << "Викторина.qz";
    QTest::newRow("empty") << ""
                           << "";
}

void TextAndPathsTest::pathFileName() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(PathFileName(path), name);
}

void TextAndPathsTest::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("game") << "/opt/trimarka/qz"
                          << "qz";
    // The extension goes and the letters after the first become small. The first keeps its case:
    // QUIZ gives Quiz, but qz above stays qz.
    QTest::newRow("upper case with extension") << "C:\\Games\\QUIZ.EXE"
                                               << "Quiz";
    QTest::newRow("first dot ends it") << "bin/my.game.exe"
                                       << "my";
    QTest::newRow("later capitals lowered") << "KvizorEditor.exe"
                                            << "Kvizoreditor";
}

void TextAndPathsTest::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
}

void TextAndPathsTest::windows1251_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("latin") << "Quiz 7" << QByteArray("Quiz 7") << "Quiz 7";
    // Ё and ё stand apart from the other letters, at A8 and B8, so they need their own mapping.
    QTest::newRow("cyrillic with yo")
        << "Ёлка ёж" << QByteArray("\xA8\xEB\xEA\xE0 \xB8\xE6") << "Ёлка ёж";
    // The other 64 letters are one run in alphabet order: А is C0, Я is DF, а is E0, я is FF.
    QTest::newRow("alphabet ends") << "АЯая" << QByteArray("\xC0\xDF\xE0\xFF") << "АЯая";
    QTest::newRow("numero sign and dashes")
        << "№ 5 — «да»" << QByteArray("\xB9 5 \x97 \xAB\xE4\xE0\xBB") << "№ 5 — «да»";
    QTest::newRow("ukrainian letters") << "Ґї" << QByteArray("\xA5\xBF") << "Ґї";
    // Each character without a byte becomes one question mark. The loss shows on reading back,
    // which is why readBack is a column of its own.
    QTest::newRow("outside the code page") << "π≈3" << QByteArray("??3") << "??3";
    // The emoji is a surrogate pair, two QChars in the QString, but must give one question mark,
    // not two.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("a\xF0\x9F\x98\x80z") << QByteArray("a?z") << "a?z";
}

void TextAndPathsTest::windows1251() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    QCOMPARE(ToWindows1251(text), bytes);
    // Decodes the expected bytes, not the result above, so that an error in one direction cannot
    // cancel the same error in the other.
    QCOMPARE(FromWindows1251(bytes), readBack);
}

void TextAndPathsTest::everyByteSurvivesARoundTrip() {
    QByteArray all;
    // The counter is an int because a char cannot reach 256. The run takes in the zero byte and
    // 0x98, which Windows-1251 leaves unassigned.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    QCOMPARE(ToWindows1251(FromWindows1251(all)), all);
}

void TextAndPathsTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a period") << "File not found"
                                          << "File not found.";
    QTest::newRow("digit gets a period") << "I/O error 5"
                                         << "I/O error 5.";
    QTest::newRow("period stays single") << "Done."
                                         << "Done.";
    // These rows fit a comparison of the last character with the period, 0x2E: "!" (0x21) and ","
    // (0x2C) come before it and get none, "/" (0x2F), digits and letters come after it and get
    // one.
    QTest::newRow("exclamation sorts before") << "Stop!"
                                              << "Stop!";
    QTest::newRow("comma sorts before") << "a,"
                                        << "a,";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    QTest::newRow("cyrillic sorts after") << "Нет файла"
                                          << "Нет файла.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TextAndPathsTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

namespace {

class RecordingDisplay : public ErrorDisplay {
public:
    QStringList shown;
    // Keeps the text in a list, so the test can count the errors and no box waits for a click.
    void ShowError(const QString& text) override { shown << text; }
};

} // namespace

void TextAndPathsTest::guardShowsTheErrorAndKeepsWhatWasDone() {
    RecordingDisplay display;
    int steps = 0;
    // The exception must stop inside Guarded. The step counted before the throw stays counted, as
    // nothing is rolled back.
    Guarded(display, [&] {
        ++steps;
        throw std::runtime_error("Файл не найден");
    });
    QCOMPARE(steps, 1);
    // The shown text has the period that the exception's own text lacks.
    QCOMPARE(display.shown, QStringList{"Файл не найден."});

    Guarded(display, [&] { ++steps; });
    QCOMPARE(steps, 2);
    // Still the one error from the first call: a body that does not throw shows nothing.
    QCOMPARE(display.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TextAndPathsTest)
#include "tst_textandpaths.moc"
