#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# readaloud_live.sh DRIVER MODULE FOLDER: the game's reader with the real
# speech service (speech-dispatcher with espeak-ng, started by the reader as
# a desktop starts it) on a private sound server: the Russian voice reaches the
# server's output, and with the server stopped one line comes at once. The
# reader's caller is never held up. DRIVER is readaloud_live, MODULE the
# speech module; FOLDER keeps what the scenario leaves.
set -u
driver=$1
module=$2
# shellcheck source=../e2e/e2e_env.sh
source "$(dirname "$0")/../e2e/e2e_env.sh"

e2e_require pulseaudio pactl parec sox speech-dispatcher
if [ ! -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
    echo "SKIP: not installed: speech-dispatcher-espeak-ng"
    exit 77
fi
e2e_setup readaloud "$3"
# Under AddressSanitizer the speech service's client library, which searches
# its growing voice list once a line, takes minutes through the checked strstr.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0
e2e_start_sound
server=${E2E_STARTED[-1]}

# Stops the speech service the reader started: it is no child of ours.
forget_speech_service() {
    local pidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [ -s "$pidfile" ] && E2E_STARTED=("$(cat "$pidfile")" "${E2E_STARTED[@]}")
}

# check_run OUTPUT LINES: the driver's output told LINES lines (the first as
# given when LINES is 1) and its event loop was never held up for a second.
check_run() {
    local output=$1 held
    e2e_expect "lines told" "$(grep -c '^line: ' "$output")" "$2"
    held=$(sed -n 's/^held up: \([0-9]*\) ms$/\1/p' "$output")
    e2e_check "the caller's event loop held up at most 1000 ms (${held:-?} ms)" \
        [ "${held:-99999}" -le 1000 ]
}

parec -d e2e.monitor --format=s16le --rate=16000 --channels=1 >"$E2E_WORK/voice.raw" &
recorder=$!
E2E_STARTED+=("$recorder")
# The first start of the speech service takes seconds, on a busy machine
# tens of them: the answer limit here is generous, the limit itself is
# tst_speechreader's.
"$driver" "$module" 90000 95 \
    "Сколько градусов в прямом угле? А: девяносто. Б: сто восемьдесят. В: сорок пять." \
    >"$E2E_WORK/spoken.out" 2>&1
forget_speech_service
cat "$E2E_WORK/spoken.out"
check_run "$E2E_WORK/spoken.out" 0
began=$(sed -n 's/^speech began: \(-\?[0-9]*\) ms$/\1/p' "$E2E_WORK/spoken.out")
e2e_check "the speech began (after ${began:-?} ms)" [ "${began:--1}" -ge 0 ]
kill "$recorder"
rms=$(sox -t raw -r 16000 -e signed -b 16 -c 1 "$E2E_WORK/voice.raw" -n sinc 300-3400 stat 2>&1 |
    awk '/^RMS +amplitude/ { print $3 }')
e2e_check "the voice reached the sound server (RMS ${rms:-?} of full scale in 300-3400 Hz)" \
    awk -v rms="${rms:-0}" 'BEGIN { exit !(rms > 0.01) }'

kill "$server"
e2e_wait 50 sh -c "! pactl info"
"$driver" "$module" 5000 15 "Сколько градусов в прямом угле?" >"$E2E_WORK/stopped.out" 2>&1
cat "$E2E_WORK/stopped.out"
check_run "$E2E_WORK/stopped.out" 1
e2e_expect "the line" "$(sed -n 's/^line: //p' "$E2E_WORK/stopped.out")" \
    "чтение вслух: звуковой сервер не отвечает"

e2e_finish readaloud_live
