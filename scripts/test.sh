#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a fresh Debian 12 or 13 machine, builds everything from nothing and runs
# every test: the formatting of the C++ files, the licence of every file
# (reuse lint), the suites as built for use (the Debian package and lintian's
# verdict on it among them), the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer (all but the package's and the benchmark's, which
# judge the build made for use), and each fuzz target for FUZZ_SECONDS (30
# unless set), as many at once as there are cores. Exits non-zero when
# anything fails. This is what CI runs.
#
# scripts/test.sh --quick: the loop while working. Builds incrementally in
# build-quick (kept between runs; its libraries shared) and runs the suites
# that need no screen and are neither the package's nor a benchmark (labels
# screen, package, bench), then the formatting check; installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

jobs=$(nproc)

# Every C++ file of the tree must be as clang-format (with .clang-format) writes it.
check_format() {
    echo "== formatting"
    local files
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null ||
        find common game editor data tests -name '*.cpp' -o -name '*.h')
    clang-format --dry-run --Werror "${files[@]}"
    echo "${#files[@]} files formatted as .clang-format asks"
}

# Every file of the tree names its copyright and licence (REUSE).
check_licenses() {
    echo "== licences (reuse lint)"
    reuse lint
}

case "${1:-}" in
--quick)
    # The libraries are built shared (TRIMARKA_QUICK_RELINK), so a change
    # inside one relinks it alone, not the forty programs and suites built on
    # it. ccache, lld and Ninja, where installed, shorten the rebuild further;
    # Make alone takes seconds to find that nothing changed. A build-quick
    # made by another generator is made again with Ninja.
    speedups=(-DTRIMARKA_QUICK_RELINK=ON)
    command -v ccache >/dev/null && speedups+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    command -v ld.lld >/dev/null &&
        speedups+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
    if command -v ninja >/dev/null; then
        if [ -f build-quick/CMakeCache.txt ] &&
            ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' build-quick/CMakeCache.txt; then
            rm -rf build-quick
        fi
        speedups+=(-G Ninja)
    fi
    echo "== build (incremental, build-quick) and test the suites that need no screen, package or benchmark"
    # Once made, the folder configures itself again when a CMakeLists.txt changes.
    if ! grep -qx 'TRIMARKA_QUICK_RELINK:BOOL=ON' build-quick/CMakeCache.txt 2>/dev/null; then
        cmake -S . -B build-quick -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMARKA_WERROR=ON \
            "${speedups[@]}" >/dev/null
    fi
    cmake --build build-quick -j"$jobs"
    # The suites mostly wait on their event loops and on the sound server, so
    # twice as many run at once as there are cores.
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-quick --output-on-failure -j$((jobs * 2)) \
        -LE 'screen|package|bench'
    check_format
    exit 0
    ;;
"") ;;
*)
    echo "usage: scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac

fuzz_seconds=${FUZZ_SECONDS:-30}

scripts/install-deps.sh

check_format
check_licenses

echo "== build and test"
rm -rf build-test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMARKA_WERROR=ON
cmake --build build-test -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
rm -rf build-sanitize
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRIMARKA_WERROR=ON -DTRIMARKA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt 6.8 asks the desktop portal for its version when a program starts and
# leaves the pending D-Bus call behind when no portal answers before the
# program ends, as none does in the test sessions: a leak of Qt's, not ours.
export QT_NO_XDG_DESKTOP_PORTAL=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$jobs" \
    -LE 'package|bench'

echo "== fuzz"
rm -rf build-fuzz
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTRIMARKA_FUZZ=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_questionfile fuzz_cellpicture fuzz_sound fuzz_soundprobe fuzz_quizsource \
    fuzz_matchsave fuzz_richquiz
tests/fuzz/run-fuzzers.sh build-fuzz "$fuzz_seconds" "$jobs"
