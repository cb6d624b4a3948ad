# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program and its installer. Included from the top-level
# CMakeLists.txt when building for Windows (scripts/windows).

# A window program, not a console one; the icon Explorer shows is the
# window's icon.
set_target_properties(zinfarole PROPERTIES WIN32_EXECUTABLE TRUE)
target_sources(zinfarole PRIVATE ${PROJECT_SOURCE_DIR}/window/platform/zinfarole.rc)

install(TARGETS zinfarole RUNTIME DESTINATION .)

# An NSIS installer: the program in Program Files, a Start-menu entry with
# the icon, and an uninstaller listed in the system's programs.
set(CPACK_GENERATOR NSIS)
# A 64-bit installer for the 64-bit program: it installs into the 64-bit
# Program Files and registers in the 64-bit registry view.
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64)
set(CPACK_PACKAGE_NAME zinfarole)
set(CPACK_PACKAGE_VENDOR "Classe IIIA di Velmarzo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Classroom drill game for practising proportions")
set(CPACK_PACKAGE_FILE_NAME zinfarole-${PROJECT_VERSION}-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY zinfarole)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY zinfarole)
set(CPACK_PACKAGE_EXECUTABLES zinfarole "Giocare con le zinfarole")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Giocare con le zinfarole")
set(CPACK_NSIS_PACKAGE_NAME "Giocare con le zinfarole")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/assets/tavola_icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/window/assets/tavola_icon.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME zinfarole.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
include(CPack)
