# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Release builds on Debian take the distribution's own compiler and linker
# flags, hardening included, so that the program built here and the one a
# Debian maintainer would build are the same program. Other build types keep
# their own flags: the sanitizer and debug builds of the tests need them.

option(ZINF_DEBIAN_FLAGS "Release builds use the flags of dpkg-buildflags" ON)

find_program(ZINF_DPKG_BUILDFLAGS dpkg-buildflags)

if(ZINF_DEBIAN_FLAGS AND ZINF_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ZINF_SANITIZE)
  foreach(var CXXFLAGS CPPFLAGS LDFLAGS)
    # Run from the source folder: the -ffile-prefix-map it adds names the
    # folder it runs in.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${ZINF_DPKG_BUILDFLAGS} --get ${var}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE zinf_${var}
      OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  # Debian 12's dpkg stops short of two protections that later dpkg adds by
  # default and that hardening-check looks for: stack clash protection and,
  # on x86, control-flow protection.
  set(zinf_extra "-fstack-clash-protection")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    string(APPEND zinf_extra " -fcf-protection")
  endif()

  # The build folder's name must not reach the program either (it lies
  # inside the source folder, so dpkg's map would leave a different name
  # for each folder), or two builds of one commit would differ in the
  # debug information that the build id is computed over.
  string(APPEND zinf_extra " -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")

  set(CMAKE_CXX_FLAGS_RELEASE "${zinf_CXXFLAGS} ${zinf_CPPFLAGS} ${zinf_extra} -DNDEBUG")
  set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${zinf_LDFLAGS}")
  message(STATUS "Release flags from dpkg-buildflags: ${CMAKE_CXX_FLAGS_RELEASE}; ${CMAKE_EXE_LINKER_FLAGS_RELEASE}")
endif()
