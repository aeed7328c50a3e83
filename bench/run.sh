#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark of the game and the editor against bare Qt windows, the
# delay of a cue after a click and of a question's sound after its key, the
# time to read and write a question file and to autosave a match.
#
#   run.sh [--runs N] [--short] [--screen WxH] [--before DIR] --programs DIR --tools DIR
#
# DIR of --programs holds qz, KvizorEditor and the files the game ships with;
# DIR of --tools holds bare_window, first_paint, cue_latency, questionfile_bench,
# matchsave_bench, picture_quiz, picture_latency, sound_quiz and sound_latency.
# Everything runs on a private X display (WIDTHxHEIGHT, 1280x800 unless given)
# with openbox, a private PulseAudio server with a null output and a session
# bus. N rounds (15 unless given) each start, in turn, the bare game-like
# window, the same with one line of text, the game, the game with a quiz of 63
# photographs, the game with a quiz of 63 sounds, the bare editor-like window,
# the same with one line of text and the editor; one round before them warms
# the caches and is not counted. --short also cuts the cue, sound and file
# measurements down (and the sounds to 3 s each): it only shows that
# everything still runs.
# BENCH_COLOUR (RRGGBB, efefef unless set) is the windows' background colour.
# --before DIR also starts DIR's game and editor in every round (an earlier
# build, say), so that both are measured under the same conditions.
# Then the cue of a cell, the time from the key that opens a question with a
# picture to the picture on the screen, and with a sound to its first sample
# at the sound server, and the file figures.
# Prints the figures; fails only when something could not be measured.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/e2e/e2e_env.sh
source "$here/../tests/e2e/e2e_env.sh"

runs=15
short=0
screen=1280x800
programs=
tools=
before=
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --short) short=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    --programs) programs=$(cd "$2" && pwd); shift 2 ;;
    --tools) tools=$(cd "$2" && pwd); shift 2 ;;
    --before) before=$(cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--runs N] [--short] [--screen WxH] [--before DIR] --programs DIR --tools DIR" >&2; exit 2 ;;
    esac
done
if [ -z "$programs" ] || [ -z "$tools" ]; then
    echo "usage: $0 [--runs N] [--short] [--screen WxH] [--before DIR] --programs DIR --tools DIR" >&2
    exit 2
fi

e2e_require Xvfb openbox xprop setxkbmap xdotool import convert pulseaudio pactl
e2e_setup bench "$tools/screens"
width=${screen%x*}
height=${screen#*x}
e2e_start_display "$width" "$height"
e2e_start_sound
# A session bus, as on a desktop: without one Qt tries to start one on every
# start.
if command -v dbus-daemon >/dev/null; then
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_WORK/bus" >/dev/null 2>&1 &
    E2E_STARTED+=($!)
    e2e_wait 50 test -s "$E2E_WORK/bus" && DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
fi

# Where each window is looked at, and the colour it paints there: a spot of
# plain window background. The game and its bare window fill the screen (its
# bottom right corner is free of controls); the editor and its bare window are
# centred on it.
game_spot="$((width - 3)) $((height - 3))"
editor_spot="$((width / 2 + 200)) $((height / 2 - 65))"
colour=${BENCH_COLOUR:-efefef}
# How long each program runs on after its first paint, so that what it does
# then counts in its peak memory too.
settle=1000
[ "$short" -eq 1 ] && settle=300

failed=0
# A quiz whose 63 questions each have a photograph: the game's start with it
# is measured beside its start with the classic default.qz.
mkdir -p "$tools/files"
pictures=$tools/files/pictures.qz
if ! "$tools/picture_quiz" "$programs/default.qz" "$pictures"; then
    echo "FAIL: the quiz of pictures could not be made"
    exit 1
fi
# A quiz whose 63 questions each have a sound, 20 s of Ogg Vorbis each.
sounds=$tools/files/sounds.qz
if ! "$tools/sound_quiz" --seconds "$([ "$short" -eq 1 ] && echo 3 || echo 20)" \
    "$programs/default.qz" "$sounds"; then
    echo "FAIL: the quiz of sounds could not be made"
    exit 1
fi
# measure KIND SPOT FOLDER PROGRAM...: one start in FOLDER; appends
# "KIND ms kb cpu-ms" to the results.
measure() {
    local kind=$1 spot=$2 folder=$3 line
    shift 3
    # shellcheck disable=SC2086 # the spot is two numbers
    if line=$(cd "$folder" && "$tools/first_paint" --settle "$settle" $spot "$colour" "$@"); then
        echo "$kind $(echo "$line" | sed 's/first_paint_ms=//; s/peak_rss_kb=//; s/cpu_ms=//')" >>"$E2E_WORK/results"
    else
        echo "FAIL: no first paint of $kind"
        failed=1
    fi
}

round() {
    measure bare_game "$game_spot" "$programs" "$tools/bare_window" game
    measure bare_game_text "$game_spot" "$programs" "$tools/bare_window" game --text
    measure game "$game_spot" "$programs" "$programs/qz"
    [ -n "$before" ] && measure game_before "$game_spot" "$before" "$before/qz"
    measure game_pictures "$game_spot" "$programs" "$programs/qz" "$pictures"
    [ -n "$before" ] && measure game_pictures_before "$game_spot" "$before" "$before/qz" "$pictures"
    measure game_sounds "$game_spot" "$programs" "$programs/qz" "$sounds"
    [ -n "$before" ] && measure game_sounds_before "$game_spot" "$before" "$before/qz" "$sounds"
    measure bare_editor "$editor_spot" "$programs" "$tools/bare_window" editor
    measure bare_editor_text "$editor_spot" "$programs" "$tools/bare_window" editor --text
    measure editor "$editor_spot" "$programs" "$programs/KvizorEditor"
    [ -n "$before" ] && measure editor_before "$editor_spot" "$before" "$before/KvizorEditor"
    return 0
}

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
round
: >"$E2E_WORK/results"
for _ in $(seq "$runs"); do
    round
    printf '.'
done
echo
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"

# stats KIND COLUMN: median min max of one column (2: ms, 3: kB, 4: processor
# ms) of one kind.
stats() {
    awk -v kind="$1" -v col="$2" '$1 == kind { print $col }' "$E2E_WORK/results" | sort -g |
        awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "- - -"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            print m, v[1], v[NR] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo
echo "first paint, ms, and peak RSS, MiB, over $runs alternated runs on ${screen}; processor"
echo "time, ms, of the whole run (until ${settle} ms after the first paint), all threads:"
printf '%-16s %7s %7s %7s   %7s %7s %7s   %7s %7s %7s\n' "" "median" "min" "max" \
    "RSS med" "min" "max" "CPU med" "min" "max"
kinds=(bare_game bare_game_text game game_pictures game_sounds bare_editor bare_editor_text editor)
[ -n "$before" ] && kinds=(bare_game bare_game_text game game_before game_pictures
    game_pictures_before game_sounds game_sounds_before bare_editor bare_editor_text editor
    editor_before)
for kind in "${kinds[@]}"; do
    read -r tm tn tx < <(stats "$kind" 2)
    read -r rm rn rx < <(stats "$kind" 3)
    read -r cm cn cx < <(stats "$kind" 4)
    printf '%-16s %7s %7s %7s   %7.1f %7.1f %7.1f   %7s %7s %7s\n' "$kind" "$tm" "$tn" "$tx" \
        "$(awk -v k="$rm" 'BEGIN { print k / 1024 }')" "$(awk -v k="$rn" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$rx" 'BEGIN { print k / 1024 }')" "$cm" "$cn" "$cx"
done
read -r bg _ < <(stats bare_game 2)
read -r gm _ < <(stats game 2)
read -r be _ < <(stats bare_editor 2)
read -r em _ < <(stats editor 2)
read -r bgr _ < <(stats bare_game 3)
read -r gmr _ < <(stats game 3)
read -r ber _ < <(stats bare_editor 3)
read -r emr _ < <(stats editor 3)
read -r bgt _ < <(stats bare_game_text 2)
read -r bet _ < <(stats bare_editor_text 2)
echo "game/bare:   first paint $(ratio "$gm" "$bg")x, RSS $(ratio "$gmr" "$bgr")x"
echo "editor/bare: first paint $(ratio "$em" "$be")x, RSS $(ratio "$emr" "$ber")x"
echo "one line of text/bare: first paint $(ratio "$bgt" "$bg")x as the game shows," \
    "$(ratio "$bet" "$be")x as the editor does"
if [ -n "$before" ]; then
    read -r gbm _ < <(stats game_before 2)
    read -r gbr _ < <(stats game_before 3)
    read -r ebm _ < <(stats editor_before 2)
    read -r ebr _ < <(stats editor_before 3)
    echo "before: game/bare first paint $(ratio "$gbm" "$bg")x, RSS $(ratio "$gbr" "$bgr")x;" \
        "editor/bare first paint $(ratio "$ebm" "$be")x, RSS $(ratio "$ebr" "$ber")x"
fi

# with_game_cells FOLDER MEASURE [QZ ARGUMENT...]: starts the game in FOLDER,
# finds its nine cells on the screen by the colour of their letters and runs
# MEASURE with their centres ("x,y" each), then ends the game.
with_game_cells() {
    local folder=$1 measure=$2 game_pid cells
    shift 2
    (cd "$folder" && exec ./qz "$@") >"$E2E_WORK/qz.log" 2>&1 &
    game_pid=$!
    E2E_STARTED+=("$game_pid")
    if e2e_find_window 15 --pid "$game_pid" --onlyvisible --name . >/dev/null; then
        sleep 1
        import -window root "$E2E_WORK/cells.png"
        if ! cells=$(convert "$E2E_WORK/cells.png" -depth 8 txt:- | awk -f "$here/findcells.awk"); then
            echo "FAIL: the game's cells were not found on the screen"
            failed=1
        else
            # shellcheck disable=SC2086 # one argument per cell
            "$measure" $cells
        fi
    else
        echo "FAIL: the game showed no window"
        failed=1
    fi
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    e2e_forget "$game_pid"
}

# The cue of a cell: each cell clicked in turn; a free cell plays "click.wav"
# at every click, also before a game is begun.
repeat=5
[ "$short" -eq 1 ] && repeat=1
cue_delay() {
    if ! "$tools/cue_latency" --source e2e.monitor --repeat "$repeat" "$@"; then
        echo "FAIL: the cue delay could not be measured"
        failed=1
    fi
}
echo
echo "cue of a cell, ms from the click to its first sound at the server (${repeat}x9 clicks):"
with_game_cells "$programs" cue_delay
if [ -n "$before" ]; then
    echo "before:"
    with_game_cells "$before" cue_delay
fi

# From the key that opens a question with a picture to the picture on the
# screen: the game with the quiz of pictures, each cell opened by its key,
# the change looked for at the middle cell's centre, in the board's square.
picture_delay() {
    # shellcheck disable=SC2046 # two numbers
    if ! "$tools/picture_latency" --repeat "$((repeat > 1 ? 3 : 1))" $(echo "$5" | tr , ' '); then
        echo "FAIL: a picture did not show"
        failed=1
    fi
}
echo
echo "question with a picture, ms from its cell's key to the picture on the screen:"
with_game_cells "$programs" picture_delay --new "$pictures"

# From the key that opens a question with a sound to its first sample at the
# sound server: the game with the quiz of sounds, each cell opened by its key.
sound_delay() {
    if ! "$tools/sound_latency" --source e2e.monitor --repeat "$((repeat > 1 ? 3 : 1))"; then
        echo "FAIL: a question's sound did not come"
        failed=1
    fi
}
echo
echo "question with a sound, ms from its cell's key to its first sample at the server:"
with_game_cells "$programs" sound_delay --new "$sounds"

echo
count=1000
[ "$short" -eq 1 ] && count=50
echo "question file, ms, median of $count (the write wholly on the disk of $tools):"
if ! "$tools/questionfile_bench" --count "$count" "$tools/files"; then
    echo "FAIL: the question file could not be measured"
    failed=1
fi
echo "autosave of a match, ms, median of $count (written atomically, wholly on the disk of $tools):"
if ! "$tools/matchsave_bench" --count "$count" "$tools/files"; then
    echo "FAIL: the autosave could not be measured"
    failed=1
fi
exit "$failed"
