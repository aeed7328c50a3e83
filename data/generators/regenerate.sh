#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes every picture and sound the programs ship with again, from the
# generators in this folder, into the folders of the tree the build takes them
# from. The generators give the same bytes on every run: afterwards `git status`
# shows a change only where a generator was changed.
#
# Usage: data/generators/regenerate.sh [BUILD_FOLDER]
# The generators are compiled in BUILD_FOLDER (build-generators at the top of
# the tree unless given). To add one: a .cpp file here, which is built as a
# program of its name taking the output folder as its one argument, and a
# "generate" line below.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:-$top/build-generators}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# generate PROGRAM FOLDER: runs the generator PROGRAM into FOLDER of the tree.
generate() {
    echo "$1 -> $2/"
    "$build/$1" "$top/$2"
}

generate cuesounds data
generate cellpictures data
generate gamebuttons game/pictures
generate editorpictures editor/pictures

# The desktop icons are drawn as SVG by a script and rendered with rsvg-convert.
echo "make_icons.py -> data/icons/"
python3 "$here/make_icons.py" "$top/data/icons"
