# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Linux desktop installs beside the program, and the Debian package
# made from it by CPack.

include(GNUInstallDirs)

# The desktop entry and the metainfo, named after the application id and
# naming it inside.
configure_file(data/zinfarole.desktop.in ${CMAKE_BINARY_DIR}/data/${ZINF_APP_ID}.desktop @ONLY)
configure_file(data/zinfarole.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${ZINF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${ZINF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${ZINF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The 32 x 32 icon is the window's own; menus and software
# centres want it larger, so the same drawing comes at 64, 128 and 256.
install(FILES window/assets/tavola_icon_32.xpm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${ZINF_APP_ID}.xpm)
foreach(size 64 128 256)
  install(FILES window/assets/tavola_icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZINF_APP_ID}.png)
endforeach()

# A stripped install (cpack, or cmake --install --strip) drops also what
# plain strip keeps: the compiler's version stamps, as Debian's own tools do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zinfarole\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Debian wants the manual page and the changelog compressed at the highest
# level and without the name and time that gzip would otherwise store, which
# would make every build differ.
find_program(ZINF_GZIP gzip REQUIRED)
set(zinf_gz_dir ${CMAKE_BINARY_DIR}/compressed)
set(zinf_gz_files)
foreach(pair "data/zinfarole.1=zinfarole.1" "packaging/debian/changelog=changelog")
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 src)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${zinf_gz_dir}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zinf_gz_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${src} ${zinf_gz_dir}/${name}
    COMMAND ${ZINF_GZIP} -9nf ${zinf_gz_dir}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/${src}
    VERBATIM)
  list(APPEND zinf_gz_files ${zinf_gz_dir}/${name}.gz)
endforeach()
add_custom_target(zinf_compressed_docs ALL DEPENDS ${zinf_gz_files})

install(FILES ${zinf_gz_dir}/zinfarole.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zinf_gz_dir}/changelog.gz packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zinfarole)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zinfarole)
set(CPACK_PACKAGE_VENDOR "Classe IIIA di Velmarzo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom drill game for practising proportions")
set(CPACK_PACKAGE_DESCRIPTION
"Giocare con le zinfarole shows a proportion of four whole numbers,
a : b = c : d, with one term replaced by X. The pupil types the missing
term and presses Enter; the game says whether the answer is right, keeps
the tallies of right, wrong and all answers, and offers the next problem.

The teacher may set the time of day at which the game ends. The interface
is Italian; the game reads and writes no files and keeps no settings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The project has no mail address of its own; localhost says so rather than
# invent one (see the lintian overrides).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Classe IIIA di Velmarzo <classe3a@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Used at run time without being linked, so the library scan cannot see them:
# the fonts the window is drawn with, Qt's Italian buttons, the sound
# library loaded at the first beep and the sound theme whose bell it plays. The X11 platform plugin and the
# input-method plugins come with libqt6gui6, which the scan finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, libcanberra0, sound-theme-freedesktop")
# The end-time beep reaches a PulseAudio or PipeWire desktop through this.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
# Read by cpack itself: the archive's file times come from the last commit.
set(CPACK_ZINF_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianPackageTime.cmake)
include(CPack)
