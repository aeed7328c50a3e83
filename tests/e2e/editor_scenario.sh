#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real question editor KvizorEditor as a teacher would, on a virtual
# screen with a window manager: types a question and three variants into slot 1,
# marks variant 2 right, moves to slot 2, saves through the real save dialog
# and compares the file byte for byte with the 63 records it must hold; opens a
# copy of it through the real open dialog and checks that the window shows
# slot 1 again and names the file; presses F1 (help viewer) and Ctrl+F1 (the
# About box, which stays on top while the main window is used, and from which
# Ctrl+O still opens the open dialog; an error box raised while it is open
# comes above it and closes on a click on its OK); leaves with Ctrl+Alt+X and
# checks exit code 0.
#
# Usage: editor_scenario.sh KVIZOREDITOR_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

editor=$1
e2e_require Xvfb setxkbmap openbox xdotool xprop xwininfo import convert compare iconv timeout cmp
e2e_setup editor "$2"

title='Редактор вопросов для игры "Тримарка"'
question='Столица Франции?'
variants=('Берлин' 'Париж' 'Рим')
files=$E2E_WORK/files
mkdir -p "$files" "$E2E_WORK/run"

e2e_start_display 1280 800

e2e_start_program "$E2E_WORK/run" '^Редактор вопросов для игры' "$editor" || e2e_finish "editor"
program=$E2E_PROGRAM
window=$E2E_WINDOW
sleep 1
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
height=${geometry#*x}
# The window's client area is the menu bar over the 604x230 form; the form's
# controls are placed from the form's top-left corner.
menu=$((height - 230))
e2e_pass "the editor window appeared: \"$(xdotool getwindowname "$window")\", $geometry, menu bar $menu px"
e2e_check "its client area is 604 pixels wide" [ "${geometry%x*}" -eq 604 ]

# click X Y: a click at X,Y of the form.
click() {
    xdotool mousemove --window "$window" "$1" $((menu + $2)) click 1
    sleep 0.3
}
# shot NAME: a screenshot with the pointer out of the way; prints its path.
shot() {
    xdotool mousemove 1279 799
    sleep 0.3
    e2e_shot "$1"
}
# form_region W H X Y: a region of the form as a geometry on the screen.
form_region() { e2e_region "$window" "$menu" "$@"; }
editor_windows() { e2e_windows_of "$program"; }
# dialog_path NAME PATH: PATH typed into the NAME dialog, which then closes.
dialog_path() { e2e_dialog_path "$window" "$1-dialog" "$2" && e2e_dialog_closes "$window" "$1-dialog"; }

# Controls, as X Y of their middle in the form (those in the group box Gb at
# 8,40 are given relative to the form here).
edit_question=(304 80)
edit_variant_x=200
edit_variant_y=(0 120 160 200) # Editv1..3 at 88,64/104/144 in Gb, 209x33
rb2=(30 160)                   # rb2 at 8,112 in Gb, 73x17
rb3=(30 200)                   # rb3 at 8,152 in Gb, 73x17
rb3_region=(73 17 16 192)
question_text=(569 25 20 68)   # inside the frame of EditQuestion at 8,24 in Gb, 577x33
next=(248 20)                  # sbtnRight at 232,8, 33x25
number_region=(40 24 150 8)    # lblNumber at 152,8 and what follows it
boxes_region=(593 150 8 60)    # the group box below its caption: boxes, buttons, counters
slot_region=(297 150 8 60)     # the radio buttons and the boxes, left of the counters
counter2_region=(20 24 312 144) # lblS2 at 304,104 in Gb

start=$(shot 01-start)

# --- Slot 1: question, three variants, variant 2 right.
click "${edit_question[@]}"
xdotool type --delay 40 "$question"
for i in 1 2 3; do
    click "$edit_variant_x" "${edit_variant_y[$i]}"
    xdotool type --delay 40 "${variants[$((i - 1))]}"
done
click "${rb2[@]}"
typed=$(shot 02-slot1-typed)
n=$(e2e_differ "$start" "$typed" "$(form_region "${boxes_region[@]}")")
e2e_check "typing changed the boxes of the window ($n pixels differ from the start)" [ "$n" -gt 500 ]

click "${next[@]}"
slot2=$(shot 03-slot2)
n=$(e2e_differ "$start" "$slot2" "$(form_region "${number_region[@]}")")
e2e_check "the next arrow shows another slot number ($n pixels of the number differ from \"1\")" [ "$n" -gt 10 ]
n=$(e2e_count_colour "$typed" "$(form_region "${question_text[@]}")" navy)
m=$(e2e_count_colour "$slot2" "$(form_region "${question_text[@]}")" navy)
e2e_check "slot 2's question box is empty (navy text pixels: $n in slot 1, $m in slot 2)" \
    [ "$n" -gt 200 -a "$m" -lt 5 ]

# --- Save through the real dialog; the file is compared byte for byte.
saved=$files/quiz.qz
xdotool key ctrl+s
if dialog_path save "$saved"; then
    if e2e_caption_is "$window" "quiz.qz - $title"; then
        e2e_pass "the caption names the saved file: \"$(xdotool getwindowname "$window")\""
    else
        e2e_fail "the caption names the saved file: \"$(xdotool getwindowname "$window")\""
    fi
fi
expected=$E2E_WORK/expected.qz
e2e_empty_question_file "$expected"
e2e_put_record "$expected" 1 2 "$question" "${variants[@]}"
if [ ! -f "$saved" ]; then
    e2e_fail "the save wrote $saved"
elif cmp -s "$expected" "$saved"; then
    e2e_pass "the saved file is the 63 records byte for byte: record 1 with the texts in windows-1251 and right variant 2, records 2..63 zero ($(stat -c %s "$saved") bytes)"
else
    e2e_fail "the saved file is the 63 records byte for byte; differing bytes (position, expected, saved, octal):"
    cmp -l "$expected" "$saved" | head -n 20
    cp "$saved" "$E2E_SHOTS/saved.qz"
fi

# --- Open a copy through the real dialog: slot 1 is shown again.
reopened=$files/reopened.qz
cp "$saved" "$reopened" 2>/dev/null
xdotool key ctrl+o
if dialog_path open "$reopened"; then
    if e2e_caption_is "$window" "reopened.qz - $title"; then
        e2e_pass "the caption names the opened file: \"$(xdotool getwindowname "$window")\""
    else
        e2e_fail "the caption names the opened file: \"$(xdotool getwindowname "$window")\""
    fi
fi
opened=$(shot 04-reopened)
n=$(e2e_differ "$start" "$opened" "$(form_region "${number_region[@]}")")
e2e_check "the slot number is \"1\" again ($n pixels differ from the start)" [ "$n" -lt 10 ]
# The radio buttons and the boxes read as they did before the move to slot 2.
n=$(e2e_differ "$typed" "$opened" "$(form_region "${slot_region[@]}")")
e2e_check "slot 1's question, variants and checked variant 2 are back in the window ($n pixels differ from what was typed)" \
    [ "$n" -lt 60 ]
n=$(e2e_differ "$slot2" "$opened" "$(form_region "${counter2_region[@]}")")
m=$(e2e_differ "$start" "$opened" "$(form_region "${counter2_region[@]}")")
e2e_check "the second counter counts slot 1's variant 2 after the open, as after the move ($n pixels differ from then, $m from the \"0\" at start)" \
    [ "$n" -lt 5 -a "$m" -gt 10 ]
e2e_check "no error box after saving and opening (visible windows of the editor: $(editor_windows))" \
    [ "$(editor_windows)" -eq 1 ]

# --- F1: the help file is handed to the desktop, which opens a viewer.
# stop_viewers: the viewers on this display were started by F1; they end by
# their process ids.
stop_viewers() {
    local w pid
    for w in $(xdotool search --class xchm 2>/dev/null); do
        pid=$(xdotool getwindowpid "$w" 2>/dev/null) && kill "$pid" 2>/dev/null
    done
}
xdotool key F1
pressed=$(date +%s%N)
if command -v xdg-open >/dev/null 2>&1 && command -v xchm >/dev/null 2>&1; then
    if viewer=$(e2e_find_window 40 --onlyvisible --class xchm); then
        took=$((($(date +%s%N) - pressed) / 1000000))
        sleep 1.5
        e2e_pass "F1 opened the help viewer in $took ms: \"$(xdotool getwindowname "$viewer")\""
        shot 05-help >/dev/null
    else
        e2e_fail "F1 opened a help viewer window within 40 s"
        shot 05-no-help >/dev/null
    fi
    stop_viewers
    xdotool windowactivate --sync "$window" 2>/dev/null
    sleep 0.3
else
    echo "SKIP (this step only): xdg-open (Debian package xdg-utils) or xchm is not installed, so" \
        "the desktop cannot show Help.chm; F1 is only checked for showing no error"
    sleep 1
fi
e2e_check "F1 showed no error box (visible windows of the editor: $(editor_windows))" \
    [ "$(editor_windows)" -eq 1 ]

# geometry WINDOW: its X Y WIDTH HEIGHT on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}

# With the About box open and the main window active, Ctrl+O of a file that is
# not there: the error box comes above the About box (the stacking list and the
# screenshot), and a click on its OK, where the About box lies below, closes
# it; the About box stays.
about_box_and_error_box() {
    local dialog box about_geometry box_geometry ok_x ok_y
    xdotool key ctrl+o
    if ! dialog=$(e2e_other_active "$window"); then
        e2e_fail "Ctrl+O with the About box open showed the open dialog"
        return
    fi
    sleep 0.8
    xdotool type --delay 30 "$files/нет такого.qz"
    sleep 0.3
    xdotool key Return
    if ! box=$(timeout 10 bash -c "until w=\$(xdotool getactivewindow 2>/dev/null) && [ \$w != $window ] && [ \$w != $about ] && [ \$w != $dialog ]; do sleep 0.1; done; echo \$w"); then
        e2e_fail "a missing file named in the open dialog gave an error box"
        shot 10-about-no-error-box >/dev/null
        return
    fi
    sleep 0.8
    e2e_pass "a missing file named in the open dialog gave an error box (\"$(xdotool getwindowname "$box")\")"
    shot 10-about-error-box >/dev/null
    stacking=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    about_at=$(position "$about")
    box_at=$(position "$box")
    e2e_check "the error box is above the About box (stacking positions: About $about_at, error box $box_at)" \
        [ "$about_at" -ge 0 -a "$box_at" -gt "$about_at" ]
    read -r ax ay aw ah <<<"$(geometry "$about")"
    read -r bx by bw bh <<<"$(geometry "$box")"
    # OK is the box's only button, at its bottom right.
    ok_x=$((bx + bw - 50))
    ok_y=$((by + bh - 25))
    e2e_check "OK of the error box ($ok_x,$ok_y) lies over the About box ($aw x $ah at $ax,$ay)" \
        [ "$ok_x" -gt "$ax" -a "$ok_x" -lt $((ax + aw)) -a "$ok_y" -gt "$ay" -a "$ok_y" -lt $((ay + ah)) ]
    xdotool mousemove "$ok_x" "$ok_y" click 1
    e2e_check "a click on OK closed the error box" \
        e2e_wait 30 sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable"
    shot 11-about-error-box-closed >/dev/null
    e2e_check "the About box is still shown" e2e_wait 1 xdotool search --onlyvisible --name '^О программе$'
}

# --- Ctrl+F1: the About box, on top, and the main window still usable.
xdotool key ctrl+F1
if about=$(e2e_find_window 10 --onlyvisible --name '^О программе$'); then
    sleep 0.5
    e2e_pass "Ctrl+F1 showed the About box \"О программе\""
    shot 06-about >/dev/null
    state=$(xprop -id "$about" _NET_WM_STATE)
    e2e_check "the About box asks to stay above other windows ($state)" \
        grep -q _NET_WM_STATE_ABOVE <<<"$state"
    # The menu's shortcuts work while the About box is the active window.
    e2e_check "the About box is the active window" e2e_active "$about"
    xdotool key ctrl+o
    if dialog=$(timeout 10 bash -c "until w=\$(xdotool getactivewindow 2>/dev/null) && [ \"\$w\" != $window ] && [ \"\$w\" != $about ]; do sleep 0.1; done; echo \$w"); then
        sleep 0.8
        e2e_pass "Ctrl+O in the About box showed the open dialog (\"$(xdotool getwindowname "$dialog")\")"
        shot 06-about-open-dialog >/dev/null
        xdotool key Escape
        e2e_check "Escape closed the open dialog and the About box is active again" \
            e2e_active "$about"
    else
        e2e_fail "Ctrl+O in the About box showed the open dialog"
        shot 06-about-no-open-dialog >/dev/null
    fi
    # The About box covers the middle of the form; rb3 stays in sight.
    before=$(shot 07-about-before-click)
    click "${rb3[@]}"
    after=$(shot 08-about-main-used)
    n=$(e2e_differ "$before" "$after" "$(form_region "${rb3_region[@]}")")
    e2e_check "the main window takes a click while the About box is shown: rb3 turned checked ($n pixels changed)" \
        [ "$n" -gt 10 ]
    # The stacking list names the client windows from the bottom to the top.
    stacking=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    position() {
        local i=0 w
        for w in $stacking; do
            [ $((w)) -eq "$1" ] && echo "$i" && return
            i=$((i + 1))
        done
        echo -1
    }
    main_at=$(position "$window")
    about_at=$(position "$about")
    e2e_check "after the click on the main window the About box is still above it (stacking positions: main $main_at, About $about_at)" \
        [ "$main_at" -ge 0 -a "$about_at" -gt "$main_at" ]
    e2e_check "the About box is still shown" e2e_wait 1 xdotool search --onlyvisible --name '^О программе$'
    about_box_and_error_box
else
    e2e_fail "Ctrl+F1 showed the About box \"О программе\""
    shot 06-no-about >/dev/null
fi

# --- Ctrl+Alt+X ends the editor with exit code 0.
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.3
xdotool key ctrl+alt+x
e2e_program_ends 5 "Ctrl+Alt+X" || shot 09-not-ended >/dev/null

stop_viewers
if [ "$E2E_FAILURES" -gt 0 ]; then
    echo "--- KvizorEditor output"
    cat "$E2E_WORK/$(basename "$editor").log"
fi
e2e_finish "editor"
