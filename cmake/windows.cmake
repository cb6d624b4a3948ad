# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program. Included from the top-level CMakeLists.txt when
# building for Windows (scripts/windows); its installers, the MSI and the
# portable .zip are made from the built program by packaging/windows/package.sh.

set(ZINF_VENDOR "Classe IIIA di Velmarzo")

# A window program, not a console one; the icon Explorer shows is the
# window's icon, and the version Explorer shows is the project's.
set_target_properties(zinfarole PROPERTIES WIN32_EXECUTABLE TRUE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zinfarole_version.h.in
               ${CMAKE_BINARY_DIR}/zinfarole_version.h @ONLY)
target_sources(zinfarole PRIVATE ${PROJECT_SOURCE_DIR}/window/platform/zinfarole.rc)
target_include_directories(zinfarole PRIVATE ${CMAKE_BINARY_DIR})

# What the packaging script needs to know: the version and the publisher,
# declared once, here and in project(); where the Qt source that the program
# is built with is, for its licences, and the Debian source package it came
# from (scripts/windows names both).
set(ZINF_QT_SOURCE_DIR "" CACHE PATH "The Qt source the program is built with")
set(ZINF_QT_DOWNLOAD_DIR "" CACHE PATH "Debian's qt6-base source package files of that source")
file(WRITE ${CMAKE_BINARY_DIR}/windows-release.env.tmp
     "ZINF_VERSION='${PROJECT_VERSION}'\nZINF_VENDOR='${ZINF_VENDOR}'\n"
     "ZINF_QT_SOURCE_DIR='${ZINF_QT_SOURCE_DIR}'\nZINF_QT_DOWNLOAD_DIR='${ZINF_QT_DOWNLOAD_DIR}'\n")
file(COPY_FILE ${CMAKE_BINARY_DIR}/windows-release.env.tmp ${CMAKE_BINARY_DIR}/windows-release.env
     ONLY_IF_DIFFERENT)

install(TARGETS zinfarole RUNTIME DESTINATION .)
