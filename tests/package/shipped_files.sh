# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the install and package checks.

# shipped_differences BUILD_FOLDER DATA_FOLDER: the files that the build put
# beside the programs (all of BUILD_FOLDER/bin but the programs qz,
# KvizorEditor and qztool and the speech module, installed in lib/trimarka) and
# that DATA_FOLDER lacks or holds otherwise, one name a line; nothing when it
# holds them all as built. Fails when the build holds none.
shipped_differences() {
    local bin=$1/bin name count=0
    while IFS= read -r name; do
        count=$((count + 1))
        cmp -s "$bin/$name" "$2/$name" || echo "$name"
    done < <(cd "$bin" && find . -type f ! -name qz ! -name KvizorEditor ! -name qztool ! -name trimarka-speech.so | sed 's|^\./||' | sort)
    [ "$count" -gt 0 ]
}
