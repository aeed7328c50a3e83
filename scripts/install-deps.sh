#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running and testing need and that
# are missing, on Debian 12 or 13. Every library the build looks for has its
# own development package here, and no package names a compiler's version, so
# the list holds on both releases. Runs apt-get as root, through sudo
# otherwise; asks nothing.
#
# scripts/install-deps.sh --windows: also what the Windows build needs (the
# MinGW-w64 cross compilers, Debian's MinGW zlib, apt-get source's helpers,
# the icon maker, the installer maker, and Wine and lame to try the result).
# Further arguments are more packages to install.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
  libsndfile1-dev libpulse-dev libfontconfig-dev libgl-dev libminizip-dev zlib1g-dev unzip
  qt6-speech-dev qt6-declarative-dev libqt6texttospeech6 qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  fonts-liberation fonts-dejavu-core fp-utils poppler-utils
  util-linux clang libclang-rt-dev git
  clang-format lld ccache ninja-build
  xvfb x11-xkb-utils openbox xdotool imagemagick x11-utils
  pulseaudio pulseaudio-utils sox xchm xdg-utils tesseract-ocr
  dpkg-dev fakeroot file desktop-file-utils appstream shared-mime-info libxml2-utils
  libglib2.0-bin libfile-mimeinfo-perl librsvg2-bin
  libx11-dev libxtst-dev dbus-daemon
  lintian reuse groff man-db
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
)
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev dpkg-dev ninja-build
  nsis wine wine64 lame icoutils
)
if [ "${1:-}" = --windows ]; then
  shift
  packages+=("${windows_packages[@]}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
