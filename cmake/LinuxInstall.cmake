# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Linux desktop installs beside the program. The Debian package
# (debian/) is made from this install; its own tools strip the program,
# compress the manual page and add the copyright file and the changelog.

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
install(FILES data/zinfarole.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
