#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Windows installer and the portable folder of the programs:
#   build-windows/trimarka-<version>-win64-setup.exe  (NSIS, 64-bit, Unicode)
#   build-windows/trimarka-<version>-win64.zip        (runs where it is unpacked)
# after building them (scripts/build-windows.sh). Both hold the same files:
# the programs, the DLLs and Qt plugins they load, their sounds, pictures,
# default.qz and help, and under licenses/ the licences of all of it with
# where the libraries' sources come from. Fails when a shipped file loads a
# DLL that is neither shipped nor Windows' own.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

scripts/build-windows.sh
build=$here/build-windows
prefix=$(sed -n 's/^TRIMARKA_WINDOWS_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=trimarka-$version-win64
stage=$build/stage/$name
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage" --strip

# The licences: ours, and the copyright file of every Debian source package
# the libraries were built from (kept with the sources by the libraries'
# build), with zlib's and the compiler runtime's from Debian's MinGW packages.
licenses=$stage/licenses
mkdir -p "$licenses"
cache=$(dirname "$(dirname "$prefix")")
while read -r source version_of; do
    tarball=$(find "$cache/sources" -maxdepth 1 -name "${source}_${version_of#*:}.debian.tar.*" | head -n 1)
    if [ -n "$tarball" ]; then
        tar -xOf "$tarball" debian/copyright >"$licenses/$source.txt"
    else
        # Qt's translations, copied from Debian's own package.
        cp /usr/share/doc/qt6-translations-l10n/copyright "$licenses/$source.txt"
    fi
done <"$prefix/versions.txt"
cp /usr/share/doc/libz-mingw-w64/copyright "$licenses/zlib-mingw-w64.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$licenses/mingw-w64.txt"
cp "/usr/share/doc/gcc-mingw-w64-base/copyright" "$licenses/gcc-mingw-w64.txt"
sources=$(sed 's/^/  /' "$prefix/versions.txt")
cat >"$licenses/README.txt" <<TEXT
«Тримарка» ${version}: игра, редактор вопросов и qztool — свободные программы
под лицензией GNU GPL 3 или новее (LICENSE.txt).

Библиотеки рядом с программами (Qt6*.dll и plugins\\ — Qt под GNU LGPL 3;
libsndfile.dll, libmpg123-0.dll, libmp3lame-0.dll — под GNU LGPL 2.1/2;
libogg, libvorbis, libFLAC, libopus — под лицензиями BSD; zlib1.dll — под
лицензией zlib; libstdc++, libgcc_s, libwinpthread — среда выполнения
компилятора GCC с её исключением) собраны без изменений из исходных пакетов
Debian этих версий:
${sources}
сценарием scripts/build-windows-deps.sh из исходного кода «Тримарки»
(Debian MinGW-w64). Исходный код каждой библиотеки можно получить командой
«apt-get source <пакет>=<версия>» из архива Debian или в snapshot.debian.org;
её можно заменить своей сборкой той же версии с тем же именем DLL. Тексты
лицензий и авторские права каждой — в файлах этой папки.

The libraries beside the programs are built unmodified from the Debian source
packages listed above by scripts/build-windows-deps.sh; Qt is under the GNU
LGPL 3. Each library's copyright and licence are in this folder.
TEXT

# Every DLL a shipped program or DLL loads is shipped or Windows' own.
scripts/check-windows-dlls.sh "$stage" "$stage"

# The uninstaller removes exactly the files installed, then their folders.
files=$build/stage/files.nsh
(
    cd "$stage"
    find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$files"

setup=$build/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" \
    -DOUTFILE="$setup" -DICON="$build/data/windows/qz.ico" data/windows/installer.nsi

zip=$build/$name.zip
rm -f "$zip"
(cd "$build/stage" && cmake -E tar cf "$zip" --format=zip "$name")

echo "$setup: $(du -h "$setup" | cut -f1)"
echo "$zip: $(du -h "$zip" | cut -f1)"
