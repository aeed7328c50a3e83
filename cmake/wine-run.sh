#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a program of the Windows build under Wine: the emulator CMake and ctest
# put before the build's own programs and test suites. The DLLs come from the
# Windows libraries' prefix (TRIMARKA_WINDOWS_PREFIX, set by the build), Qt's
# plugins too, and the Wine prefix is the build's own (TRIMARKA_WINEPREFIX,
# default wine/ in the folder this script was configured into), made on first
# use. Wine's own messages are kept quiet and it asks for no Mono or Gecko.
# The program's exit status is Wine's.
set -euo pipefail

prefix=${TRIMARKA_WINDOWS_PREFIX:-@TRIMARKA_WINDOWS_PREFIX@}
export WINEPREFIX=${TRIMARKA_WINEPREFIX:-@TRIMARKA_DEFAULT_WINEPREFIX@}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine shows the machine's root as drive Z:.
windows_prefix="Z:${prefix//\//\\}"
export WINEPATH="$windows_prefix\\bin"
export QT_PLUGIN_PATH="$windows_prefix\\plugins"
wine=$(command -v wine64 || command -v wine)

# One prefix for the suites ctest runs side by side: the first run makes it,
# the others wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
