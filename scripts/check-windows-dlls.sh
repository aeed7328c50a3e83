#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/check-windows-dlls.sh TREE DLL_FOLDER: every DLL that a program or
# DLL under TREE loads is in DLL_FOLDER or is Windows' own: a DLL MinGW-w64
# has an import library for, or an API set (api-ms-win-*, ext-ms-*), which
# Windows resolves itself. Names each one missing; fails when one is.
set -euo pipefail
tree=$1
dlls=$2
mingw_lib=/usr/x86_64-w64-mingw32/lib
missing=0
while read -r file; do
    for import in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        name=${import,,}
        case $name in api-ms-win-* | ext-ms-*) continue ;; esac
        [ -n "$(find "$dlls" -maxdepth 1 -iname "$import")" ] ||
            [ -f "$mingw_lib/lib${name%.*}.a" ] || {
            echo "${file#"$tree"/} loads $import, found nowhere"
            missing=1
        }
    done
done < <(find "$tree" -iname '*.exe' -o -iname '*.dll')
exit $missing
