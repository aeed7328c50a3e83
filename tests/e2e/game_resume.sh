#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The match outlives the game, under Xvfb with openbox on a 1280x800 screen,
# played from the keyboard and checked from screenshots:
#   game 1 is won by the crosses and game 2 half played; the game is killed
#   with SIGKILL and started again with --resume: the screen is the one taken
#   before the kill (board, header, status line, used game buttons); Ctrl+Z
#   takes back the last answer made before the kill; C shows the score panel
#   reading 1 : 0;
#   killed again and started without options, the box titled «Тримарка» asks
#   about the match over the game window; «Начать заново» gives the screen of
#   a fresh start.
#
# Usage: game_resume.sh QZ_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$1
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert compare tesseract
e2e_setup game-resume "$2"

bin=$(dirname "$qz")
run=$E2E_WORK/run
e2e_game_folder "$bin" "$run"
quiz=$run/default.qz
right_of() { e2e_right_variant "$quiz" "$1"; }
wrong_of() { echo $(($(right_of "$1") % 3 + 1)); }

e2e_start_display 1280 800
e2e_start_sound

game=
window=
# start_game NAME [ARGUMENT...]: qz in its folder, waiting for a window named
# NAME (a regular expression).
start_game() {
    local name=$1
    shift
    e2e_start_program "$run" "$name" "$qz" "$@" || return 1
    game=$E2E_PROGRAM
    window=$E2E_WINDOW
    sleep 1.5
    park
}
kill_game() {
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    e2e_forget "$game"
}
park() { xdotool mousemove 1279 799; }
key() {
    xdotool key "$@"
    sleep 0.4
}
# answer TEAM_KEY CELL_KEY VARIANT: one whole move from the keyboard.
answer() {
    key "$1"
    key "$2"
    key "$3" Return
}

# Design places at 1280x800 (the layout as it is): the board, the bands.
board=369x369+328+224
bands=1280x89+0+0
cell_box_9=113x113+576+472
question_line=1017x37+0+176

saved() { find "$XDG_STATE_HOME/trimarka" -maxdepth 1 -name '*.match' 2>/dev/null | sort; }

start_game "Тримарка" || e2e_finish "game resumed"
fresh=$(e2e_shot fresh)

# Game 1: the crosses take А, Б, В: a line. Game 2: the noughts take Д, the
# crosses answer И wrong; then the crosses are named to move.
xdotool windowactivate --sync "$window" 2>/dev/null
key ctrl+1
for step in "f 1" "comma 2" "d 3"; do
    read -r cell_key cell <<<"$step"
    answer Left "$cell_key" "$(right_of "$cell")"
done
key ctrl+2
park
game2=$(e2e_shot game-2-started)
answer Right l "$(right_of 14)"
answer Left b "$(wrong_of 18)"
key Left
sleep 1
park
before=$(e2e_shot before-kill)
e2e_check "the match is saved in the state folder ($(saved | wc -l) file)" [ "$(saved | wc -l)" -eq 1 ]
kill_game

start_game "Тримарка" --resume || e2e_finish "game resumed"
after=$(e2e_shot after-resume)
e2e_expect "the board after --resume equals the one before the kill" \
    "$(e2e_differ "$before" "$after" "$board")" 0
e2e_expect "the header and the status line are as before the kill" \
    "$(e2e_differ "$before" "$after" "$bands")" 0
e2e_expect "the whole screen is as before the kill" "$(e2e_differ "$before" "$after" 1280x800+0+0)" 0

xdotool windowactivate --sync "$window" 2>/dev/null
key ctrl+z
park
shot=$(e2e_shot_until undone "$cell_box_9" red -lt 1)
e2e_expect "Ctrl+Z took back the nought of cell И" "$(e2e_count_colour "$shot" "$cell_box_9" red)" 0
e2e_expect "cell И looks as when game 2 started" "$(e2e_differ "$game2" "$shot" "$cell_box_9")" 0
e2e_check "its question is open again" \
    [ "$(e2e_count_colour "$shot" "$question_line" navy)" -gt 100 ]

key c
park
shot=$(e2e_shot score)
convert "$shot" -crop 369x41+328+536 +repage -resize 300% "$E2E_WORK/score-line.png"
read_text=$(tesseract "$E2E_WORK/score-line.png" - --psm 7 2>/dev/null | tr -d '\n')
echo "the score's last line as read: $read_text"
e2e_check "C shows the score 1 : 0" sh -c "echo '$read_text' | grep -Eq '1 ?: ?0'"
key c
park
shot=$(e2e_shot score-hidden)
e2e_expect "C again hides it" "$(e2e_differ "$shot" "$(e2e_shot undone-again)" "$board")" 0
sleep 1
kill_game

# Asked, «Начать заново» (the box's other button): the fresh board. The box is
# titled as the game and comes once the game window is shown, over it.
start_game "^Тримарка$" || e2e_finish "game resumed"
e2e_check "the question, titled «Тримарка», comes over the shown game window" \
    e2e_wait 100 sh -c "[ \$(xdotool search --onlyvisible --name '^Тримарка\$' | wc -l) -ge 2 ] &&
        [ \$(xdotool getactivewindow) != $window ]"
e2e_shot asked >/dev/null
key Tab
key space
if e2e_window=$(e2e_find_window 20 --onlyvisible --name "Тримарка"); then
    window=$e2e_window
    sleep 1.5
    park
    anew=$(e2e_shot anew)
    e2e_expect "«Начать заново» gives the screen of a fresh start" \
        "$(e2e_differ "$fresh" "$anew" 1280x800+0+0)" 0
    e2e_check "the match played is kept aside ($(saved | wc -l) files)" [ "$(saved | wc -l)" -eq 1 ]
else
    e2e_fail "the game's window appeared after «Начать заново»"
fi
kill_game
e2e_finish "game resumed"
