#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package of the build with CPack into OUTPUT_FOLDER and
# unpacks it with dpkg-deb -x into OUTPUT_FOLDER/root, for the package checks
# that follow. Prints the package's summary (dpkg-deb -I).
#
# Usage: package_build.sh BUILD_FOLDER OUTPUT_FOLDER
# Exits 0 when the package was made and unpacked, 1 when not, 77 (skipped)
# when a tool it needs is missing.
set -u
build=$1
out=$2
missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]} (Debian packages cmake dpkg-dev fakeroot)"
    exit 77
fi

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" -G DEB >"$out/cpack.log" 2>&1; then
    echo "FAIL: cpack could not make the package:"
    cat "$out/cpack.log"
    exit 1
fi
shopt -s nullglob
packages=("$out"/*.deb)
if [ ${#packages[@]} -ne 1 ]; then
    echo "FAIL: cpack made ${#packages[@]} packages, not one:"
    cat "$out/cpack.log"
    exit 1
fi
echo "made $(basename "${packages[0]}")"
dpkg-deb -I "${packages[0]}"
dpkg-deb -x "${packages[0]}" "$out/root" || exit 1
echo "unpacked into $out/root"
