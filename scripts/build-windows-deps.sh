#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds, for 64-bit Windows, the libraries the programs use, from Debian's
# own source packages of the very versions the Linux build uses: Qt's base,
# zlib's minizip, libsndfile and the codecs Debian's libsndfile links.
# Debian's MinGW-w64
# (cmake/mingw-w64-x86_64.cmake) compiles them; Debian's host Qt tools of the
# same version (moc, rcc, uic) serve the cross-built Qt. zlib, the compiler's
# runtime and Qt's Russian translation are Debian's own builds, copied in.
#
# The sources come with apt-get source from the Debian mirror the system's
# apt already uses, through a private apt configuration (deb-src entries,
# lists and downloads of its own), so the system's apt setup is not touched.
# A step whose source the mirror does not serve waits: the run ends with
# status 3 and a later run builds it once the source comes.
#
# The result, a prefix with bin/ (every DLL a program needs), lib/, include/,
# plugins/ and translations/, is kept outside the tree in
# $TRIMARKA_WINDOWS_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/trimarka-windows)
# under a folder named for the versions, so a second run only prints where it
# is; a run stopped halfway goes on where it stopped. The last line printed is
# the prefix. Builds run under nice -n 10.
#
# With --cached it builds and installs nothing: it prints the prefix when the
# libraries are built already, and ends with status 4 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
cached_only=false
if [ "${1:-}" = --cached ]; then
    cached_only=true
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || exit 4
else
    scripts/install-deps.sh --windows
fi

# Bumped when what is built or how changes, so an older prefix is not reused.
recipe=1
triplet=x86_64-w64-mingw32
mingw_root=/usr/$triplet
jobs=$(nproc)
cache=${TRIMARKA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trimarka-windows}

# The source package and version that built an installed binary package.
source_of() {
    dpkg-query -W -f '${source:Package} ${source:Version}\n' "$1"
}

# What the Linux build uses: Qt of the host tools, minizip, libsndfile and
# every library Debian's libsndfile links but the C library.
versions() {
    source_of qt6-base-dev-tools
    source_of qt6-translations-l10n
    source_of libminizip-dev
    source_of libsndfile1
    local dep
    for dep in $(dpkg-query -W -f '${Depends}' libsndfile1 | tr ',' '\n' |
        sed 's/|.*//; s/(.*)//; s/:.*//' | tr -d ' '); do
        [ "$dep" = libc6 ] || source_of "$dep"
    done
}
versions_list=$(versions | sort -u)
# The source version of each package, by name.
declare -A version
while read -r name ver; do version[$name]=$ver; done <<<"$versions_list"

minizip_source=$(source_of libminizip-dev | cut -d' ' -f1)
qt_version=$(dpkg-query -W -f '${Version}' qt6-base-dev-tools | sed 's/[+~-].*//')
compiler=$($triplet-g++-posix -dumpversion)
key=qt$qt_version-$(printf '%s\n' "$versions_list" "recipe $recipe" "g++ $compiler" |
    cat - cmake/mingw-w64-x86_64.cmake | sha256sum | cut -c1-12)
dir=$cache/$key
prefix=$dir/prefix
if [ -f "$dir/stamp" ]; then
    $cached_only || echo "Windows libraries already built: $prefix"
    echo "$prefix"
    exit 0
fi
$cached_only && exit 4

echo "Building the Windows libraries in $dir from these Debian source packages:"
echo "  ${versions_list//$'\n'/$'\n'  }"
mkdir -p "$dir/logs" "$dir/done" "$cache/sources"
touch "$dir/unserved"
logs=$dir/logs
build=$dir/build
started=$SECONDS

# Runs a step with its output in logs/<name>.log; on failure shows its end.
# The step runs as a job of its own, so that set -e holds inside it.
step() {
    local name=$1
    shift
    local t=$SECONDS
    printf '== %-16s' "$name"
    ("$@") >"$logs/$name.log" 2>&1 &
    if wait $!; then
        printf ' %4d s\n' $((SECONDS - t))
    else
        echo " failed; the end of $logs/$name.log:"
        tail -n 40 "$logs/$name.log"
        exit 1
    fi
}

# A private apt configuration whose deb-src entries are the Debian entries the
# system's apt reads (same URIs, suites and components).
apt_dir=$cache/apt
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
)
# As root apt downloads as the user _apt, who may not enter a cache in a home.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)

fetch_sources() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        "Identifier: Packages" "Origin: Debian" | sort -u |
        while read -r uri suite component; do
            echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $component"
        done >"$apt_dir/sources.list"
    if [ ! -s "$apt_dir/sources.list" ]; then
        echo "apt reads no Debian archive here (run apt-get update)"
        return 1
    fi
    cat "$apt_dir/sources.list"
    apt-get "${apt_options[@]}" update
    # A source the mirror does not serve is named in unserved; the steps
    # that need it wait for a later run.
    local name
    : >"$dir/unserved"
    for name in "${!version[@]}"; do
        [ "$name" != qt6-translations ] || continue
        [ -f "$cache/sources/$name.done-${version[$name]#*:}" ] && continue
        if (cd "$cache/sources" &&
            apt-get "${apt_options[@]}" source --download-only "$name=${version[$name]}"); then
            touch "$cache/sources/$name.done-${version[$name]#*:}"
        else
            echo "$name" >>"$dir/unserved"
        fi
    done
}

# Unpacks a source package, Debian's patches applied, into build/<name>; one
# unpacked by a run that stopped is kept, so its build goes on.
unpack() {
    local name=$1
    [ -f "$build/$name/.unpacked" ] && return
    rm -rf "${build:?}/$name"
    mkdir -p "$build"
    # apt checked the files against the archive's signed index.
    dpkg-source --no-copy -x "$cache/sources/${name}_${version[$name]#*:}.dsc" "$build/$name"
    touch "$build/$name/.unpacked"
}

# Runs a build command for the machine's other users' sake at low priority.
low() { nice -n 10 "$@"; }

# Configures, builds and installs a CMake project of build/<name>.
cmake_project() {
    local name=$1
    shift
    low cmake -S "$build/$name" -B "$build/$name-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRIMARKA_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF "$@"
    low cmake --build "$build/$name-build" -j"$jobs"
    cmake --install "$build/$name-build"
}

# Configures, builds and installs an Autotools project of build/<name>.
autotools_project() {
    local name=$1
    shift
    (cd "$build/$name" &&
        low ./configure --host=$triplet --prefix="$prefix" \
            CC=$triplet-gcc-posix CXX=$triplet-g++-posix \
            CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
            PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
            --enable-shared --disable-static "$@" &&
        low make -j"$jobs" && make install)
}

# The compiler's runtime and zlib, Debian's MinGW builds, beside the DLLs.
runtime() {
    mkdir -p "$prefix/bin" "$prefix/share/cmake"
    cp "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)" \
        "$($triplet-g++-posix -print-file-name=libgcc_s_seh-1.dll)" \
        "$mingw_root/lib/libwinpthread-1.dll" "$mingw_root/lib/zlib1.dll" "$prefix/bin/"
    cp "$here/cmake/mingw-w64-x86_64.cmake" "$toolchain"
}

# The LIBRARY statements of the .def files would name DLLs other than those
# built (ogg.dll for libogg.dll), and GNU ld takes none without a name.
drop_def_names() {
    sed -i '/^LIBRARY\b/d' "$@"
}

ogg() {
    unpack libogg
    drop_def_names "$build"/libogg/win32/*.def
    cmake_project libogg -DINSTALL_DOCS=OFF
}

vorbis() {
    unpack libvorbis
    drop_def_names "$build"/libvorbis/win32/*.def
    cmake_project libvorbis
}

flac() {
    unpack flac
    cmake_project flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
        -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF
}

opus() {
    unpack opus
    # The release's tarball lacks a file its CMakeLists.txt includes. Its
    # configure fortifies calls unless told not to, which MinGW does only
    # with libssp.
    autotools_project opus --disable-doc --disable-extra-programs --disable-stack-protector \
        CPPFLAGS="-I$prefix/include -D_FORTIFY_SOURCE=0"
}

mpg123() {
    unpack mpg123
    autotools_project mpg123 --with-cpu=x86-64 --enable-network=no --enable-modules=no
}

lame() {
    unpack lame
    # The export list names a function the library no longer has, which the
    # ELF linker ignores and GNU ld for Windows refuses.
    sed -i '/^lame_init_old$/d' "$build/lame/include/libmp3lame.sym"
    autotools_project lame --disable-frontend --disable-gtktest --disable-analyzer-hooks
}

sndfile() {
    unpack libsndfile
    cmake_project libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_REGTEST=OFF \
        -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON \
        -DINSTALL_PKGCONFIG_MODULE=ON
}

# Qt's base with what the programs use: Core, Gui (with the jpeg, gif and
# ico readers), Widgets, PrintSupport and Test; Debian's host tools build it.
# Debian's tarball lacks wintab, so tablet events go; the Windows platform
# plugin does not compile without OpenGL, so that stays (loaded at run time);
# Direct2D stays too: Qt builds its DirectWrite font engine, which the
# printing engine calls, only with it.
qt_base() {
    unpack qt6-base
    low cmake -S "$build/qt6-base" -B "$build/qt6-base-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTRIMARKA_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_system_zlib=ON \
        -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_jpeg=ON -DFEATURE_gif=ON \
        -DFEATURE_ico=ON -DFEATURE_direct2d=ON
    low cmake --build "$build/qt6-base-build" -j"$jobs"
    cmake --install "$build/qt6-base-build"
}

# Qt's own Russian texts (dialog buttons and the like): the file Debian's
# qt6-translations-l10n installs for the Linux build, the same on any system.
qt_translations() {
    mkdir -p "$prefix/translations"
    cp "$(dpkg -L qt6-translations-l10n | grep '/qtbase_ru\.qm$')" "$prefix/translations/"
}

# zlib's minizip, which reads the ZIP after a question file's records: its
# reader alone (the programs give it their own file functions), as a static
# library with the pkg-config file Linux has. Its source is minizip's own in
# Debian 12 and zlib's in Debian 13.
minizip() {
    unpack "$minizip_source"
    local folder objects=() file
    folder=$(dirname "$(find "$build/$minizip_source" -name unzip.c -path '*minizip*' | head -n1)")
    for file in ioapi unzip; do
        low $triplet-gcc-posix -O2 -Wall -DNOUNCRYPT -c "$folder/$file.c" -o "$folder/$file.o"
        objects+=("$folder/$file.o")
    done
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/minizip"
    $triplet-ar rcs "$prefix/lib/libminizip.a" "${objects[@]}"
    cp "$folder/ioapi.h" "$folder/unzip.h" "$folder/zip.h" "$prefix/include/minizip/"
    cat >"$prefix/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/minizip

Name: minizip
Description: zlib's minizip, its reader
Version: ${version[$minizip_source]#*:}
Libs: -L\${libdir} -lminizip -lz
Cflags: -I\${includedir}
PC
}

# The steps in order, each with the source packages it needs. A step done is
# not done again, so a run stopped halfway goes on where it stopped.
steps=(
    "fetch_sources"
    "runtime"
    "ogg libogg"
    "vorbis libvorbis"
    "flac flac"
    "opus opus"
    "mpg123 mpg123"
    "lame lame"
    "sndfile libsndfile"
    "qt_base qt6-base"
    "qt_translations"
    "minizip $minizip_source"
)
toolchain=$prefix/share/cmake/mingw-w64-x86_64.cmake
waiting=()
for entry in "${steps[@]}"; do
    read -r name needs <<<"$entry"
    [ -f "$dir/done/$name" ] && continue
    unserved=$(tr ' ' '\n' <<<"$needs" | grep -xFf - "$dir/unserved" | tr '\n' ' ' || true)
    if [ -n "$unserved" ]; then
        echo "== $name waits: the mirror does not serve the source of $unserved"
        waiting+=("$name")
        continue
    fi
    step "$name" "$name"
    # Sources not served are asked for again on the next run.
    if [ "$name" != fetch_sources ] || [ ! -s "$dir/unserved" ]; then
        touch "$dir/done/$name"
    fi
    # A step done needs its source and build folders no more.
    [ -z "$needs" ] || rm -rf "${build:?}/${needs%% *}" "$build/${needs%% *}-build"
done

# Every DLL a DLL of the prefix loads is in bin/ or is Windows' own.
check_dlls() {
    "$here/scripts/check-windows-dlls.sh" "$prefix" "$prefix/bin"
}
step check_dlls check_dlls

printf '%s\n' "$versions_list" >"$prefix/versions.txt"
echo "Built in $((SECONDS - started)) s: $prefix"
if [ ${#waiting[@]} -gt 0 ]; then
    echo "Not built yet: ${waiting[*]} (run again once the mirror serves their sources)"
    echo "$prefix"
    exit 3
fi
rm -rf "$build"
touch "$dir/stamp"
echo "$prefix"
