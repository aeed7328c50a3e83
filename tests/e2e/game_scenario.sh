#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the real game qz as a presenter would, on a 1280x800 virtual screen
# with a window manager and a private sound server with a null output:
#   game 1 on the shipped default.qz: the crosses answer cell А right and the
#   cell shows the cross; the noughts answer cell Б wrong, which gives it to the
#   crosses; the crosses answer cell В right, completing the top row, and the
#   recording of the null output holds the two-second fanfare, where the wrong
#   answer before it held only its short sound;
#   another question file is opened through the real file dialog; a name that
#   does not exist, typed into it without its extension, gives the game's own
#   error box "File not found." captioned "qz"; game 2 is played from the file
#   opened: its cell А shows the new file's question and is judged by the new
#   file's right variant;
#   the STOP button fades the game out and it ends with exit code 0.
#
# Usage: game_scenario.sh QZ_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$1
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert compare pulseaudio pactl parecord sox soxi \
    iconv timeout
e2e_setup game "$2"

bin=$(dirname "$qz")
run=$E2E_WORK/run
mkdir -p "$run"
# The game looks up default.qz, the cell pictures and the fanfare in its current
# folder: it runs in a folder of its own holding copies of the shipped files.
for file in default.qz empty.bmp cross.bmp zero.bmp tada.wav click.wav good.wav bad.wav; do
    if [ ! -f "$bin/$file" ]; then
        echo "FAIL: $file is not beside $qz"
        exit 1
    fi
    cp "$bin/$file" "$run/"
done

e2e_start_display 1280 800
e2e_start_sound

# Screen positions of the controls: the window fills the screen from 0,0 and
# every control keeps its design place. Clicks go to the middle of a control.
game_button_x=(0 45 189 349 509 661 813 973) # games 1..7, row at top 96, 75x73
game_button_y=132
crosses_team=(44 268)
noughts_team=(972 268)
cell_x=(0 392 512 632 392 512 632 392 512 632) # cells 1..9 (А..И) in Panel1 at 328,224
cell_y=(0 288 288 288 408 408 408 528 528 528)
cell_box=(0 113x113+336+232 113x113+456+232 113x113+576+232) # cells А, Б, В
crosses_variant_x=184 # labels 48,312 / 48,384 / 48,456, 273x36
noughts_variant_x=840 # labels 704,312 / 704,384 / 704,456
variant_y=(0 330 402 474)
confirm=(508 636)
open_file=(40 712)
stop=(980 708)
question_line=1017x37+0+176
status_line=1280x41+0+48
crosses_side=273x180+48+312
noughts_side=273x180+704+312

letters=(- А Б В)

click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.4
}

# record_confirm NAME: presses the confirm button while recording the null
# output for 3.6 s from just before the press; prints the recording's path.
record_confirm() {
    local file=$E2E_WORK/$1.wav recorder
    parecord --device=e2e.monitor --file-format=wav --channels=1 --rate=44100 --latency-msec=20 \
        "$file" 2>"$E2E_WORK/parecord.log" &
    recorder=$!
    E2E_STARTED+=("$recorder")
    sleep 0.4
    xdotool mousemove "${confirm[@]}" click 1
    sleep 3.6
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    e2e_forget "$recorder"
    cp "$file" "$E2E_SHOTS/$1.wav"
    echo "$file"
}
# sound_span WAV: seconds from the first to the last sound above 1% of full
# scale, with gaps inside kept.
sound_span() {
    sox "$1" "$E2E_WORK/span.wav" silence 1 0.005 1% reverse silence 1 0.005 1% reverse 2>/dev/null
    soxi -D "$E2E_WORK/span.wav" 2>/dev/null || echo 0
}
max_amplitude() {
    sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'
}

# open_cell TEAM CELL NAME: opens cell CELL (1..3) for TEAM (crosses or
# noughts), whose button was pressed last, and checks that the question's
# variants are on TEAM's side only; leaves the screenshot NAME in $shot.
open_cell() {
    local own=$crosses_side other=$noughts_side
    [ "$1" = noughts ] && own=$noughts_side other=$crosses_side
    click "${cell_x[$2]}" "${cell_y[$2]}"
    shot=$(e2e_shot_until "$3" "$own" navy -gt 100)
    n=$(e2e_count_colour "$shot" "$own" navy)
    m=$(e2e_count_colour "$shot" "$other" navy)
    e2e_check "cell ${letters[$2]}'s variants are on the $1' side only ($n navy pixels there, $m on the other side)" \
        [ "$n" -gt 100 -a "$m" -eq 0 ]
}

# confirm_cross TEAM VARIANT CELL NAME WHAT: chooses VARIANT on TEAM's side and
# presses the confirm button while recording the output (both kept as NAME);
# checks that cell CELL (1..3) then shows the cross and that WHAT, the answer,
# sounded. Leaves in $span how long the sound lasted.
confirm_cross() {
    local x=$crosses_variant_x recording peak
    [ "$1" = noughts ] && x=$noughts_variant_x
    click "$x" "${variant_y[$2]}"
    recording=$(record_confirm "$4")
    shot=$(e2e_shot_until "$4" "${cell_box[$3]}" blue -gt 1000)
    n=$(e2e_count_colour "$shot" "${cell_box[$3]}" blue)
    m=$(e2e_count_colour "$shot" "${cell_box[$3]}" red)
    e2e_check "$5 puts the cross in cell ${letters[$3]} ($n blue, $m red pixels)" \
        [ "$n" -gt 1000 -a "$m" -eq 0 ]
    span=$(sound_span "$recording")
    peak=$(max_amplitude "$recording")
    echo "after $5: sound for $span s, peak $peak"
    e2e_check "$5 sounded (peak amplitude $peak)" awk "BEGIN { exit !($peak > 0.05) }"
}

# A second question file: only game 2, cell А (record 10) holds a question,
# whose right variant differs from that of record 10 of default.qz.
default_right_10=$(e2e_right_variant "$run/default.qz" 10)
new_right_10=$((default_right_10 % 3 + 1))
mkdir -p "$E2E_WORK/files"
second=$E2E_WORK/files/second.qz
e2e_empty_question_file "$second"
e2e_put_record "$second" 10 "$new_right_10" "Какой это вопрос второго файла?" "Первый" "Второй" "Третий"

e2e_start_program "$run" '^Тримарка$' "$qz" || e2e_finish "game"
game=$E2E_PROGRAM
window=$E2E_WINDOW
sleep 1.5
e2e_pass "the game window appeared ($(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'))"
e2e_shot 01-start >/dev/null

# Only the game's main window is shown: an error box would be a second one.
qz_windows() { e2e_windows_of "$game"; }
e2e_check "no error box at start (visible windows of qz: $(qz_windows))" [ "$(qz_windows)" -eq 1 ]

# --- Game 1: the crosses answer cell А right.
click "${game_button_x[1]}" "$game_button_y"
click "${crosses_team[@]}"
shot=$(e2e_shot_until 02-game1-crosses "$status_line" lime -gt 200)
n=$(e2e_count_colour "$shot" "$status_line" lime)
e2e_check "the status line says whose move it is after the crosses' button ($n lime pixels)" [ "$n" -gt 200 ]
n=$(e2e_count_colour "$shot" "${cell_box[1]}" blue)
m=$(e2e_count_colour "$shot" "${cell_box[1]}" red)
e2e_check "cell А is free after game 1 starts ($n blue, $m red pixels)" [ "$n" -eq 0 -a "$m" -eq 0 ]

open_cell crosses 1 03-cell-A-open
n=$(e2e_count_colour "$shot" "$question_line" navy)
e2e_check "cell А's question is shown on the question line ($n navy pixels)" [ "$n" -gt 100 ]
cp "$shot" "$E2E_WORK/question-game1.png"
right=$(e2e_right_variant "$run/default.qz" 1)
echo "record 1 of default.qz: right variant $right"
confirm_cross crosses "$right" 1 04-cell-A-crosses "a right answer of the crosses"

# --- The noughts answer cell Б wrong: the crosses get it, and no line yet.
click "${noughts_team[@]}"
open_cell noughts 2 05-cell-B-open
right=$(e2e_right_variant "$run/default.qz" 2)
wrong=$((right % 3 + 1))
echo "record 2 of default.qz: right variant $right; the noughts choose $wrong"
confirm_cross noughts "$wrong" 2 06-cell-B-crosses "a wrong answer of the noughts"
e2e_check "the wrong answer's sound is short, no fanfare ($span s)" awk "BEGIN { exit !($span < 1.2) }"

# --- The crosses answer cell В right: the top row is theirs, the fanfare sounds.
click "${crosses_team[@]}"
open_cell crosses 3 07-cell-C-open
right=$(e2e_right_variant "$run/default.qz" 3)
echo "record 3 of default.qz: right variant $right"
confirm_cross crosses "$right" 3 07-top-row-crosses "the crosses' right answer completing the top row"
e2e_check "the sound after the line lasts as the fanfare does, 2.0 s ($span s)" \
    awk "BEGIN { exit !($span > 1.7 && $span < 3) }"
e2e_check "no error box during game 1 (visible windows of qz: $(qz_windows))" [ "$(qz_windows)" -eq 1 ]

# only_game_window WHAT: after a moment, no window of qz but the game's own.
only_game_window() {
    sleep 0.5
    e2e_check "$1 (visible windows of qz: $(qz_windows))" [ "$(qz_windows)" -eq 1 ]
}

# --- Another question file, through the real dialog.
click "${open_file[@]}"
e2e_dialog_path "$window" 08-open-dialog "$second" && e2e_dialog_closes "$window" 08-open-dialog
only_game_window "no error box after opening $second"

# --- A name that does not exist, typed without its extension: the dialog takes
# it, "qz" is added, and the game shows its own error box, captioned with the
# program's title. Its text is read from a picture of the box by OCR.
click "${open_file[@]}"
if e2e_dialog_path "$window" 08-open-dialog-missing "$E2E_WORK/files/missing"; then
    if box=$(e2e_find_window 5 --onlyvisible --name '^qz$'); then
        sleep 0.5
        e2e_shot 08-file-not-found >/dev/null
        e2e_pass "an error box captioned \"$(xdotool getwindowname "$box")\" appeared"
        if command -v tesseract >/dev/null 2>&1; then
            import -window "$box" "$E2E_SHOTS/08-file-not-found-box.png"
            convert "$E2E_SHOTS/08-file-not-found-box.png" -colorspace Gray -resize 300% \
                "$E2E_WORK/box-large.png"
            read_text=$(tesseract "$E2E_WORK/box-large.png" - 2>/dev/null | tr -s ' \n' ' ')
            e2e_check "the box reads \"File not found.\" (read: $read_text)" \
                grep -qF 'File not found.' <<<"$read_text"
        else
            echo "SKIP (this step only): tesseract (Debian package tesseract-ocr) is not" \
                "installed, so the box's text is not read"
        fi
        xdotool key Return
        e2e_check "OK closed the box and the game window is active again" e2e_active "$window"
    else
        e2e_stuck "an error box captioned \"qz\" appeared" 08-no-error-box
    fi
fi
only_game_window "only the game window is left"

# --- Game 2 comes from the new file.
click "${game_button_x[2]}" "$game_button_y"
click "${crosses_team[@]}"
shot=$(e2e_shot_until 09-game2-start "${cell_box[1]}" blue -eq 0)
n=$(e2e_count_colour "$shot" "${cell_box[1]}" blue)
e2e_check "game 2 clears the board: cell А has no cross ($n blue pixels)" [ "$n" -eq 0 ]
open_cell crosses 1 10-game2-cell-A-open
n=$(e2e_differ "$E2E_WORK/question-game1.png" "$shot" "$question_line")
m=$(e2e_count_colour "$shot" "$question_line" navy)
e2e_check "game 2's cell А shows another question ($m navy pixels, $n pixels differ from game 1's)" \
    [ "$m" -gt 100 -a "$n" -gt 200 ]
echo "record 10: right variant $new_right_10 in the new file, $default_right_10 in default.qz"
confirm_cross crosses "$new_right_10" 1 11-game2-cell-A-judged \
    "the crosses' variant $new_right_10 (right by the new file)"

# --- Exit through STOP: the fade takes about 2.6 s, then exit code 0.
pressed=$(date +%s%N)
click "${stop[@]}"
if e2e_program_ends 10 "STOP"; then
    took=$((($(date +%s%N) - pressed) / 1000000))
    e2e_check "it ended after the fade, not at once ($took ms after STOP)" [ "$took" -ge 2000 ]
else
    e2e_shot 12-not-ended >/dev/null
fi

if [ "$E2E_FAILURES" -gt 0 ]; then
    echo "--- qz output"
    cat "$E2E_WORK/$(basename "$qz").log"
fi
e2e_finish "game"
