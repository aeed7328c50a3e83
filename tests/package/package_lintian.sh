#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs lintian, Debian's package checker, on the package that package_build.sh
# made, and prints what it says. Fails on any error (E:) or warning (W:), and
# for a package built with Debian's hardening flags on any hardening remark
# (hardening-*, whatever its level); the other informational (I:), pedantic
# (P:) and experimental (X:) remarks are printed but pass.
#
# Usage: package_lintian.sh OUTPUT_FOLDER hardened|unhardened
# Exits 0 when lintian reports no error and no warning, 1 when it does, 77
# (skipped) when lintian is missing or no package was made.
set -u
out=$1
hardened=$2
if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP: lintian is not installed (Debian package lintian)"
    exit 77
fi
shopt -s nullglob
packages=("$out"/*.deb)
if [ ${#packages[@]} -ne 1 ]; then
    echo "SKIP: no package was made in $out"
    exit 77
fi
deb=${packages[0]}
# Every remark is shown; only E: and W: decide.
lintian --display-info --pedantic --display-experimental --fail-on none "$deb" \
    >"$out/lintian.txt" 2>&1
code=$?
echo "lintian --display-info --pedantic --display-experimental $(basename "$deb"): exit code $code"
sed 's/^/    /' "$out/lintian.txt"
if grep -qE '^(E|W): ' "$out/lintian.txt"; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
if [ "$hardened" = hardened ] && grep -qE '^[A-Z]: [^ ]+: hardening-' "$out/lintian.txt"; then
    echo "FAIL: lintian finds programs of the hardened build without a hardening feature"
    exit 1
fi
if [ "$code" -ne 0 ]; then
    echo "FAIL: lintian could not check the package (exit code $code)"
    exit 1
fi
if [ "$hardened" = hardened ]; then
    echo "lintian: no error, no warning, no hardening remark"
else
    echo "lintian: no error, no warning"
fi
exit 0
