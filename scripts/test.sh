#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything from nothing and runs
# every test: the suites as built for use, the same suites under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for
# FUZZ_SECONDS (60 unless set). Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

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
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== fuzz"
rm -rf build-fuzz
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DTRIMARKA_FUZZ=ON
cmake --build build-fuzz -j"$jobs" --target fuzz_questionfile fuzz_cellpicture fuzz_sound
tests/fuzz/run-fuzzers.sh build-fuzz "$fuzz_seconds"
