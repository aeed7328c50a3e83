#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The programs' command lines where there is no display (a terminal over SSH, a
# build chroot, help2man): --help and --version print and exit 0, an unknown
# option prints the usage and exits 2, and nothing speaks of a display.
#
# Usage: no_display_check.sh QZ KVIZOREDITOR PROJECT_VERSION
# Exits 0 when every check holds, 1 when one fails.
set -u
qz=$1
editor=$2
version=$3
failures=0
checks=0

# run PROGRAM ARGUMENTS...: runs it with no display named anywhere; sets code,
# out and err.
run() {
    local errfile
    errfile=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$@" 2>"$errfile")
    code=$?
    err=$(cat "$errfile")
    rm -f "$errfile"
}

# check WHAT CONDITION...
check() {
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@"; then
        echo "ok    $what"
    else
        failures=$((failures + 1))
        echo "FAIL  $what"
        echo "      exit code $code; standard output:"
        printf '%s\n' "$out" | sed 's/^/        /'
        echo "      standard error:"
        printf '%s\n' "$err" | sed 's/^/        /'
    fi
}

contains() { grep -qF -- "$2" <<<"$1"; }
silent_on_display() { ! grep -qiE 'display|xcb|platform plugin' <<<"$out$err"; }

for program in "$qz" "$editor"; do
    name=$(basename "$program")
    for option in --version -v; do
        run "$program" "$option"
        check "$name $option: exit 0, \"$name $version\" on standard output, nothing on standard error" \
            [ "$code" -eq 0 -a "$out" = "$name $version" -a -z "$err" ]
    done
    for option in --help -h; do
        run "$program" "$option"
        check "$name $option: exit 0, the usage on standard output" \
            sh -c "[ $code -eq 0 ] && [ -z \"\$1\" ]" _ "$err"
        check "$name $option lists --help, --version and the question file" \
            sh -c 'for word in --help --version "[файл.qz]"; do printf "%s" "$1" | grep -qF -- "$word" || exit 1; done' _ "$out"
    done
    run "$program" --no-such-option
    check "$name --no-such-option: exit 2, the option and the usage on standard error" \
        sh -c "[ $code -eq 2 ] && [ -z \"\$1\" ] && printf '%s' \"\$2\" | grep -qF no-such-option && printf '%s' \"\$2\" | grep -qF -- --version" _ "$out" "$err"
    check "$name speaks of no display" silent_on_display
    run "$program" one.qz two.qz
    check "$name with two files: exit 2" [ "$code" -eq 2 ]
done
run "$qz" --screen 2 --help
check "qz --screen 2 --help: the help, whatever the screens" [ "$code" -eq 0 ]
check "qz --help lists the game's own options" \
    sh -c 'printf "%s" "$1" | grep -qF -- --actual-size && printf "%s" "$1" | grep -qF -- "--screen <N>"' _ "$out"

if [ "$failures" -eq 0 ]; then
    echo "command lines without a display: every one of $checks checks held"
    exit 0
fi
echo "command lines without a display: $failures of $checks checks failed"
exit 1
