#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Windows build under Wine. Builds it (scripts/build-windows.sh,
# which builds the Windows libraries first when this machine lacks them) and
# the installer (scripts/package-windows.sh), runs the suites outside screen,
# package and bench through ctest, each under Wine, then the real-window
# scenarios of tests/windows under Xvfb, openbox and a private PulseAudio
# server: the installer's silent install and uninstall, the installed game,
# the editor and qztool.
#
# scripts/test-windows.sh --suites: the build and its suites only, and only
# when the Windows libraries are built already (as the project's CI runs it);
# ends with status 4, building nothing, when they are not.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
if [ "${1:-}" = --suites ]; then
    scripts/build-windows-deps.sh --cached >/dev/null || exit 4
    scripts/build-windows.sh >/dev/null
else
    scripts/package-windows.sh
fi

echo "== the suites under Wine"
ctest --test-dir build-windows -LE 'screen|package|bench' -j"$jobs" --output-on-failure \
    --timeout 300
[ "${1:-}" != --suites ] || exit 0

echo "== the scenarios under Wine"
failed=0
for scenario in tests/windows/*.sh; do
    echo "-- $scenario"
    bash "$scenario" build-windows || failed=1
done
exit $failed
