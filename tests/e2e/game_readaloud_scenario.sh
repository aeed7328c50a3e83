#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The question read aloud in the real game, on a 1920x1080 virtual screen with
# the presenter's console (--console) and a private sound server, whose output
# is recorded; the speech service (speech-dispatcher with espeak-ng) is
# started by the game as a desktop starts it. The quiz is made by
# `qztool import` from a CSV whose first question is longer than a record:
#   X reads the open question: the voice reaches the sound server (energy in
#   the voice band, 300-3400 Hz); C pressed while it speaks shows the score
#   over the board, and the voice goes on; the confirm puts the mark and cuts
#   the reading off (silence after the answer's cue);
#   with the sound server stopped, X gives one line, on standard error and in
#   red on the console, and the game plays on: the next answer's mark comes,
#   with no error box.
#
# Usage: game_readaloud_scenario.sh QZ_EXECUTABLE QZTOOL_EXECUTABLE SCREENSHOT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=e2e_env.sh
. "$here/e2e_env.sh"

qz=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
qztool=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
e2e_require Xvfb setxkbmap openbox xdotool xprop import convert compare identify pulseaudio pactl \
    parec sox speech-dispatcher
if [ ! -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
    echo "SKIP: not installed: speech-dispatcher-espeak-ng"
    exit 77
fi
if [ ! -f "$(dirname "$qz")/trimarka-speech.so" ]; then
    echo "FAIL: no speech module beside $qz"
    exit 1
fi
e2e_setup game-readaloud "$3"
# Under AddressSanitizer the speech service's client library, which searches
# its voice list once a line, takes minutes through the checked strstr.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0

run=$E2E_WORK/run
e2e_game_folder "$(dirname "$qz")" "$run"
mkdir -p "$run/source"
# Read aloud, the first question lasts about ten seconds.
question="Тяжёлая капля воды падает с крыши высокого дома, ветер несёт её в сторону, а солнце освещает её сбоку. Какой цвет радуги человек увидит в такой капле первым, если будет смотреть снизу и немного сбоку от неё?"
cat >"$run/source/quiz.csv" <<CSV
Гейм;Клетка;Вопрос;Вариант 1;Вариант 2;Вариант 3;Правильный
1;А;$question;Красный, самый длинноволновый;Зелёный, посередине спектра;Фиолетовый, самый коротковолновый;1
1;Д;Сколько будет дважды два?;Четыре;Пять;Три;1
CSV
e2e_import "$qztool" "$run/source/quiz.csv" "$run/read.qz" game_readaloud_scenario

e2e_start_display 1920 1080
screen=1920x1080+0+0
e2e_start_sound
server=${E2E_STARTED[-1]}
if ! e2e_start_program "$run" "^Тримарка$" "$qz" --new --console read.qz; then
    e2e_finish game_readaloud_scenario
fi
game=$E2E_WINDOW
pid=$E2E_PROGRAM
log=$E2E_WORK/qz.log
console=$(e2e_find_window 10 --onlyvisible --name "пульт ведущего")

pidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
e2e_check "the game started the speech service after its first paint" e2e_wait 600 test -s "$pidfile"
# finish: the speech service the game started, no child of ours, is stopped
# with the rest. (Its file names it once it has left its starter.)
finish() {
    [ -s "$pidfile" ] && E2E_STARTED=("$(cat "$pidfile")" "${E2E_STARTED[@]}")
    e2e_finish game_readaloud_scenario
}

key() {
    xdotool windowactivate --sync "$game" >/dev/null 2>&1
    xdotool key --window "$game" "$1"
    sleep 0.6
}
lines() { grep -c '^чтение вслух' "$log"; }
red_of() { e2e_count_colour "$1" "$(identify -format '%wx%h+0+0' "$1")" red; }

# The recording: 16 kHz mono, 32000 bytes a second.
voice=$E2E_WORK/voice.raw
parec -d e2e.monitor --format=s16le --rate=16000 --channels=1 --latency-msec=20 >"$voice" &
E2E_STARTED+=($!)
at_now() { stat -c %s "$voice"; }
# rms FROM TO: the RMS of the recording's voice band between two byte offsets,
# as a fraction of full scale.
rms() {
    local from=$(($1 / 2 * 2)) count=$((($2 - $1) / 2 * 2))
    [ "$count" -gt 0 ] || { echo 0; return; }
    tail -c +$((from + 1)) "$voice" | head -c "$count" |
        sox -t raw -r 16000 -e signed -b 16 -c 1 - -n sinc 300-3400 stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }'
}
loud() { awk -v rms="${1:-0}" -v at="$2" 'BEGIN { exit !(rms > at) }'; }

key ctrl+1
key Left
key f
before_x=$(e2e_shot question)

# X, once more whenever the first start of the speech service outlasts the
# answer limit (a busy machine): the next reading is served once it answers.
began=
told=$(lines)
key x
for _ in $(seq 160); do
    now=$(at_now)
    if loud "$(rms $((now - 8000)) "$now")" 0.01; then
        began=$now
        break
    fi
    if [ "$(lines)" -gt "$told" ]; then
        echo "the speech service did not answer in time: $(tail -n1 "$log"); X again"
        told=$(lines)
        key x
    fi
    sleep 0.25
done
e2e_check "X puts the voice on the sound server ($((${began:-0} / 32000)) s into the recording)" \
    [ -n "$began" ]
key c
pressed=$(at_now)
shot=$(e2e_shot score)
changed=$(e2e_differ "$before_x" "$shot" "$screen")
e2e_check "C pressed while it speaks shows the score over the board ($changed pixels changed)" \
    [ "${changed:-0}" -gt 20000 ]
sleep 1.5
after_c=$(rms $((pressed + 6400)) "$(at_now)")
e2e_check "the voice goes on after C (RMS $after_c in the voice band)" loud "$after_c" 0.01
key c

key 1
board=$(e2e_shot before-confirm)
key Return
confirmed=$(at_now)
sleep 2.5
shot=$(e2e_shot confirmed)
changed=$(e2e_differ "$board" "$shot" "$screen")
e2e_check "the confirm puts the mark in cell А ($changed pixels changed)" [ "${changed:-0}" -gt 1000 ]
# The answer's cue lasts under a second.
silence=$(rms $((confirmed + 32000)) $((confirmed + 72000)))
e2e_check "the confirm cuts the reading off (RMS ${silence:-?} after the answer's cue)" \
    sh -c "! awk -v rms='${silence:-1}' 'BEGIN { exit !(rms > 0.002) }'"
e2e_expect "lines told while the sound server ran" "$(lines)" "$told"

# --- The sound server stopped.
kill "$server"
e2e_wait 50 sh -c "! pactl info"
e2e_forget "$server"
key Right
key l
xdotool windowactivate --sync "$console" >/dev/null 2>&1
sleep 0.6
import -window "$console" "$E2E_SHOTS/console-before.png"
red_before=$(red_of "$E2E_SHOTS/console-before.png")
key x
e2e_wait 80 sh -c "[ \$(grep -c '^чтение вслух' '$log') -gt $told ]"
sleep 1
e2e_expect "the line on standard error" "$(tail -n1 "$log")" \
    "чтение вслух: звуковой сервер не отвечает"
e2e_expect "lines told with the sound server stopped" "$(($(lines) - told))" 1
xdotool windowactivate --sync "$console" >/dev/null 2>&1
sleep 0.6
import -window "$console" "$E2E_SHOTS/console-line.png"
red_after=$(red_of "$E2E_SHOTS/console-line.png")
e2e_check "the console shows the line in red ($red_before red pixels before, $red_after after)" \
    [ "$red_after" -gt $((red_before + 100)) ]

key 1
board=$(e2e_shot no-server-question)
key Return
sleep 1
shot=$(e2e_shot no-server-confirmed)
changed=$(e2e_differ "$board" "$shot" "$screen")
e2e_check "the game plays on: the confirm puts the mark in cell Д ($changed pixels changed)" \
    [ "${changed:-0}" -gt 1000 ]
e2e_expect "the game's windows, no error box among them" "$(e2e_windows_of "$pid")" 2
e2e_expect "lines told in all" "$(($(lines) - told))" 1
finish
