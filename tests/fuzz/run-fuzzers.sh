#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# run-fuzzers.sh BUILD_DIR SECONDS [AT_ONCE]: runs every fuzz target for
# SECONDS from the seeds kept beside this script, AT_ONCE of them side by side
# (1 unless given). Fails, naming the input that did it, when a target
# crashes, leaks or trips a sanitizer. Each target's report is printed whole,
# in the targets' order, once all have run.
set -euo pipefail
build=$1
seconds=$2
at_once=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fuzz_one NAME SEEDS: one target's run; its report on standard output.
fuzz_one() {
  local name=$1 seeds=$2
  local target="$build/tests/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "fuzz_$name: not built"; return 1; }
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
    return 1
  fi
  grep -E 'stat::number_of_executed_units|cov:' "$work/$name.log" | tail -2
}

status=0
running=0
names=()
for seeds in "$here"/corpus/*/; do
  name=$(basename "$seeds")
  names+=("$name")
  if [ "$running" -ge "$at_once" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$name" "$seeds" >"$work/$name.report" 2>&1 &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for name in "${names[@]}"; do cat "$work/$name.report"; done
exit $status
