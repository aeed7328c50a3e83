# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of both programs, made by "cpack -G DEB" in the build
# folder (scripts/package.sh). Installs under /usr; the menu, icon and file type
# caches are brought up to date by the triggers of the packages that own them,
# so the package needs no scripts of its own and leaves nothing on removal.

set(TRIMARKA_MAINTAINER "Trimarka team <team@trimarka.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trimarka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TRIMARKA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom quiz played as noughts and crosses, with its editor")
# CPack puts the summary first and indents these lines, marking the empty one.
set(CPACK_PACKAGE_DESCRIPTION
    "Trimarka is a quiz for two teams, the crosses and the noughts, on one
projector screen. The presenter opens a cell of the board, the team answers
its question, and a right answer gives the cell to that team, a wrong one to
the other. Three in a row sounds a fanfare.

The package holds the game (qz), the question editor (KvizorEditor), in
which a teacher writes the 63 questions of a quiz or imports them from text
and spreadsheets, and qztool, which does the import, the export, the check
and the printed answer key from the command line.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRIMARKA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The packages of the libraries the programs link, found by dpkg-shlibdeps, go
# before those named here: as Depends, but those only the speech module links as
# Recommends (packagedepends.cmake, run in CPack's stead once the files are
# staged).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packagedepends.cmake)
# What dpkg-shlibdeps cannot see in the programs' links: Qt's window system
# plugin and its Russian texts, the sound libraries the game loads when it first
# plays (libsndfile from 1.1.0 on, which decodes MP3, and libpulse) and the
# sound server libpulse talks to, the fonts the windows are laid out for, and
# the programs the editor hands its help and pages to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, libsndfile1 (>= 1.1.0), libpulse0, pulseaudio | pipewire-pulse, fonts-liberation, fonts-dejavu-core, xdg-utils, xchm")
# Reading aloud, which the game does without (one line says so): Qt's speech
# engine over the speech service, and the service with espeak-ng's voices.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
