#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real game qz as a presenter uses it in a classroom, under Xvfb with
# openbox, checked from screenshots:
#   on a 1920x1080 projector the game fills the screen's height within 1 %,
#   centred, and a click at the scaled centre of cell Д opens that cell;
#   on a 1280x800 screen it is pixel for pixel the layout of --actual-size,
#   before and after a move;
#   a game is played from its start to a line by keys alone (the Russian
#   letter, the same key on the Latin layout, the numeric keypad);
#   Ctrl+Z after a mis-click gives the cell its empty picture back;
#   with two screens, --screen 2 opens the game on the second, and so does no
#   --screen, the presenter's console taking the first; a screen that does not
#   exist is refused.
#
# Usage: game_classroom.sh QZ_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$1
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert compare
e2e_setup game-classroom "$2"

bin=$(dirname "$qz")
run=$E2E_WORK/run
e2e_game_folder "$bin" "$run"
quiz=$run/default.qz

game=
window=
# start_game [ARGUMENT...]: qz in its folder, a new match (--new: the match of
# the start before is not asked about); waits for its window, leaves the
# pointer in a corner where it touches no control.
start_game() {
    e2e_start_program "$run" "^Тримарка$" "$qz" --new "$@" || return 1
    game=$E2E_PROGRAM
    window=$E2E_WINDOW
    sleep 1.5
    park
}
stop_game() {
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    e2e_forget "$game"
}
park() { xdotool mousemove "$((width - 1))" "$((height - 1))"; }

# The fit of the layout (1010x740 design pixels) to a width x height screen.
fit_to() {
    width=$1
    height=$2
    read -r scale left top < <(awk -v w="$1" -v h="$2" 'BEGIN {
        s = w / 1010; if (h / 740 < s) s = h / 740
        if (s >= 1 && s < 1.1) s = 1
        printf "%.6f %d %d\n", s, int((w - int(1010 * s + 0.5)) / 2), int((h - int(740 * s + 0.5)) / 2) }')
}
# at X Y: the screen position of the design point X,Y.
at() { awk -v s="$scale" -v l="$left" -v t="$top" -v x="$1" -v y="$2" \
    'BEGIN { printf "%d %d\n", l + int(x * s + 0.5), t + int(y * s + 0.5) }'; }
# box X Y W H: the screen geometry WxH+X+Y of a design rectangle.
box() { awk -v s="$scale" -v l="$left" -v t="$top" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
    'BEGIN { x0 = int(x * s + 0.5); y0 = int(y * s + 0.5)
             printf "%dx%d+%d+%d\n", int((x + w) * s + 0.5) - x0, int((y + h) * s + 0.5) - y0, l + x0, t + y0 }'; }
click_at() { # click_at X Y: a click at the design point X,Y
    local x y
    read -r x y < <(at "$1" "$2")
    xdotool mousemove "$x" "$y" click 1
    sleep 0.4
}

# Design places: game buttons, teams, cell centres (Panel1 at 328,224, cells on
# a 120-pixel pitch), variant rows, confirm.
game_x=(0 45 189 349 509 661 813 973)
cell_x=(0 392 512 632 392 512 632 392 512 632)
cell_y=(0 288 288 288 408 408 408 528 528 528)
cell_box() { box $((cell_x[$1] - 56)) $((cell_y[$1] - 56)) 113 113; }
variant_y=(0 330 402 474)
near() { [ $(($1 - $2)) -ge -2 ] && [ $(($1 - $2)) -le 2 ]; } # within 2 pixels
right_of() { e2e_right_variant "$quiz" "$1"; }
wrong_of() { echo $(($(right_of "$1") % 3 + 1)); }

# --- A 1920x1080 projector ---------------------------------------------------
e2e_start_display 1920 1080
fit_to 1920 1080
start_game || e2e_finish "game in a classroom"
shot=$(e2e_shot projector-start)
e2e_expect "window geometry" "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" 1920x1080
# What is drawn below the title band and the status line, against the face.
bands=$(awk -v s="$scale" 'BEGIN { printf "%d\n", int(89 * s + 0.5) }')
read -r drawn_w drawn_h drawn_x drawn_y < <(convert "$shot" -crop "1920x$((1080 - bands))+0+$bands" +repage \
    -bordercolor "#$(e2e_pixel "$shot" 1919 540)" -border 1 -fuzz 2% -trim -format '%w %h %X %Y\n' info: |
    tr -d '+')
bottom=$((bands + drawn_y - 1 + drawn_h))
e2e_check "the game fills the height within 1 % (drawn down to $bottom of 1080)" [ "$bottom" -ge 1070 ]
read -r expected_left _ < <(at 8 0)
read -r expected_right _ < <(at 1011 0)
spanned=no
near "$((drawn_x - 1))" "$expected_left" && near "$((drawn_x - 1 + drawn_w))" "$expected_right" && spanned=yes
e2e_expect "the controls span $((drawn_x - 1))..$((drawn_x - 1 + drawn_w)), scaled and centred as $expected_left..$expected_right" \
    "$spanned" yes
e2e_expect "title band, left end" "$(e2e_pixel "$shot" 2 30)" 000000
e2e_expect "title band, right end" "$(e2e_pixel "$shot" 1917 30)" 000000
read -r x y < <(at 328 224)
e2e_expect "panel's raised top-left corner at the scaled 328,224 ($x,$y)" "$(e2e_pixel "$shot" "$x" "$y")" FFFFFF
e2e_expect "side bar in the window's colour" "$(e2e_pixel "$shot" 100 540)" "$(e2e_pixel "$shot" 1919 540)"

# Game 1, the crosses, a click at the scaled centre of cell Д: its question;
# the right variant and confirm: a cross in Д and nowhere else.
click_at "${game_x[1]}" 132
click_at 44 268
click_at "${cell_x[5]}" "${cell_y[5]}"
park
shot=$(e2e_shot_until projector-cell-open "$(box 0 176 1010 37)" navy -gt 300)
e2e_check "a click at the scaled centre of cell Д shows its question" \
    [ "$(e2e_count_colour "$shot" "$(box 0 176 1010 37)" navy)" -gt 300 ]
click_at 184 "${variant_y[$(right_of 5)]}"
click_at 508 636
park
shot=$(e2e_shot_until projector-cell-crossed "$(cell_box 5)" blue -gt 3000)
e2e_check "cell Д shows the scaled cross" [ "$(e2e_count_colour "$shot" "$(cell_box 5)" blue)" -gt 3000 ]
for cell in 4 6 2 8; do
    e2e_expect "cell $cell shows no cross" "$(e2e_count_colour "$shot" "$(cell_box "$cell")" blue)" 0
done

# By keys alone, game 2: the crosses take А (Russian letter), Д (the Latin L at
# its place) and И (keypad 3): a line.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key ctrl+2 Left
for step in "Cyrillic_a 1" "l 5" "KP_3 9"; do
    read -r key cell <<<"$step"
    record=$((9 + cell))
    xdotool key "$key"
    sleep 0.3
    xdotool key "$(right_of "$record")" Return
    sleep 0.3
done
park
shot=$(e2e_shot_until projector-keys-line "$(cell_box 9)" blue -gt 3000)
for cell in 1 5 9; do
    e2e_check "keys alone: cell $cell holds a cross" \
        [ "$(e2e_count_colour "$shot" "$(cell_box "$cell")" blue)" -gt 3000 ]
done
e2e_check "keys alone: the status line names the crosses" \
    [ "$(e2e_count_colour "$shot" "$(box 300 48 410 41)" lime)" -gt 100 ]

# A mis-click in game 3: the noughts answer В wrong, which gives it to the
# crosses; Ctrl+Z gives the cell its empty picture back.
xdotool key ctrl+3
sleep 0.5
park
before=$(e2e_shot_until projector-before-misclick "$(cell_box 9)" blue -lt 1)
click_at 972 268
click_at "${cell_x[3]}" "${cell_y[3]}"
click_at 840 "${variant_y[$(wrong_of 21)]}"
click_at 508 636
park
shot=$(e2e_shot_until projector-misclick "$(cell_box 3)" blue -gt 3000)
e2e_check "the mis-click gave cell В a cross" [ "$(e2e_count_colour "$shot" "$(cell_box 3)" blue)" -gt 3000 ]
xdotool key ctrl+z
sleep 0.5
shot=$(e2e_shot_until projector-undone "$(cell_box 3)" blue -lt 1)
e2e_expect "after Ctrl+Z cell В looks as before the mis-click" "$(e2e_differ "$before" "$shot" "$(cell_box 3)")" 0
stop_game
e2e_stop_all

# --- 1280x800: the layout as it is --------------------------------------------
e2e_start_display 1280 800
fit_to 1280 800
for mode in actual fitted; do
    if [ "$mode" = actual ]; then start_game --actual-size; else start_game; fi
    e2e_shot "laptop-$mode-start" >/dev/null
    click_at "${game_x[1]}" 132
    click_at 44 268
    click_at "${cell_x[1]}" "${cell_y[1]}"
    click_at 150 330
    click_at 508 636
    park
    sleep 0.5
    e2e_shot "laptop-$mode-move" >/dev/null
    stop_game
done
for step in start move; do
    e2e_expect "1280x800, $step: pixels differing from --actual-size" \
        "$(compare -metric AE "$E2E_SHOTS/laptop-actual-$step.png" "$E2E_SHOTS/laptop-fitted-$step.png" null: 2>&1)" 0
done
e2e_stop_all

# --- A laptop and a projector -------------------------------------------------
e2e_start_display 1280 800 1920 1080
fit_to 1920 1080
start_game --screen 2
e2e_check "--screen 2: the window is on the second screen" \
    [ -n "$(xdotool search --screen 1 --onlyvisible --name "^Тримарка$" 2>/dev/null)" ]
e2e_check "--screen 2: no game window on the first screen" \
    [ -z "$(xdotool search --screen 0 --onlyvisible --name "^Тримарка$" 2>/dev/null)" ]
shot=$E2E_SHOTS/two-screens-second.png
import -display "$DISPLAY.1" -window root "$shot"
read -r x y < <(at 328 224)
e2e_expect "--screen 2: the panel's corner at the scaled 328,224 of the second screen" \
    "$(e2e_pixel "$shot" "$x" "$y")" FFFFFF
e2e_expect "--screen 2: title band across the second screen" "$(e2e_pixel "$shot" 1917 30)" 000000
stop_game
start_game
e2e_check "without --screen: the game is on the second screen" \
    [ -n "$(xdotool search --screen 1 --onlyvisible --name "^Тримарка$" 2>/dev/null)" ]
console_on_first() { e2e_find_window 10 --screen 0 --onlyvisible --name "пульт ведущего" >/dev/null; }
e2e_check "without --screen: the presenter's console is on the first screen" console_on_first
stop_game
(cd "$run" && exec "$qz" --screen 3) >"$E2E_WORK/screen3.log" 2>&1 </dev/null &
pid=$!
E2E_STARTED+=("$pid")
if e2e_wait 100 sh -c "! kill -0 $pid"; then
    wait "$pid"
    e2e_expect "--screen 3 of two: exit code" "$?" 2
    e2e_check "--screen 3 of two: a message" [ -s "$E2E_WORK/screen3.log" ]
else
    e2e_fail "--screen 3 of two: the game ended"
fi
e2e_forget "$pid"
e2e_stop_all

echo "screenshots in $E2E_SHOTS"
e2e_finish "game in a classroom"
