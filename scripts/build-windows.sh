#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the programs and their suites for 64-bit Windows into
# build-windows/, against the Windows libraries scripts/build-windows-deps.sh
# builds (it runs first: seconds when they are built, as long as they take
# otherwise). The build's own programs, qztool writing default.qz among them,
# run under Wine (cmake/wine-run.sh). Extra arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$(scripts/build-windows-deps.sh | tee /dev/stderr | tail -n 1)
build=build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64-x86_64.cmake" \
    -DTRIMARKA_WINDOWS_PREFIX="$prefix" "$@"
cmake --build "$build" -j"$(nproc)"
