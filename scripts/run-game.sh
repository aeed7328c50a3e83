#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a fresh Debian 12 or 13 machine, builds the game and starts it on its
# shipped quiz (default.qz), from the folder that holds it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target qz trimarka_data
cd build/bin
exec ./qz "$@"
