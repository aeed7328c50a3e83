// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchsave.h"

#include <QTest>

#include <string>

using trimarka::GameResult;
using trimarka::Mark;
using trimarka::MatchSaveError;
using trimarka::SavedMatch;

namespace {

// Sixty-four lowercase letters. The rows further down expect a hash of 63 characters and one in
// capitals to be refused, so this value has to keep its length and its case.
const std::string kHash(64, 'a');

// Builds the match that kExampleText spells out line by line; change one and the other must
// follow. Games in usedGames, answers and corrections are counted from 0 here but from 1 in the
// text, so answers[0] becomes "game=1", while currentGame already counts from 1. noughtsName stays
// empty so that "noughts-name=" with nothing after it is covered too.
SavedMatch Example() {
    SavedMatch saved;
    saved.quizHash = kHash;
    saved.quizPath = "/home/teacher/quiz.qz";
    saved.savedAt = "2026-12-14T10:40:05";
    saved.crossesName = "7 «А»";
    saved.currentGame = 2;
    saved.crossesToMove = true;
    saved.teamShown = true;
    saved.usedGames[0] = saved.usedGames[1] = true;
    // The order is cell, crosses or not, variant, right or not, mark: the first entry is written
    // as "answer=1 crosses 2 right cross".
    saved.answers[0] = {{1, true, 2, true, Mark::Cross},
                        {5, true, 1, true, Mark::Cross},
                        {9, true, 3, true, Mark::Cross}};
    // Noughts answered wrongly and the mark is still a cross: the mark is stored apart from the
    // team that answered.
    saved.answers[1] = {{5, false, 3, false, Mark::Cross}};
    // Index 5 is the sixth game, hence "result=6 draw", a result for a game that has no answers.
    saved.corrections[5] = GameResult::Draw;
    return saved;
}

// Built from kHash, which therefore must stay defined above it: constants in one source file are
// initialised from top to bottom.
const std::string kExampleText = "trimarka-match=1\n"
                                 "quiz=" +
                                 kHash +
                                 "\n"
                                 "path=/home/teacher/quiz.qz\n"
                                 "saved=2026-12-14T10:40:05\n"
                                 "crosses-name=7 «А»\n"
                                 "noughts-name=\n"
                                 "current-game=2\n"
                                 "to-move=crosses\n"
                                 "team-shown=yes\n"
                                 "game=1\n"
                                 "answer=1 crosses 2 right cross\n"
                                 "answer=5 crosses 1 right cross\n"
                                 "answer=9 crosses 3 right cross\n"
                                 "game=2\n"
                                 "answer=5 noughts 3 wrong cross\n"
                                 "result=6 draw\n"
                                 "end\n";

// The example with its first occurrence of from replaced by to.
std::string Changed(const std::string& from, const std::string& to) {
    std::string text = kExampleText;
    const std::size_t at = text.find(from);
    // Ends the whole run when a row names text the example no longer holds; otherwise the row
    // would pass on the undamaged example.
    if (at == std::string::npos)
        qFatal("no %s in the example", from.c_str());
    return text.replace(at, from.size(), to);
}

} // namespace

class MatchSaveTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheExample();
    void readsWhatItWrote_data();
    void readsWhatItWrote();
    void refusesDamagedText_data();
    void refusesDamagedText();
};

void MatchSaveTest::writesTheExample() {
    // Compared character by character, so the order of the keys and the final line break are part
    // of the format.
    QCOMPARE(trimarka::WriteMatchSave(Example()), kExampleText);
}

void MatchSaveTest::readsWhatItWrote_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("an empty name") << "";
    // The text is split into lines, so a raw line break in a name would start a new one; breaks
    // and backslashes must come back from their escapes, and a second '=' must stay in the value.
    QTest::newRow("line breaks, backslashes and '='") << "a\\b\r\nc=d";
    // The outer spaces belong to the name; a reader that trimmed its lines would fail here.
    QTest::newRow("spaces and Cyrillic") << " 7 «Б» ";
}

void MatchSaveTest::readsWhatItWrote() {
    QFETCH(QString, name);
    SavedMatch saved = Example();
    saved.noughtsName = name.toStdString();
    // The path carries a backslash and a line break in each row, even the one with the empty name.
    saved.quizPath = "C:\\quiz\n" + name.toStdString();
    QCOMPARE(trimarka::ReadMatchSave(trimarka::WriteMatchSave(saved)), saved);

    // A match with nothing played: the defaults must survive the round trip as well. Only the hash
    // is filled in, since one of the wrong length is refused.
    SavedMatch fresh;
    fresh.quizHash = kHash;
    QCOMPARE(trimarka::ReadMatchSave(trimarka::WriteMatchSave(fresh)), fresh);
}

// Each row does one kind of damage to a text that is otherwise good, so a refusal can be put down
// to that damage.
void MatchSaveTest::refusesDamagedText_data() {
    QTest::addColumn<QByteArray>("text");
    auto row = [](const char* name, const std::string& text) {
        QTest::newRow(name) << QByteArray::fromStdString(text);
    };
    row("empty", "");
    row("another version", Changed("trimarka-match=1", "trimarka-match=2"));
    row("another format", Changed("trimarka-match=1", "trimarka-game=1"));
    // Four characters are "end" and its line break, so the text stops after a complete line and
    // only the closing word tells that it was cut.
    row("cut off before the end", kExampleText.substr(0, kExampleText.size() - 4));
    // Drops just the last line break: "end" without it is not an end.
    row("cut off inside a line", kExampleText.substr(0, kExampleText.size() - 1));
    row("text after the end", kExampleText + "game=3\n");
    row("a head key missing", Changed("to-move=crosses\n", ""));
    row("head keys swapped",
        Changed("crosses-name=7 «А»\nnoughts-name=", "noughts-name=\ncrosses-name=7 «А»"));
    row("a hash too short", Changed(kHash, kHash.substr(1)));
    row("a hash in capitals", Changed(kHash, std::string(64, 'A')));
    // The leading line break in the pattern matters: "game=2" alone would first be found inside
    // "current-game=2".
    row("an unknown key", Changed("\ngame=2\n", "\ngame=2\nbonus=1\n"));
    row("a line without a key", Changed("\ngame=2\n", "\ngame=2\nanswer\n"));
    // The file gets a backslash followed by the letter t, not a tab.
    row("an unknown escape", Changed("path=/home", "path=\\t/home"));
    row("an escape at the end", Changed("quiz.qz", "quiz.qz\\"));
    row("a current game out of range", Changed("current-game=2", "current-game=8"));
    // Game 3 is refused because the example marks only games 1 and 2 as used.
    row("a current game not started", Changed("current-game=2", "current-game=3"));
    row("a number with a sign", Changed("current-game=2", "current-game=+2"));
    row("a number with a space", Changed("current-game=2", "current-game=2 "));
    // The second heading becomes a repeat of game 1, so equal numbers count as out of order too.
    row("games out of order", Changed("\ngame=2\n", "\ngame=1\n"));
    row("a game out of range", Changed("\ngame=2\n", "\ngame=0\n"));
    // Takes away the first heading, which leaves three answers right after "team-shown=yes".
    row("an answer before any game", Changed("\ngame=1\n", "\n"));
    row("a cell out of range", Changed("answer=1 crosses", "answer=10 crosses"));
    row("a variant out of range", Changed("2 right cross", "4 right cross"));
    row("an answer of four words", Changed("answer=1 crosses 2 right cross", "answer=1 crosses 2"));
    row("an answer with a double space",
        Changed("answer=1 crosses 2 right cross", "answer=1  crosses 2 right cross"));
    // Crosses answered rightly, which gives a cross; the reader checks the stored mark against the
    // rule instead of taking it as it stands.
    row("a mark the award rule does not give", Changed("2 right cross", "2 right nought"));
    row("a team unknown", Changed("to-move=crosses", "to-move=both"));
    row("a result given twice", Changed("result=6 draw\n", "result=6 draw\nresult=6 draw\n"));
    row("a result of no kind", Changed("result=6 draw", "result=6 tie"));
    row("a game after the results", Changed("result=6 draw\n", "result=6 draw\ngame=3\n"));
}

void MatchSaveTest::refusesDamagedText() {
    QFETCH(QByteArray, text);
    // Passes only for MatchSaveError; a normal return or an unrelated exception fails the row.
    QVERIFY_THROWS_EXCEPTION(MatchSaveError, trimarka::ReadMatchSave(text.toStdString()));
}

QTEST_APPLESS_MAIN(MatchSaveTest)
#include "tst_matchsave.moc"
