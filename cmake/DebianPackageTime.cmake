# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack. Every file in the package carries the time of the last
# commit, unless the builder already chose one, so that two builds of one
# commit give the same package byte for byte.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C "${CPACK_ZINF_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE zinf_commit_time
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(zinf_commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${zinf_commit_time}")
  endif()
endif()
