# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's hardening flags, as its packages are built with them: what
# dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all (stack
# protector, format checks, fortified calls, full RELRO, immediate binding, and
# whatever else the release adds). They apply to every target, so the suites
# test the programs as the package ships them. On by default except in the
# sanitizer and fuzz builds; the build type alone chooses the optimisation and
# the debug information, and the fortified calls (-D_FORTIFY_SOURCE, from
# CPPFLAGS, which CMake does not read) come only with an optimised build type,
# since they need the optimiser. Needs dpkg-buildflags (Debian package dpkg-dev).

if(TRIMARKA_SANITIZE OR TRIMARKA_FUZZ)
  set(trimarka_harden_default OFF)
else()
  set(trimarka_harden_default ON)
endif()
option(TRIMARKA_HARDEN "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)"
       ${trimarka_harden_default})
if(NOT TRIMARKA_HARDEN)
  return()
endif()
if(WIN32)
  # Windows' own: the programs and libraries load at a random address (with
  # 64-bit entropy) and their data is not executable.
  add_link_options(-Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
  return()
endif()
if(TRIMARKA_SANITIZE OR TRIMARKA_FUZZ)
  message(FATAL_ERROR "TRIMARKA_HARDEN is for the builds without sanitizers; "
                      "configure with -DTRIMARKA_HARDEN=OFF")
endif()
find_program(TRIMARKA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TRIMARKA_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags (Debian package dpkg-dev) gives the hardening flags: "
                      "install it (scripts/install-deps.sh) or configure with -DTRIMARKA_HARDEN=OFF")
endif()

# trimarka_buildflags(VAR FLAGS): dpkg-buildflags' FLAGS (CXXFLAGS, ...) as a list.
function(trimarka_buildflags var flags)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${TRIMARKA_DPKG_BUILDFLAGS} --get ${flags}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${var} ${value} PARENT_SCOPE)
endfunction()

trimarka_buildflags(trimarka_cxxflags CXXFLAGS)
trimarka_buildflags(trimarka_cppflags CPPFLAGS)
trimarka_buildflags(trimarka_ldflags LDFLAGS)
# Debian's base optimisation and debug flags give way to the build type's, and
# its map of the build folder's path (for reproducible packages) to the
# absolute paths the build's tools show.
list(FILTER trimarka_cxxflags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
set(trimarka_fortify ${trimarka_cppflags})
list(FILTER trimarka_fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE(=.*)?$")
list(FILTER trimarka_cppflags EXCLUDE REGEX "^-D_FORTIFY_SOURCE(=.*)?$")
if(NOT trimarka_fortify)
  message(FATAL_ERROR "dpkg-buildflags gives no -D_FORTIFY_SOURCE with hardening=+all")
endif()

add_compile_options(${trimarka_cxxflags} ${trimarka_cppflags}
                    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${trimarka_fortify}>")
add_link_options(${trimarka_ldflags})
list(JOIN trimarka_cxxflags " " shown_cxxflags)
list(JOIN trimarka_cppflags " " shown_cppflags)
list(JOIN trimarka_ldflags " " shown_ldflags)
message(STATUS "Hardening flags (dpkg-buildflags): ${shown_cxxflags} ${shown_cppflags} "
               "${trimarka_fortify} (optimised builds); linker: ${shown_ldflags}")
