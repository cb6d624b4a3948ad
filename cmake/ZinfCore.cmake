# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# zinf_core: the rules and the services they rely on, on QtCore alone, so that
# every rule is tested without a display. The one list of the core's sources:
# the program and the tests link this target, and the fuzzers' own build
# (fuzz/) includes this file to build the same target with clang.
add_library(zinf_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/../runtime/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../runtime/keycodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../runtime/colour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../runtime/datetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../runtime/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../drill/game.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../drill/keyboard.cpp
)
get_filename_component(ZINF_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
target_include_directories(zinf_core PUBLIC ${ZINF_SOURCE_ROOT})
target_link_libraries(zinf_core PUBLIC Qt6::Core)
set_target_properties(zinf_core PROPERTIES AUTOMOC ON)
