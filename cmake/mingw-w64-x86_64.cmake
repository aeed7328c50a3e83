# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (packages
# g++-mingw-w64-x86-64-posix and gcc-mingw-w64-x86-64-posix: POSIX threads,
# which std::thread and Qt need).
#
# Libraries, headers, CMake packages and pkg-config files are looked for only
# in Debian's MinGW tree (/usr/x86_64-w64-mingw32) and in the prefix that
# scripts/build-windows-deps.sh fills. That prefix is, first found:
# the variable TRIMARKA_WINDOWS_PREFIX (-D), the environment variable of that
# name, or the Qt prefix whose lib/cmake/Qt6/qt.toolchain.cmake loads this file
# through QT_CHAINLOAD_TOOLCHAIN_FILE.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRIMARKA_MINGW_TRIPLET x86_64-w64-mingw32)
set(TRIMARKA_MINGW_ROOT /usr/${TRIMARKA_MINGW_TRIPLET})
set(CMAKE_C_COMPILER ${TRIMARKA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIMARKA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIMARKA_MINGW_TRIPLET}-windres)

if(NOT TRIMARKA_WINDOWS_PREFIX)
  if(DEFINED ENV{TRIMARKA_WINDOWS_PREFIX})
    set(TRIMARKA_WINDOWS_PREFIX "$ENV{TRIMARKA_WINDOWS_PREFIX}")
  elseif(CMAKE_TOOLCHAIN_FILE MATCHES "/lib/cmake/Qt6/qt\\.toolchain\\.cmake$")
    get_filename_component(TRIMARKA_WINDOWS_PREFIX "${CMAKE_TOOLCHAIN_FILE}/../../../.."
                           ABSOLUTE)
  endif()
endif()
# try_compile projects read this file again and see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRIMARKA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${TRIMARKA_MINGW_ROOT})
set(trimarka_pkgconfig_dirs ${TRIMARKA_MINGW_ROOT}/lib/pkgconfig)
if(TRIMARKA_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${TRIMARKA_WINDOWS_PREFIX}")
  list(PREPEND trimarka_pkgconfig_dirs "${TRIMARKA_WINDOWS_PREFIX}/lib/pkgconfig")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (the host's) reads the Windows libraries' files only.
list(JOIN trimarka_pkgconfig_dirs ":" trimarka_pkgconfig_dirs)
set(ENV{PKG_CONFIG_LIBDIR} "${trimarka_pkgconfig_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
unset(trimarka_pkgconfig_dirs)
