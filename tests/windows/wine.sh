#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The one Wine environment of the Windows tests: Wine's 64-bit loader and
# server, and the settings they run with. scripts/windows sources it after
# choosing the Wine prefix, and prepares the prefix and the private display;
# run, it runs a Windows program there: the test programs (through
# qtest.sh), the game and its installer.

# Debian's wine64 puts no wine64 command on the PATH; these are its loader and
# its server.
WINE=/usr/lib/wine/wine64
# shellcheck disable=SC2034 # used by scripts/windows, which sources this
WINESERVER=/usr/lib/wine/wineserver64
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to download Wine's Mono and Gecko: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
        echo "wine.sh: no Wine prefix or display; run the Windows tests with ./scripts/windows test" >&2
        exit 1
    fi
    exec "$WINE" "$@"
fi
