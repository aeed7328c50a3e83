#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the real editor in a virtual X server with a window manager: checks its
# window from a screenshot, types a question with its variants, checks the
# second variant, steps to the next slot, types there too and saves through the
# real save dialog; then checks the file byte for byte where it matters, the
# caption, and that Ctrl+Alt+X ends the editor with exit code 0.
#
# Usage: editor_window_check.sh <folder of KvizorEditor> <folder for screenshots>
# Exits 77 (skipped) when Xvfb, openbox, ImageMagick, xdotool or iconv is missing.
set -u

bin=$1
shots=$2

. "$(dirname "$0")/e2e_env.sh"
e2e_require Xvfb openbox setxkbmap import convert xdotool xprop xwininfo iconv od
if [ ! -x "$bin/KvizorEditor" ]; then
    echo "FAIL: no KvizorEditor in $bin"
    exit 1
fi
e2e_setup editor-window "$shots"
work=$E2E_WORK

# Positions below are those of the window's design, from its client area's
# top-left corner; the menu bar's height is added to those under it.
click() { # click <x> <y>
    xdotool mousemove $((left + $1)) $((top + $2)) click 1
    sleep 0.4
}
# Characters outside the keyboard map are typed slowly: xdotool maps each to a
# spare key and the X server must catch up.
type_into() { # type_into <x> <y> <text>
    click "$1" "$2"
    xdotool type --delay 120 "$3"
    sleep 1.2
}

e2e_start_display 1280 800

mkdir -p "$work/files"
e2e_start_program "$work/files" "Тримарка" "$bin/KvizorEditor" || e2e_finish "editor window"
window=$E2E_WINDOW
sleep 1
left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
width=$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')
height=$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')
menu=$((height - 230))
e2e_expect "client width" "$width" 604
# The window manager's frame may shift the client area by its border.
centre=$((left + width / 2 - 640))
e2e_expect "window centred across the screen (within 4 pixels)" "$((centre * centre <= 16))" 1
e2e_expect "caption" "$(xdotool getwindowname "$window")" 'Редактор вопросов для игры "Тримарка"'
xdotool windowactivate --sync "$window"
shot="$shots/editor.png"
import -window root "$shot"
# Within "Вопрос номер" (8,8 141x24) some pixels are navy, the rest the face.
navy=$(convert "$shot" -crop "141x24+$((left + 8))+$((top + menu + 8))" -fill white +opaque '#000080' \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
if [ "$navy" -gt 100 ]; then
    e2e_pass "\"Вопрос номер\" drawn in navy ($navy pixels)"
else
    e2e_fail "\"Вопрос номер\" has $navy navy pixels"
fi

gb=$((menu + 40)) # the group box's top, its children lie relative to it at x + 8
type_into $((8 + 288)) $((gb + 40)) "Столица Франции?"
type_into $((8 + 192)) $((gb + 80)) "Лион"
type_into $((8 + 192)) $((gb + 120)) "Париж"
type_into $((8 + 192)) $((gb + 160)) "Марсель"
click $((8 + 36)) $((gb + 120)) # rb2
click 248 $((menu + 20))         # sbtnRight
type_into $((8 + 288)) $((gb + 40)) "Второй вопрос, не перенесённый кнопкой"
import -window root "$shots/editor-typed.png"

xdotool key ctrl+s
if ! e2e_wait 100 xdotool search --onlyvisible --name "Сохранение файла вопросов"; then
    e2e_fail "no save dialog appeared"
else
    sleep 0.8
    import -window root "$shots/editor-save-dialog.png"
    xdotool type --delay 40 "$work/files/quiz"
    sleep 0.3
    xdotool key Return
fi
file="$work/files/quiz.qz"
e2e_wait 50 test -s "$file"
sleep 0.5
e2e_expect "file size" "$(stat -c %s "$file" 2>/dev/null)" 18144
e2e_expect "slot 1 question" "$(e2e_field "$file" 1 0)" "Столица Франции?"
e2e_expect "slot 1 variant 1" "$(e2e_field "$file" 1 71)" "Лион"
e2e_expect "slot 1 variant 2" "$(e2e_field "$file" 1 142)" "Париж"
e2e_expect "slot 1 variant 3" "$(e2e_field "$file" 1 213)" "Марсель"
e2e_expect "slot 1 right variant" "$(e2e_right_variant "$file" 1)" 2
e2e_expect "slot 2, saved from the boxes" "$(e2e_field "$file" 2 0)" "Второй вопрос, не перенесённый кнопкой"
e2e_expect "slot 2 right variant" "$(e2e_right_variant "$file" 2)" 0
e2e_expect "slots 3 to 63 empty" "$(tail -c $((18144 - 576)) "$file" | tr -d '\0' | wc -c)" 0
e2e_expect "caption after the save" "$(xdotool getwindowname "$window")" \
    'quiz.qz - Редактор вопросов для игры "Тримарка"'
import -window root "$shots/editor-saved.png"

xdotool key ctrl+alt+x
e2e_program_ends 5 "Ctrl+Alt+X"
e2e_stop_all

echo "screenshots in $shots"
e2e_finish "editor window"
