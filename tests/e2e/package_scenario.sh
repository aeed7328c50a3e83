#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the programs of the unpacked Debian package from a folder that holds
# none of their files, with a question file on their command lines, on a
# 1280x800 virtual screen with a window manager and a private sound server:
#   the game plays the file named: the crosses answer its first question with
#   the variant that file marks right (default.qz marks another one) and cell А
#   shows the cross, with no error box: the sounds and pictures come from the
#   package's /usr/share/trimarka; it finds its speech module in
#   /usr/lib/trimarka and starts the speech service after its first paint
#   (where speech-dispatcher is installed); STOP ends it with exit code 0; started
#   without a file it plays the package's default.qz;
#   the editor shows the file's first question and names the file in its
#   caption, and leaves with Ctrl+Alt+X and exit code 0;
#   a missing file on either command line gives the error box "File not
#   found.", after which the program goes on.
#
# Usage: package_scenario.sh UNPACKED_PACKAGE_ROOT SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

root=$1
e2e_require Xvfb setxkbmap openbox xdotool xprop xwininfo import convert pulseaudio pactl iconv
if [ ! -x "$root/usr/bin/qz" ]; then
    echo "SKIP: no unpacked package in $root"
    exit 77
fi
e2e_setup package "$2"

qz=$root/usr/bin/qz
editor=$root/usr/bin/KvizorEditor
data=$root/usr/share/trimarka
elsewhere=$E2E_WORK/elsewhere
files=$E2E_WORK/files
mkdir -p "$elsewhere" "$files"

# The question file named on the command lines: its first question's right
# variant is one that default.qz does not mark right.
default_right=$(e2e_right_variant "$data/default.qz" 1)
right=$((default_right % 3 + 1))
fixture="$files/Викторина 7 класс.qz"
e2e_empty_question_file "$fixture"
e2e_put_record "$fixture" 1 "$right" "Сколько клеток на поле?" "Девять" "Восемь" "Шесть"
echo "record 1: right variant $right in the file named, $default_right in default.qz"

e2e_start_display 1280 800
e2e_start_sound
# The speech service the game starts: no child of ours, stopped at the end with
# the rest (its file names it once it has left its starter).
speechd=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid

# start NAME PROGRAM ARGUMENTS...: starts a program in the unrelated folder;
# sets started to its process id.
start() {
    local name=$1
    shift
    (cd "$elsewhere" && exec "$@") >"$E2E_WORK/$name.log" 2>&1 &
    started=$!
    E2E_STARTED+=("$started")
}
e2e_find_window_quiet() { e2e_find_window "$@" >/dev/null; }
# error_box PID CAPTION SHOT: an error box captioned CAPTION appears beside the
# program's window; Enter closes it and leaves the program's one window.
error_box() {
    local box _
    if box=$(e2e_find_window 10 --onlyvisible --name "^$2\$"); then
        sleep 0.5
        e2e_shot "$3" >/dev/null
        e2e_pass "an error box captioned \"$2\" appeared ($(e2e_windows_of "$1") windows)"
        xdotool windowactivate --sync "$box" key Return 2>/dev/null
        e2e_wait 50 sh -c "! xdotool search --onlyvisible --name '^$2\$'"
        for _ in $(seq 50); do
            [ "$(e2e_windows_of "$1")" -eq 1 ] && break
            sleep 0.1
        done
        e2e_check "after the box the program goes on with its one window ($(e2e_windows_of "$1"))" \
            [ "$(e2e_windows_of "$1")" -eq 1 ]
    else
        e2e_fail "an error box captioned \"$2\" appeared"
        e2e_shot "$3" >/dev/null
    fi
}

# --- The game, the window at its design size: controls at their design places.
game_button=(45 132)
crosses_team=(44 268)
cell_a=(392 288)
cell_a_box=113x113+336+232
variant_y=(0 330 402 474)
crosses_variant_x=184
confirm=(508 636)
stop=(980 708)
question_line=1017x37+0+176
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}
# open_cell_a SHOT WHAT: starts game 1, gives the move to the crosses and opens
# cell А, whose question must show on the question line.
open_cell_a() {
    local shot n
    click "${game_button[@]}"
    click "${crosses_team[@]}"
    click "${cell_a[@]}"
    shot=$(e2e_shot_until "$1" "$question_line" navy -gt 100)
    n=$(e2e_count_colour "$shot" "$question_line" navy)
    e2e_check "cell А shows $2 ($n navy pixels on the question line)" [ "$n" -gt 100 ]
}

start game "$qz" --actual-size "$fixture"
game=$started
if window=$(e2e_find_window 20 --onlyvisible --name '^Тримарка$'); then
    sleep 1.5
    e2e_pass "the packaged game's window appeared"
    e2e_check "no error box at start: its sounds are found in the package (windows of qz: $(e2e_windows_of "$game"))" \
        [ "$(e2e_windows_of "$game")" -eq 1 ]
    open_cell_a 01-game-question "the file's first question"
    click "$crosses_variant_x" "${variant_y[$right]}"
    click "${confirm[@]}"
    shot=$(e2e_shot_until 02-game-cross "$cell_a_box" blue -gt 1000)
    n=$(e2e_count_colour "$shot" "$cell_a_box" blue)
    m=$(e2e_count_colour "$shot" "$cell_a_box" red)
    e2e_check "variant $right is right by the file named: cell А shows the cross ($n blue, $m red pixels)" \
        [ "$n" -gt 1000 -a "$m" -eq 0 ]
    e2e_check "no error box during the move: pictures and sounds found (windows of qz: $(e2e_windows_of "$game"))" \
        [ "$(e2e_windows_of "$game")" -eq 1 ]
    if command -v speech-dispatcher >/dev/null; then
        e2e_check "the game finds its speech module in the package: the speech service starts" \
            e2e_wait 600 test -s "$speechd"
        unavailable=$(grep 'чтение вслух' "$E2E_WORK/game.log")
        e2e_check "no line on reading aloud (${unavailable:-none})" [ -z "$unavailable" ]
    else
        echo "not checked: the speech service (speech-dispatcher is not installed)"
    fi
    click "${stop[@]}"
    e2e_ended "$game" 100 "the game"
else
    e2e_fail "the packaged game's window appeared"
    cat "$E2E_WORK/game.log"
fi

# Without a file the game plays the package's default.qz.
start game-default "$qz" --actual-size
if e2e_find_window_quiet 20 --onlyvisible --name '^Тримарка$'; then
    sleep 1.5
    e2e_check "the game without a file starts with no error box: default.qz found in the package (windows of qz: $(e2e_windows_of "$started"))" \
        [ "$(e2e_windows_of "$started")" -eq 1 ]
    open_cell_a 03-game-default "default.qz's first question"
else
    e2e_fail "the game without a file started"
fi
kill "$started" 2>/dev/null
wait "$started" 2>/dev/null
e2e_forget "$started"

start game-missing "$qz" --actual-size "$files/missing.qz"
error_box "$started" qz 04-game-missing
e2e_check "the game window is there after the box" \
    e2e_find_window_quiet 5 --onlyvisible --name '^Тримарка$'
kill "$started" 2>/dev/null
wait "$started" 2>/dev/null
e2e_forget "$started"

# --- The editor.
title='Редактор вопросов для игры "Тримарка"'
start editor "$editor" "$fixture"
program=$started
if window=$(e2e_find_window 20 --onlyvisible --name '^Викторина 7 класс.qz - '); then
    sleep 1
    e2e_expect "the editor's caption names the file" "$(xdotool getwindowname "$window")" \
        "Викторина 7 класс.qz - $title"
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    menu=$((${geometry#*x} - 230))
    # The text inside the question box (8,24 in the group box at 8,40, 577x33).
    question_text=$(e2e_region "$window" "$menu" 569 25 20 68)
    xdotool mousemove 1279 799
    sleep 0.3
    shot=$(e2e_shot 05-editor)
    n=$(e2e_count_colour "$shot" "$question_text" navy)
    e2e_check "the question box shows the file's first question ($n navy text pixels)" [ "$n" -gt 200 ]
    e2e_check "no error box (windows of the editor: $(e2e_windows_of "$program"))" \
        [ "$(e2e_windows_of "$program")" -eq 1 ]
    xdotool windowactivate --sync "$window" key ctrl+alt+x
    e2e_ended "$program" 100 "the editor"
else
    e2e_fail "the editor's window appeared naming the file"
    cat "$E2E_WORK/editor.log"
fi

start editor-missing "$editor" "$files/missing.qz"
error_box "$started" Kvizoreditor 06-editor-missing
e2e_check "the editor window is there after the box, with its plain caption" \
    e2e_find_window_quiet 5 --onlyvisible --name "^$title\$"

[ -s "$speechd" ] && E2E_STARTED=("$(cat "$speechd")" "${E2E_STARTED[@]}")
e2e_finish "package"
