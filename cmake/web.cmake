# SPDX-FileCopyrightText: 2027 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game for web browsers. Included from the top-level CMakeLists.txt when
# building with Qt for WebAssembly (scripts/web): the page, the program and
# what it loads, gathered in page/ of the build folder, ready for any static
# web server.

# The game's boxes wait in exec() for the pupil's answer; in a browser a
# program can wait only by being unwound and resumed (asyncify). Optimized
# for size: the page has to travel over the network.
target_link_options(zinfarole PRIVATE -sASYNCIFY -Os)
# One file that opens from a USB stick: the program inside its script, as
# base64, since a page opened as a file may fetch nothing.
option(ZINF_WEB_SINGLE_FILE "Put the WebAssembly program inside zinfarole.js" OFF)
if(ZINF_WEB_SINGLE_FILE)
  target_link_options(zinfarole PRIVATE -sSINGLE_FILE=1)
endif()

set(ZINF_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(zinfarole PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZINF_PAGE_DIR})

# The page itself, its icon (the window's), and Qt's loader, which it uses
# to start the program.
configure_file(${PROJECT_SOURCE_DIR}/window/platform/web.html ${ZINF_PAGE_DIR}/index.html COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/window/assets/tavola_icon_64.png ${ZINF_PAGE_DIR}/zinfarole.png COPYONLY)
find_file(ZINF_QTLOADER qtloader.js PATHS ${QT6_INSTALL_PREFIX}/plugins/platforms
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${ZINF_QTLOADER} ${ZINF_PAGE_DIR}/qtloader.js COPYONLY)

# The licences of what the page carries: the game's, and the fonts' (their
# Debian package's copyright file, which holds the SIL Open Font License).
configure_file(${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt ${ZINF_PAGE_DIR}/licenze/GPL-3.0-or-later.txt
               COPYONLY)
find_file(ZINF_FONTS_COPYRIGHT copyright PATHS /usr/share/doc/fonts-liberation2
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${ZINF_FONTS_COPYRIGHT} ${ZINF_PAGE_DIR}/licenze/caratteri-Liberation.txt COPYONLY)
