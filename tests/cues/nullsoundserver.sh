#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# nullsoundserver.sh start|stop FOLDER
# Starts or stops a private PulseAudio server whose one output plays in real
# time into a pipe nobody reads (so the sound goes nowhere), listening on
# FOLDER/native and touching nothing outside FOLDER. That output keeps the
# short latency a sound card has; PulseAudio's null sink holds two seconds,
# so every sound there takes two seconds to drain. Start exits 0
# even when no server could be started: the tests then find no output and skip
# what needs one.
set -u
action=$1
folder=$2

stop() {
    if [ -f "$folder/pid" ]; then
        pid=$(cat "$folder/pid")
        kill "$pid" 2>/dev/null
        # Gone, or exited and left for its parent to reap (a zombie, "Z").
        for _ in $(seq 50); do
            read -r _ _ state _ 2>/dev/null <"/proc/$pid/stat" || break
            [ "$state" = Z ] && break
            sleep 0.1
        done
        rm -f "$folder/pid"
    fi
}

case $action in
start)
    stop
    mkdir -p "$folder"
    rm -f "$folder/native"
    if ! command -v pulseaudio >/dev/null; then
        echo "pulseaudio is not installed: the sound tests that need an output will skip"
        exit 0
    fi
    HOME=$folder XDG_CONFIG_HOME=$folder PULSE_RUNTIME_PATH=$folder PULSE_STATE_PATH=$folder \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --load="module-pipe-sink sink_name=trimarka_test_null file=$folder/output use_system_clock_for_timing=yes" \
        --load="module-native-protocol-unix socket=$folder/native auth-anonymous=1" \
        </dev/null >"$folder/log" 2>&1 &
    echo $! >"$folder/pid"
    for _ in $(seq 100); do
        [ -S "$folder/native" ] && exit 0
        sleep 0.1
    done
    echo "the test sound server did not start; the sound tests that need an output will skip:"
    cat "$folder/log"
    stop
    exit 0
    ;;
stop)
    stop
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
