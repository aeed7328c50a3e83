#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# run-fuzzers.sh BUILD_DIR SECONDS: runs every fuzz target for SECONDS from the
# seeds kept beside this script. Fails, naming the input that did it, when a
# target crashes, leaks or trips a sanitizer.
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for seeds in "$here"/corpus/*/; do
  name=$(basename "$seeds")
  target="$build/tests/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "fuzz_$name: not built"; status=1; continue; }
  mkdir -p "$work/$name" "$work/$name-crash"
  cp "$seeds"* "$work/$name/" 2>/dev/null || true
  echo "fuzz_$name: ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$work/$name-crash/" "$work/$name" \
      >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log"
    for input in "$work/$name-crash"/*; do
      echo "fuzz_$name failed on this input (base64):"
      base64 -w 0 "$input"; echo
    done
    status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "$work/$name.log" | tail -2
  fi
done
exit $status
