#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package that package_build.sh made and unpacked: its name,
# version, section and maintainer; the dependencies dpkg-shlibdeps found and
# those named by hand, what reading aloud needs only recommended; no maintainer
# scripts (the menu, icon and file type
# caches are kept by the triggers of the packages that own them, so removal
# leaves nothing); every file under /usr, the programs in /usr/bin and their
# files in /usr/share/trimarka, as the build made them; the copyright notice in
# the machine-readable format, the changelog and the manual pages compressed
# with "gzip -9n", the changelog's and the software centre's release being this
# version, and each manual page rendered by man without a warning.
#
# Usage: package_check.sh OUTPUT_FOLDER BUILD_FOLDER PROJECT_VERSION REPORT_FOLDER
set -u
here=$(dirname "$0")
# shellcheck source=tests/e2e/e2e_env.sh
. "$here/../e2e/e2e_env.sh"
# shellcheck source=tests/package/shipped_files.sh
. "$here/shipped_files.sh"

out=$1
build=$2
version=$3
e2e_require dpkg-deb cmp file gzip man dpkg-parsechangelog
shopt -s nullglob
packages=("$out"/*.deb)
deb=${packages[0]:-}
if [ -z "$deb" ]; then
    echo "SKIP: no package was made in $out"
    exit 77
fi
e2e_setup package-check "$4"
field() { dpkg-deb -f "$deb" "$1"; }
# gzip -9n keeps neither the name (flag byte 3) nor the time (bytes 4 to 7).
# rendered_whole WARNINGS TEXT: man said nothing and the page came out to its last section.
rendered_whole() { [ -z "$1" ] && printf '%s\n' "$2" | grep -q '^EXIT STATUS'; }
compressed_9n() { gzip -t "$1" && [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = 0000000000 ]; }

e2e_expect "package name" "$(field Package)" "trimarka"
e2e_expect "version, the project's" "$(field Version)" "$version"
e2e_expect "section" "$(field Section)" "education"
e2e_expect "file name" "$(basename "$deb")" "trimarka_${version}_$(field Architecture).deb"
e2e_check "a maintainer with an address ($(field Maintainer))" sh -c "dpkg-deb -f '$deb' Maintainer | grep -q '<.*@.*>'"
depends=$(field Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6printsupport6 libsndfile1 libc6 qt6-qpa-plugins qt6-translations-l10n \
    libpulse0 "pulseaudio | pipewire-pulse" fonts-liberation fonts-dejavu-core xdg-utils xchm; do
    e2e_check "depends on $needed" sh -c "printf '%s' '$depends' | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | grep -qxF '$needed'"
done
e2e_check "libsndfile1 from 1.1.0 on, which decodes MP3" \
    sh -c "printf '%s' '$depends' | tr ',' '\n' | grep -qx ' *libsndfile1 (>= 1.1.0)'"
# named FIELD: the field's package names, one a line.
named() { printf '%s' "$1" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//'; }
recommends=$(field Recommends)
echo "Recommends: $recommends"
only_recommended() { named "$recommends" | grep -qxF "$1" && ! named "$depends" | grep -qxF "$1"; }
for recommended in libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher \
    speech-dispatcher-espeak-ng; do
    e2e_check "recommends $recommended, and does not depend on it" only_recommended "$recommended"
done
none_twice() { ! named "$recommends" | grep -qxFf <(named "$depends"); }
e2e_check "recommends nothing it depends on" none_twice
scripts=$(dpkg-deb -I "$deb" | grep -oE '\b(preinst|postinst|prerm|postrm|triggers)\b' | sort -u | tr '\n' ' ')
e2e_check "no maintainer scripts or triggers of its own (${scripts:-none})" [ -z "$scripts" ]

outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./$' | grep -v '^\./usr/' | tr '\n' ' ')
e2e_check "every file lies under /usr (${outside:-none outside})" [ -z "$outside" ]
root=$out/root/usr
different=$(shipped_differences "$build" "$root/share/trimarka") && shipped=yes || shipped=no
different=${different//$'\n'/ }
e2e_check "/usr/share/trimarka holds every file the build put beside the programs, as built (missing or different: ${different:-none})" \
    [ "$shipped" = yes -a -z "$different" ]
for file in bin/qz bin/KvizorEditor bin/qztool lib/trimarka/trimarka-speech.so \
    share/applications/org.trimarka.qz.desktop \
    share/applications/org.trimarka.qz.editor.desktop share/metainfo/org.trimarka.qz.metainfo.xml \
    share/metainfo/org.trimarka.qz.editor.metainfo.xml share/mime/packages/trimarka.xml \
    share/icons/hicolor/16x16/apps/org.trimarka.qz.png share/icons/hicolor/scalable/mimetypes/application-x-trimarka-quiz.svg; do
    e2e_check "/usr/$file is in the package" [ -f "$root/$file" ]
done
doc=$root/share/doc/trimarka
e2e_expect "the copyright notice's format" "$(head -n1 "$doc/copyright" 2>/dev/null)" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
e2e_check "the copyright notice names the licence and where Debian keeps its text" \
    sh -c "grep -q '^License: GPL-3+\$' '$doc/copyright' && grep -q '/usr/share/common-licenses/GPL-3' '$doc/copyright'"
e2e_expect "the changelog's latest version" \
    "$(zcat "$doc/changelog.gz" 2>/dev/null | dpkg-parsechangelog -l - -S Version 2>&1)" "$version"
for info in "$root"/share/metainfo/*.xml; do
    e2e_expect "the latest release in $(basename "$info")" \
        "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$info" | head -n1)" "$version"
done
for page in man6/qz.6 man1/KvizorEditor.1 man1/qztool.1; do
    gz=$root/share/man/$page.gz
    if [ ! -f "$gz" ]; then
        e2e_fail "/usr/share/man/$page.gz is in the package"
        continue
    fi
    e2e_check "$page.gz is compressed with gzip -9n" compressed_9n "$gz"
    # Rendered as lintian renders it and as a user reads it: in a UTF-8 locale.
    # (In the C locale groff from 1.23 on, Debian 13's, has no glyph for the
    # pages' Cyrillic and warns for every letter; that is no fault of a page.)
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$gz" 2>&1 >"$E2E_WORK/$(basename "$page").txt")
    # Bold headings come out as overstruck letters (groff before 1.23) or between
    # SGR escapes (groff 1.23, Debian 13); sed takes both out.
    rendered=$(LC_ALL=C.UTF-8 sed 's/.\x08//g; s/\x1b\[[0-9;]*m//g' "$E2E_WORK/$(basename "$page").txt")
    e2e_check "man renders $page without a warning${warnings:+: $warnings}" \
        rendered_whole "$warnings" "$rendered"
    lost=
    for word in $(zcat "$gz" | LC_ALL=C.UTF-8 grep -oP '\p{Cyrillic}+' | sort -u); do
        [[ $rendered == *"$word"* ]] || lost+=" $word"
    done
    e2e_check "man shows every Russian word of $page (lost:${lost:- none})" [ -z "$lost" ]
done
e2e_check "changelog.gz is compressed with gzip -9n" compressed_9n "$doc/changelog.gz"
e2e_check "the programs are stripped" sh -c "! file '$root/bin/qz' '$root/bin/KvizorEditor' '$root/bin/qztool' | grep -q 'not stripped'"

e2e_finish "package"
