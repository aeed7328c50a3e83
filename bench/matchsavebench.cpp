// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// matchsave_bench: how long the game's autosave takes to write a match.
//
//   matchsave_bench [--count N] FOLDER
//
// Plays a match of six games with answers in every cell and the seventh half
// way, then saves it N times (1000 unless given) into FOLDER as the game does
// after a step: the save's text made from the match, written atomically and
// wholly on the disk (flushed and synced) when it returns. Prints "autosave_ms"
// with the median, min and max.
#include "benchtools.h"
#include "match.h"
#include "matchfiles.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

trimarka::Match PlayedMatch() {
    trimarka::Match match;
    match.ResetBoard();
    match.SetTeamNames("7 «А»", "7 «Б»");
    for (int game = 1; game <= trimarka::kGameCount; ++game) {
        match.StartGame(game);
        const int cells = game < trimarka::kGameCount ? trimarka::kCellCount : 4;
        for (int cell = 1; cell <= cells; ++cell) {
            match.ChooseTeam(cell % 2 == 0);
            match.OpenCell(cell);
            match.ChooseVariant(1 + cell % 3);
            match.Confirm();
        }
    }
    return match;
}

} // namespace

int main(int argc, char** argv) {
    int count = 0;
    const char* const folderArgument = CountAndFolder(argc, argv, "matchsave_bench", count);
    if (!folderArgument)
        return 2;
    const QString folder = QString::fromLocal8Bit(folderArgument);
    const trimarka::MatchStore store(folder);
    const trimarka::Match match = PlayedMatch();
    const QString hash(64, QLatin1Char('b'));

    std::vector<double> writes;
    try {
        for (int i = 0; i < count; ++i) {
            const auto start = Clock::now();
            trimarka::SavedMatch saved = match.Saved();
            saved.quizHash = hash.toStdString();
            saved.quizPath = "/home/teacher/quiz.qz";
            saved.savedAt = "2026-12-14T10:40:05";
            store.Write(saved);
            writes.push_back(MsSince(start));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "matchsave_bench: %s\n", error.what());
        return 1;
    }
    PrintSpread("autosave_ms", writes, 4);
    QFile::remove(store.FileOf(hash));
    return 0;
}
