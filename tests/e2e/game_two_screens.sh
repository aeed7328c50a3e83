#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real game qz on a laptop with a projector: an extended desktop of two
# outputs under Xorg's dummy driver (DUMMY0 1280x800, the primary; DUMMY1
# 1920x1080 at its right), openbox and a private PulseAudio server, checked
# from screenshots:
#   the audience window fills DUMMY1 and the console «Тримарка — пульт
#   ведущего» DUMMY0; a whole game is played from the console alone; the
#   console shows the right answer while the audience window shows the
#   question and its variants and no right answer;
#   F8 swaps the two windows' screens and again back, remembered in qz.conf;
#   DUMMY1 unplugged: the audience window fills DUMMY0, the console hides and
#   the game goes on; plugged back: the two windows as before;
#   «.» blanks the audience window to black and back;
#   N runs a 5 s timer to its cue, recorded at the null output;
#   on one screen there is one window, the game as ever.
#
# Usage: game_two_screens.sh QZ_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing or it cannot start Xorg (which needs root).
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$1
e2e_require Xorg xrandr Xvfb setxkbmap openbox xdotool xprop xwininfo import convert compare \
    pulseaudio pactl parecord sox soxi
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: Xorg with the dummy driver runs as root only"
    exit 77
fi
if [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
    echo "SKIP: not installed: the Xorg dummy driver (Debian package xserver-xorg-video-dummy)"
    exit 77
fi
e2e_setup game-two-screens "$2"

bin=$(dirname "$qz")
run=$E2E_WORK/run
e2e_game_folder "$bin" "$run" time.wav
quiz=$run/default.qz
right_of() { e2e_right_variant "$quiz" "$1"; }

# The fit of the layout (1010x740 design pixels) to a width x height screen
# whose left edge is at desktop x = origin.
fit_to() {
    read -r scale left top < <(awk -v w="$1" -v h="$2" -v o="$3" 'BEGIN {
        s = w / 1010; if (h / 740 < s) s = h / 740
        if (s >= 1 && s < 1.1) s = 1
        printf "%.6f %d %d\n", s, o + int((w - int(1010 * s + 0.5)) / 2), int((h - int(740 * s + 0.5)) / 2) }')
}
# box X Y W H: the desktop geometry WxH+X+Y of a design rectangle.
box() { awk -v s="$scale" -v l="$left" -v t="$top" -v x="$1" -v y="$2" -v w="$3" -v h="$4" \
    'BEGIN { x0 = int(x * s + 0.5); y0 = int(y * s + 0.5)
             printf "%dx%d+%d+%d\n", int((x + w) * s + 0.5) - x0, int((y + h) * s + 0.5) - y0, l + x0, t + y0 }'; }
cell_x=(0 392 512 632 392 512 632 392 512 632)
cell_y=(0 288 288 288 408 408 408 528 528 528)
cell_box() { box $((cell_x[$1] - 56)) $((cell_y[$1] - 56)) 113 113; }
question_box() { box 0 176 1010 37; }

laptop=1280x800+0+0
projector=1920x1080+1280+0
# dark_green SHOT GEOMETRY: pixels of the console's right-answer green.
dark_green() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk '
        NR > 1 { s = $0; sub(/^[^(]*\(/, "", s); sub(/\).*$/, "", s); split(s, c, ",")
                 if (c[2] + 0 > 80 && c[2] + 0 < 150 && c[1] + 0 < 70 && c[3] + 0 < 70) n++ }
        END { print n + 0 }'
}
# brightest SHOT GEOMETRY: the brightest channel value in the region, 0..255.
brightest() { convert "$1" -crop "$2" +repage -depth 8 -format '%[fx:int(255*maxima)]' info:; }

audience=
console=
# windows_placed AUDIENCE CONSOLE: the audience window fills AUDIENCE and the
# console is maximized on CONSOLE (below openbox's title bar), within 5 s.
windows_placed() {
    local tries=50 want_x=${2#*+}
    want_x=${want_x%+*}
    while [ "$tries" -gt 0 ]; do
        if [ "$(e2e_geometry "$audience")" = "$1" ] &&
            [ "$(e2e_geometry "$console" | sed 's/^[0-9]*x[0-9]*+//; s/+.*//')" = "$want_x" ]; then
            return 0
        fi
        tries=$((tries - 1))
        sleep 0.1
    done
    return 1
}
console_visible() { [ -n "$(xdotool search --onlyvisible --name "пульт ведущего" 2>/dev/null)" ]; }
console_hidden() { ! console_visible; }
to_console() { xdotool windowactivate --sync "$console" 2>/dev/null; }

# --- Two windows ---------------------------------------------------------------
e2e_start_two_monitors
e2e_start_sound
e2e_start_program "$run" "^Тримарка$" "$qz" || e2e_finish "game on two screens"
audience=$E2E_WINDOW
game=$E2E_PROGRAM
if ! console=$(e2e_find_window 20 --onlyvisible --name "пульт ведущего"); then
    e2e_fail "the console appeared"
    cat "$E2E_WORK/qz.log"
    e2e_finish "game on two screens"
fi
e2e_expect "console's title" "$(xdotool getwindowname "$console")" "Тримарка — пульт ведущего"
sleep 1
e2e_expect "the audience window fills DUMMY1" "$(e2e_geometry "$audience")" "$projector"
geometry=$(e2e_geometry "$console")
e2e_check "the console is maximized on DUMMY0 ($geometry)" \
    sh -c "echo '$geometry' | grep -Eq '^1280x[0-9]+\+0\+[0-9]+$'"
shot=$(e2e_shot two-screens-start)
convert "$shot" -crop "$laptop" +repage "$E2E_SHOTS/console-1280x800.png"
convert "$shot" -crop "$projector" +repage "$E2E_SHOTS/audience-1920x1080.png"
fit_to 1920 1080 1280
e2e_expect "the audience window's title band at its right end" "$(e2e_pixel "$shot" 3197 30)" 000000

# A whole game from the console alone: the crosses take А, Д and И.
to_console
xdotool key ctrl+1
sleep 0.3
for step in "f 1" "l 5" "b 9"; do
    read -r key cell <<<"$step"
    xdotool key Left "$key"
    sleep 0.5
    if [ "$cell" = 5 ]; then
        shot=$(e2e_shot_until question-open "$(question_box)" navy -gt 300)
        e2e_check "the audience window shows the question" \
            [ "$(e2e_count_colour "$shot" "$(question_box)" navy)" -gt 300 ]
        e2e_expect "the audience window shows no right answer" \
            "$(dark_green "$shot" "$(box 0 100 1010 640)")" 0
        e2e_check "the console shows «Верный ответ» in its green" \
            [ "$(dark_green "$shot" "$laptop")" -gt 100 ]
        convert "$shot" -crop "$laptop" +repage "$E2E_SHOTS/console-question.png"
        convert "$shot" -crop "$projector" +repage "$E2E_SHOTS/audience-question.png"
    fi
    xdotool key "$(right_of "$cell")" Return
    sleep 0.5
done
shot=$(e2e_shot_until console-game "$(cell_box 9)" blue -gt 3000)
for cell in 1 5 9; do
    e2e_check "from the console: cell $cell holds a cross on the audience window" \
        [ "$(e2e_count_colour "$shot" "$(cell_box "$cell")" blue)" -gt 3000 ]
done
e2e_check "the console's board shows the crosses" [ "$(e2e_count_colour "$shot" "$laptop" blue)" -gt 100 ]

# F8 swaps, and swaps back.
xdotool key F8
e2e_check "F8: the audience window fills DUMMY0, the console is on DUMMY1" \
    windows_placed "$laptop" "1920x1061+1280+19"
e2e_shot swapped >/dev/null
e2e_check "the swap is remembered in qz.conf" grep -q "swappedScreens" "$HOME/.config/trimarka/qz.conf"
to_console
xdotool key F8
e2e_check "F8 again: the windows back" windows_placed "$projector" "1280x781+0+19"
e2e_check "the swap back is remembered" sh -c "! grep -q '=true' '$HOME/.config/trimarka/qz.conf'"

# The projector unplugged in the middle of game 2, and plugged back.
to_console
xdotool key ctrl+2 Left f
sleep 0.3
e2e_unplug
tries=50
until [ "$(e2e_geometry "$audience")" = "$laptop" ] || [ "$tries" -le 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
e2e_expect "unplugged: the audience window fills DUMMY0" "$(e2e_geometry "$audience")" "$laptop"
sleep 0.5
e2e_check "unplugged: the console is hidden" console_hidden
e2e_check "unplugged: the game runs on" kill -0 "$game"
e2e_expect "unplugged: no box" "$(e2e_windows_of "$game")" 1
# The board at 1280x800, at its design place or centred.
board=495x360+328+224
xdotool windowactivate --sync "$audience" 2>/dev/null
xdotool key "$(right_of 10)" Return
shot=$(e2e_shot_until unplugged-move "$board" blue -gt 3000)
e2e_check "unplugged: the answer gave a cross" [ "$(e2e_count_colour "$shot" "$board" blue)" -gt 3000 ]
e2e_plug
e2e_check "plugged: the two windows as before" windows_placed "$projector" "1280x781+0+19"
e2e_check "plugged: the console is shown" console_visible
fit_to 1920 1080 1280
shot=$(e2e_shot_until plugged "$(cell_box 1)" blue -gt 3000)
e2e_check "plugged: game 2's cross is still there" \
    [ "$(e2e_count_colour "$shot" "$(cell_box 1)" blue)" -gt 3000 ]

# Blank and back.
before=$(e2e_shot before-blank)
to_console
xdotool key period
sleep 0.5
shot=$(e2e_shot blank)
e2e_expect "«.»: the audience window is black" "$(brightest "$shot" "$projector")" 0
xdotool key period
sleep 0.5
shot=$(e2e_shot unblank)
e2e_expect "«.» again: the audience window as before" "$(e2e_differ "$before" "$shot" "$projector")" 0

# A 5 s timer: its length typed in the console, N, the cue at the null output.
# The digits' place: the title band's right part, left of the sound-off mark.
digits=245x60+2880+5
to_console
xdotool key Tab ctrl+a 5 Return
sleep 0.3
recording=$E2E_WORK/timer.wav
parecord --device=e2e.monitor --file-format=wav --channels=1 --rate=44100 --latency-msec=20 \
    "$recording" 2>"$E2E_WORK/parecord.log" &
recorder=$!
E2E_STARTED+=("$recorder")
sleep 0.4
xdotool key n
sleep 1.5
shot=$(e2e_shot timer-running)
e2e_check "the timer's digits in the title band's right part" \
    [ "$(brightest "$shot" "$digits")" -gt 150 ]
sleep 5
kill -INT "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
e2e_forget "$recorder"
cp "$recording" "$E2E_SHOTS/timer.wav"
shot=$(e2e_shot timer-expired)
e2e_check "at zero the digits are red" [ "$(e2e_count_colour "$shot" "$digits" red)" -gt 50 ]
total=$(soxi -D "$recording" 2>/dev/null || echo 0)
sox "$recording" "$E2E_WORK/after-start.wav" silence 1 0.005 1% 2>/dev/null
rest=$(soxi -D "$E2E_WORK/after-start.wav" 2>/dev/null || echo 0)
start=$(awk -v t="$total" -v r="$rest" 'BEGIN { printf "%.2f\n", t - r - 0.4 }')
e2e_check "the cue sounded about 5 s after N (at ${start} s)" \
    awk -v s="$start" 'BEGIN { exit !(s >= 4.6 && s <= 5.8) }'
e2e_check "the cue is short (${rest} s of ${total} s recorded after it began)" \
    awk -v r="$rest" 'BEGIN { exit !(r > 0.3) }'
e2e_stop_all

# --- One screen: one window, as ever ---------------------------------------------
e2e_start_display 1280 800
e2e_start_program "$run" "^Тримарка$" "$qz" --new || e2e_finish "game on two screens"
sleep 2
e2e_expect "one screen: one window" "$(e2e_windows_of "$E2E_PROGRAM")" 1
e2e_expect "one screen: the game fills it" \
    "$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')" 1280x800
e2e_shot one-screen >/dev/null
e2e_stop_all

echo "screenshots in $E2E_SHOTS"
e2e_finish "game on two screens"
