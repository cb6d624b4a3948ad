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

# wine_own_prefix CACHED WORKDIR: points WINEPREFIX at a prefix of this run's
# own, WORKDIR/prefix, copied from the one kept in CACHED (made there first
# when missing, by one run at a time; a copy takes a second). A run ends with
# `wineserver -k`, which ends every Wine process of its prefix: in a prefix of
# its own that is only the run's own programs, never another run's, nor a
# user's Wine in a prefix of theirs, whatever WINEPREFIX the caller had.
wine_own_prefix() {
    local cached="$1" work="$2" lock
    mkdir -p "$(dirname "$cached")"
    exec {lock}>"$cached.lock"
    flock -w 1800 "$lock" || { echo "wine: $cached still being made after 30 minutes" >&2; return 1; }
    if [ ! -f "$cached/.complete" ]; then
        echo "wine: making a 64-bit Wine prefix in $cached"
        rm -rf "$cached"
        (export WINEPREFIX="$cached"; wine_make_prefix "$work") || { exec {lock}>&-; return 1; }
        touch "$cached/.complete"
    fi
    export WINEPREFIX="$work/prefix"
    cp -a --reflink=auto "$cached" "$WINEPREFIX" && rm -f "$WINEPREFIX/.complete"
    local copied=$?
    exec {lock}>&-
    return "$copied"
}

# wine_make_prefix LOGDIR: makes the prefix WINEPREFIX names with a Wine
# server of its own, stopped at the end, so that the prefix is complete on
# the disk.
wine_make_prefix() {
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -f -p >"$1/wineserver-make.log" 2>&1 &
    local server=$!
    wine_prepare_prefix "$1"
    local made=$?
    timeout 30 "$WINESERVER" -k >/dev/null 2>&1
    wait "$server" 2>/dev/null
    return "$made"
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
