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

# wine_hold_prefix: holds the prefix WINEPREFIX names for this run, waiting
# (up to half an hour) while another run holds it. Runs share a prefix kept
# in the cache, and a run installs into it and ends with `wineserver -k`,
# which ends every Wine process of the prefix: two runs in it at once would
# end each other's programs. The hold lasts as long as this shell.
wine_hold_prefix() {
    mkdir -p "$WINEPREFIX"
    exec {wine_prefix_lock}>"$WINEPREFIX.lock"
    if ! flock -n "$wine_prefix_lock"; then
        echo "wine: waiting for another run to finish in $WINEPREFIX" >&2
        flock -w 1800 "$wine_prefix_lock" || { echo "wine: $WINEPREFIX still in use after 30 minutes" >&2; return 1; }
    fi
}

# wine_prepare_prefix LOGDIR: makes or updates the prefix WINEPREFIX names
# (a server must be running or startable) and stands Debian's
# metric-compatible faces in for the ones a school PC has and Wine has not,
# so that text is as wide as on Windows.
wine_prepare_prefix() {
    local log="$1/wineboot.log" face
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >"$log" 2>&1 || { cat "$log" >&2; return 1; }
    for face in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" "MS Sans Serif=Liberation Sans"; do
        "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /t REG_SZ /d "${face#*=}" /f \
            >/dev/null 2>&1
    done
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
        echo "wine.sh: no Wine prefix or display; run the Windows tests with ./scripts/windows test" >&2
        exit 1
    fi
    exec "$WINE" "$@"
fi
