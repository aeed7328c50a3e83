// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "matchsave.h"

#include <charconv>
#include <set>

// The save's text, version 1: one "key=value" per line, "\n" after each.
//
//   trimarka-match=1
//   quiz=<SHA-256 of the question file, 64 lower-case hex digits>
//   path=<the question file as opened>
//   saved=<YYYY-MM-DDTHH:MM:SS, local time>
//   crosses-name=<text, may be empty>
//   noughts-name=<text, may be empty>
//   current-game=<0..7>
//   to-move=crosses|noughts
//   team-shown=yes|no
//   game=<1..7>                 one line per used game, in order; the
//   answer=<cell> <team> <variant> right|wrong <mark>
//                               answers after it are that game's, in order
//   result=<1..7> crosses|noughts|draw|unfinished
//                               a corrected result, after the games
//   end
//
// Texts escape "\" as "\\", a line feed as "\n" and a carriage return as "\r".

namespace trimarka {

namespace {

// Turns a SavedMatch into line-based text and back, refusing whatever breaks the format or the
// match rules. Writing validates the struct first, then emits a fixed head, the used games with
// their answers, the corrections and a closing line. Reading walks the lines once, parsing each
// value with the small helpers, and runs the same validation at the end, when facts from different
// lines can be compared. Failures all leave through Fail as MatchSaveError, so a caller gets a
// complete result or none. The writer's order of lines and the reader's checks must change
// together.
constexpr const char* kFormat = "trimarka-match";

// Being noreturn lets the parsing helpers below end in Fail without a return value after it.
[[noreturn]] void Fail(const std::string& why) {
    throw MatchSaveError(why);
}

// A raw line feed in a name or path would split its line in two. The backslash is doubled so that
// a path such as C:\new, written as C:\\new, does not come back with a line feed in place of \n.
// UTF-8 passes through unchanged, since the bytes of its multi-byte characters never equal these
// ASCII ones.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash, so the pair is consumed as one; a
        // backslash with nothing after it is refused before text[i] could read past the end.
        if (++i == text.size())
            Fail("escape at the end of a value");
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            Fail("unknown escape");
        }
    }
    return out;
}

int Number(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that isn't part of the number, so "7x" parses as 7
    // and is refused only because end falls short of the text's end. Leading spaces, a plus sign
    // and a value too large for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low ||
        value > high)
        Fail("number out of range: " + std::string(text));
    return value;
}

const char* TeamName(bool crosses) {
    return crosses ? "crosses" : "noughts";
}

bool Team(std::string_view text) {
    if (text == "crosses")
        return true;
    if (text == "noughts")
        return false;
    Fail("not a team: " + std::string(text));
}

const char* MarkName(Mark mark) {
    return mark == Mark::Cross ? "cross" : "nought";
}

Mark MarkOf(std::string_view text) {
    if (text == "cross")
        return Mark::Cross;
    if (text == "nought")
        return Mark::Nought;
    Fail("not a mark: " + std::string(text));
}

// ResultOf compares against these words too, so a changed spelling here changes both writing and
// reading.
const char* ResultName(GameResult result) {
    switch (result) {
    case GameResult::CrossesWon:
        return "crosses";
    case GameResult::NoughtsWon:
        return "noughts";
    case GameResult::Draw:
        return "draw";
    case GameResult::Unfinished:
        break;
    }
    return "unfinished";
}

GameResult ResultOf(std::string_view text) {
    for (GameResult result :
         {GameResult::CrossesWon, GameResult::NoughtsWon, GameResult::Draw, GameResult::Unfinished})
        if (text == ResultName(result))
            return result;
    Fail("not a result: " + std::string(text));
}

bool YesNo(std::string_view text) {
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    Fail("not yes or no: " + std::string(text));
}

// Splits at every single space and keeps empty pieces: "5 crosses 2 right cross" gives five words,
// while a doubled or trailing space adds an empty one. The callers' exact word counts therefore
// refuse stray spaces. The views point into text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The <= lets a last pass run when start equals the size, which yields the empty word after a
    // trailing space, or the single empty word of an empty text.
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool IsHash(const std::string& text) {
    if (text.size() != 64)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

void ValidateSavedMatch(const SavedMatch& saved) {
    if (!saved.quizHash.empty() && !IsHash(saved.quizHash))
        Fail("the quiz hash is not a SHA-256");
    if (saved.currentGame < 0 || saved.currentGame > kGameCount)
        Fail("the current game is out of range");
    // Relies on the range check above, which keeps the index within 0..6; game 0 has no entry in
    // usedGames and is skipped.
    if (saved.currentGame != 0 && !saved.usedGames[saved.currentGame - 1])
        Fail("the current game was not started");
    for (int game = 1; game <= kGameCount; ++game)
        for (const MatchAnswer& answer : saved.answers[game - 1]) {
            if (!saved.usedGames[game - 1])
                Fail("answers in a game not started");
            if (answer.cell < 1 || answer.cell > kCellCount)
                Fail("a cell out of range");
            if (answer.chosenVariant < 0 || answer.chosenVariant > 3)
                Fail("a variant out of range");
            // The mark is redundant with the judgement and the team, so it serves as a
            // cross-check: an edit to just one of the three that changes the award is caught here.
            if (answer.mark != AwardMark(answer.right, answer.crossesAnswered))
                Fail("a mark the award rule does not give");
        }
}

std::string WriteMatchSave(const SavedMatch& saved) {
    ValidateSavedMatch(saved);
    std::string text;
    // Writes the value as it stands, so free text must go through Escaped first; numbers and fixed
    // words need no escaping.
    auto line = [&text](const std::string& key, const std::string& value) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    line(kFormat, std::to_string(kMatchSaveVersion));
    line("quiz", saved.quizHash);
    line("path", Escaped(saved.quizPath));
    line("saved", Escaped(saved.savedAt));
    line("crosses-name", Escaped(saved.crossesName));
    line("noughts-name", Escaped(saved.noughtsName));
    line("current-game", std::to_string(saved.currentGame));
    line("to-move", TeamName(saved.crossesToMove));
    line("team-shown", saved.teamShown ? "yes" : "no");
    // Ascending order is required by the reader. A used game without answers still gets its line,
    // as that line alone records that it was started.
    for (int game = 1; game <= kGameCount; ++game) {
        if (!saved.usedGames[game - 1])
            continue;
        line("game", std::to_string(game));
        for (const MatchAnswer& answer : saved.answers[game - 1])
            line("answer", std::to_string(answer.cell) + ' ' + TeamName(answer.crossesAnswered) +
                               ' ' + std::to_string(answer.chosenVariant) + ' ' +
                               (answer.right ? "right" : "wrong") + ' ' + MarkName(answer.mark));
    }
    // A separate pass, because the reader accepts no game or answer line once a result has been
    // seen. A correction to Unfinished is written out, whereas no correction leaves no line.
    for (int game = 1; game <= kGameCount; ++game)
        if (const auto& result = saved.corrections[game - 1])
            line("result", std::to_string(game) + ' ' + ResultName(*result));
    text += "end\n";
    return text;
}

SavedMatch ReadMatchSave(std::string_view text) {
    SavedMatch saved;
    // The keys that appear once, in this order, before the games.
    static const char* const kHead[] = {kFormat,        "quiz",         "path",
                                        "saved",        "crosses-name", "noughts-name",
                                        "current-game", "to-move",      "team-shown"};
    // The head has nine lines, so the tenth is the earliest that may hold "end". The order of
    // kHead must match the case numbers in the switch below as well as the writer.
    constexpr std::size_t kHeadCount = std::size(kHead);
    std::size_t lineNumber = 0;
    int game = 0;
    bool results = false;
    bool ended = false;
    std::set<int> corrected;
    std::size_t start = 0;
    while (start < text.size()) {
        if (ended)
            Fail("text after the end");
        // Even the last line needs its line feed, so a text cut right after "end" is refused too.
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos)
            Fail("the last line is cut off");
        const std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++lineNumber;
        if (line == "end") {
            if (lineNumber <= kHeadCount)
                Fail("the end comes too early");
            ended = true;
            continue;
        }
        // Splits at the first equals sign, so a path or team name may contain others.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            Fail("a line without a key");
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (lineNumber <= kHeadCount) {
            if (key != kHead[lineNumber - 1])
                Fail("expected the key " + std::string(kHead[lineNumber - 1]));
            switch (lineNumber) {
            case 1:
                // Compared as text, so "01" or a "1" followed by a carriage return is refused as
                // well.
                if (value != std::to_string(kMatchSaveVersion))
                    Fail("another version: " + std::string(value));
                break;
            case 2:
                saved.quizHash = std::string(value);
                if (!IsHash(saved.quizHash))
                    Fail("the quiz hash is not a SHA-256");
                break;
            case 3:
                saved.quizPath = Unescaped(value);
                break;
            case 4:
                saved.savedAt = Unescaped(value);
                break;
            case 5:
                saved.crossesName = Unescaped(value);
                break;
            case 6:
                saved.noughtsName = Unescaped(value);
                break;
            case 7:
                saved.currentGame = Number(value, 0, kGameCount);
                break;
            case 8:
                saved.crossesToMove = Team(value);
                break;
            case 9:
                saved.teamShown = YesNo(value);
                break;
            }
            continue;
        }
        if (key == "game" && !results) {
            const int next = Number(value, 1, kGameCount);
            // Games must strictly increase, which refuses a repeated game along with a misplaced
            // one; gaps are fine, as unused games have no line.
            if (next <= game)
                Fail("games out of order");
            game = next;
            saved.usedGames[game - 1] = true;
        } else if (key == "answer" && !results) {
            if (game == 0)
                Fail("an answer before any game");
            const std::vector<std::string_view> words = Words(value);
            if (words.size() != 5)
                Fail("an answer needs five words");
            MatchAnswer answer;
            answer.cell = Number(words[0], 1, kCellCount);
            answer.crossesAnswered = Team(words[1]);
            answer.chosenVariant = Number(words[2], 0, 3);
            if (words[3] != "right" && words[3] != "wrong")
                Fail("an answer neither right nor wrong");
            answer.right = words[3] == "right";
            answer.mark = MarkOf(words[4]);
            saved.answers[game - 1].push_back(answer);
        } else if (key == "result") {
            // From here on, game and answer lines fall through to the final else and are refused
            // as misplaced.
            results = true;
            const std::vector<std::string_view> words = Words(value);
            if (words.size() != 2)
                Fail("a result needs two words");
            const int resultGame = Number(words[0], 1, kGameCount);
            if (!corrected.insert(resultGame).second)
                Fail("a result given twice");
            saved.corrections[resultGame - 1] = ResultOf(words[1]);
        } else {
            Fail("an unknown or misplaced key: " + std::string(key));
        }
    }
    if (!ended)
        Fail("the end is missing");
    // Checks what single lines could not: current-game is read before the game lines, so only now
    // is it known whether that game was started, and each mark is compared with the award rule.
    ValidateSavedMatch(saved);
    return saved;
}

} // namespace trimarka
