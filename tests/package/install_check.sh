#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary prefix, as "cmake --install" does, and
# checks what a desktop makes of it:
#   every program, shipped file, menu entry, description, file type, icon,
#   manual page, the copyright notice and the changelog land in their place,
#   the shipped files as the build made them, the speech module in
#   lib/trimarka, not executable;
#   the menu entries pass desktop-file-validate, the descriptions
#   appstreamcli validate --pedantic --no-net (but for the missing web page),
#   the file type update-mime-database;
#   the entries name programs, icons and a file type that the tree holds;
#   with the tree as the only data folder, a .qz file (whatever it holds) is
#   the question file type for xdg-mime and for GIO, the type shows its icon,
#   its default program is the game and the editor is offered beside it;
#   the tree moved elsewhere still answers --version and --help.
#
# Usage: install_check.sh BUILD_FOLDER PROJECT_VERSION REPORT_FOLDER
# Exits 0 when every check holds, 1 when one fails, 77 (skipped) when a tool it
# needs is missing.
set -u
here=$(dirname "$0")
# shellcheck source=tests/e2e/e2e_env.sh
. "$here/../e2e/e2e_env.sh"
# shellcheck source=tests/package/shipped_files.sh
. "$here/shipped_files.sh"

build=$1
version=$2
e2e_require cmake cmp desktop-file-validate appstreamcli update-mime-database \
    update-desktop-database xdg-mime mimetype gio xmllint
e2e_setup install "$3"
unset XDG_CURRENT_DESKTOP

prefix=$E2E_WORK/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1; then
    e2e_fail "cmake --install into $prefix"
    cat "$E2E_WORK/install.log"
    e2e_finish "install"
fi
e2e_pass "cmake --install into a temporary prefix"

# --- Where everything lands.
data=$prefix/share/trimarka
missing=()
for file in bin/qz bin/KvizorEditor bin/qztool \
    share/applications/org.trimarka.qz.desktop share/applications/org.trimarka.qz.editor.desktop \
    share/metainfo/org.trimarka.qz.metainfo.xml share/metainfo/org.trimarka.qz.editor.metainfo.xml \
    share/mime/packages/trimarka.xml share/man/man6/qz.6.gz share/man/man1/KvizorEditor.1.gz \
    share/man/man1/qztool.1.gz share/doc/trimarka/copyright share/doc/trimarka/changelog.gz; do
    [ -f "$prefix/$file" ] || missing+=("$file")
done
for size in 16 22 24 32 48 64 128 256 scalable; do
    if [ "$size" = scalable ]; then folder=scalable kind=svg; else folder=${size}x$size kind=png; fi
    for icon in apps/org.trimarka.qz apps/org.trimarka.qz.editor mimetypes/application-x-trimarka-quiz; do
        [ -f "$prefix/share/icons/hicolor/$folder/$icon.$kind" ] || missing+=("$folder/$icon.$kind")
    done
done
e2e_check "the programs, menu entries, descriptions, file type, manual pages, copyright notice, changelog and 27 icons are installed (missing: ${missing[*]:-none})" \
    [ ${#missing[@]} -eq 0 ]
different=$(shipped_differences "$build" "$data") && shipped=yes || shipped=no
different=${different//$'\n'/ }
e2e_check "share/trimarka holds every file the build put beside the programs, as built (missing or different: ${different:-none})" \
    [ "$shipped" = yes -a -z "$different" ]
module=$(cd "$prefix" && find . -type f -name trimarka-speech.so)
e2e_expect "the speech module's place" "$module" "./lib/trimarka/trimarka-speech.so"
e2e_check "the speech module is the build's, and not executable" \
    sh -c "cmp -s '$build/bin/trimarka-speech.so' '$prefix/lib/trimarka/trimarka-speech.so' && [ ! -x '$prefix/lib/trimarka/trimarka-speech.so' ]"
stray=$(cd "$prefix" && find . -type f ! -path './bin/*' ! -path './share/*' ! -path ./lib/trimarka/trimarka-speech.so)
e2e_check "nothing else is installed outside bin/ and share/ (${stray:-nothing})" [ -z "$stray" ]

# --- The real validators.
for entry in "$prefix"/share/applications/*.desktop; do
    output=$(desktop-file-validate "$entry" 2>&1)
    code=$?
    echo "desktop-file-validate $(basename "$entry"): exit $code${output:+, }$output"
    e2e_check "desktop-file-validate passes $(basename "$entry") with no error or warning" \
        [ $code -eq 0 -a -z "$(printf '%s' "$output" | grep -E 'error:|warning:')" ]
done
# The project has no web page, so the descriptions name none: AppStream from
# 1.0 on (Debian 13) warns url-homepage-missing and fails the validation for it.
# That remark alone is accepted; any other, even a pedantic one, fails.
for info in "$prefix"/share/metainfo/*.xml; do
    output=$(appstreamcli validate --pedantic --no-net "$info" 2>&1)
    code=$?
    echo "appstreamcli validate --pedantic --no-net $(basename "$info"): exit $code"
    printf '%s\n' "$output" | sed 's/^/    /'
    remarks=$(printf '%s\n' "$output" | grep -E '^[EWIP]: ')
    others=$(printf '%s\n' "$remarks" | grep -vE '^W: [^ ]+ url-homepage-missing( |$)' | grep .)
    e2e_check "appstreamcli validate --pedantic --no-net finds nothing in $(basename "$info") but url-homepage-missing${others:+: $others}" \
        [ -z "$others" -a \( $code -eq 0 -o -n "$remarks" \) ]
done
mime=$prefix/share/mime
e2e_check "the file type's XML is well formed" xmllint --noout "$mime/packages/trimarka.xml"
export XDG_DATA_DIRS=$prefix/share
export XDG_DATA_HOME=$E2E_WORK/no-user-data
output=$(update-mime-database "$mime" 2>&1)
echo "update-mime-database: ${output:-no output}"
e2e_check "update-mime-database reads the file type without a word" [ -z "$output" ]
output=$(update-desktop-database "$prefix/share/applications" 2>&1)
e2e_check "update-desktop-database reads the menu entries without a word (${output:-no output})" [ -z "$output" ]

# --- The entries name what the tree holds.
entry_value() { sed -n "s/^$2=//p" "$prefix/share/applications/$1.desktop" | head -n1; }
for id in org.trimarka.qz org.trimarka.qz.editor; do
    program=$(entry_value "$id" Exec | cut -d' ' -f1)
    e2e_check "$id runs $program, which is installed, with the file clicked (Exec=$(entry_value "$id" Exec))" \
        [ -x "$prefix/bin/$program" -a "$(entry_value "$id" Exec)" = "$program %f" ]
    e2e_expect "$id's icon" "$(entry_value "$id" Icon)" "$id"
    e2e_expect "$id's file type" "$(entry_value "$id" MimeType)" "application/x-trimarka-quiz;"
    e2e_expect "$id's description is for the same program" \
        "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$prefix/share/metainfo/$id.metainfo.xml")" \
        "$id.desktop"
done
e2e_expect "the game's categories" "$(entry_value org.trimarka.qz Categories)" "Education;Game;"
e2e_expect "the editor's categories" "$(entry_value org.trimarka.qz.editor Categories)" "Education;"
e2e_check "both entries have Russian names, generic names and comments" \
    [ "$(cat "$prefix"/share/applications/*.desktop | grep -cE '^(Name|GenericName|Comment)\[ru\]=')" -eq 6 ]

# --- A .qz file on a desktop whose only data folder is the tree.
files=$E2E_WORK/files
mkdir -p "$files"
e2e_empty_question_file "$files/Викторина 7 класс.qz"
head -c 100 /dev/urandom >"$files/noise.qz"
for file in "$files/Викторина 7 класс.qz" "$files/noise.qz"; do
    e2e_expect "xdg-mime query filetype $(basename "$file")" \
        "$(xdg-mime query filetype "$file")" "application/x-trimarka-quiz"
    e2e_expect "GIO's type of $(basename "$file") (as xdg-mime on GNOME)" \
        "$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$file")" "application/x-trimarka-quiz"
done
e2e_check "GIO names the type's icon first ($(gio info -a standard::icon "$files/noise.qz" | sed -n 's/.*standard::icon: //p'))" \
    sh -c "gio info -a standard::icon '$files/noise.qz' | grep -q 'standard::icon: application-x-trimarka-quiz,'"
e2e_expect "xdg-mime query default application/x-trimarka-quiz" \
    "$(xdg-mime query default application/x-trimarka-quiz)" "org.trimarka.qz.desktop"
# GIO leaves out an entry whose TryExec program is not on the PATH.
PATH=$prefix/bin:$PATH gio mime application/x-trimarka-quiz >"$E2E_WORK/gio-mime.txt" 2>&1
sed 's/^/    /' "$E2E_WORK/gio-mime.txt"
e2e_check "GIO opens the type with the game by default" \
    grep -q '^Default application for .*: org.trimarka.qz.desktop$' "$E2E_WORK/gio-mime.txt"
e2e_check "GIO offers the editor for it too (Open with)" \
    sh -c "sed -n '/^Registered applications/,/^Recommended/p' '$E2E_WORK/gio-mime.txt' | grep -q 'org.trimarka.qz.editor.desktop'"
unset XDG_DATA_DIRS XDG_DATA_HOME

# --- The tree moved elsewhere still runs.
moved="$E2E_WORK/moved tree/usr"
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
mkdir -p "$E2E_WORK/elsewhere"
cd "$E2E_WORK/elsewhere" || exit 1
e2e_expect "the moved game's --version" "$(QT_QPA_PLATFORM=offscreen "$moved/bin/qz" --version 2>/dev/null)" \
    "qz $version"
e2e_expect "the moved editor's --version" \
    "$(QT_QPA_PLATFORM=offscreen "$moved/bin/KvizorEditor" --version 2>/dev/null)" "KvizorEditor $version"
"$moved/bin/qztool" check "$moved/share/trimarka/default.qz" >"$E2E_WORK/check.txt" 2>&1
code=$?
e2e_check "the moved qztool finds the installed default.qz playable (exit code $code)" [ "$code" -eq 0 ]
QT_QPA_PLATFORM=offscreen "$moved/bin/qz" --no-such-option >/dev/null 2>"$E2E_WORK/usage.txt"
code=$?
e2e_check "an unknown option gives exit code 2 (got $code) and the usage on standard error" \
    sh -c "[ $code -eq 2 ] && grep -q -- '--screen <N>' '$E2E_WORK/usage.txt'"

e2e_finish "install"
