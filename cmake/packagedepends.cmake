# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS in
# package.cmake), in CPack's own scope: asks dpkg-shlibdeps, as CPack would,
# for the packages of the libraries the staged files link, but as two fields:
# those of the programs are Depends; those only the speech module links (Qt's
# speech library) are Recommends, since the game plays without them and only
# reads nothing aloud. Each goes before the field's packages named by hand.

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs LIST_DIRECTORIES false "${root}/bin/*")
file(GLOB_RECURSE modules LIST_DIRECTORIES false "${root}/*/trimarka-speech.so")
if(NOT programs OR NOT modules)
  message(FATAL_ERROR "packagedepends.cmake: no programs or no speech module in ${root}")
endif()

# dpkg-shlibdeps wants a source package's folder to run in.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(WRITE "${work}/debian/control" "")
execute_process(
  COMMAND dpkg-shlibdeps -O --ignore-missing-info -dDepends ${programs} -dRecommends ${modules}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE found ERROR_VARIABLE complaints RESULT_VARIABLE failed)
file(REMOVE_RECURSE "${work}")
if(failed)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${complaints}")
endif()

foreach(field Depends Recommends)
  string(TOUPPER ${field} upper)
  if(found MATCHES "shlibs:${field}=([^\n]*)")
    set(libraries "${CMAKE_MATCH_1}")
    if(CPACK_DEBIAN_PACKAGE_${upper})
      string(APPEND libraries ", ${CPACK_DEBIAN_PACKAGE_${upper}}")
    endif()
    set(CPACK_DEBIAN_PACKAGE_${upper} "${libraries}")
  endif()
endforeach()
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
message(STATUS "Recommends: ${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
