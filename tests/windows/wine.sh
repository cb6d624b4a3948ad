#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine's 64-bit loader, in the Wine prefix and on
# the private display that `./scripts/windows test` prepares: the test
# programs (through qtest.sh), the game and its installer.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "wine.sh: no Wine prefix or display; run the Windows tests with ./scripts/windows test" >&2
    exit 1
fi
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Debian's wine64 puts no wine64 command on the PATH; this is its loader.
exec /usr/lib/wine/wine64 "$@"
