#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The UI Automation round (uia_round.py) on a private X display with a window
# manager, in a fresh Wine prefix of its own. It needs a Wine whose UI
# Automation delivers focus changes to another process: Debian 13's Wine 10
# does, Debian 12's Wine 8 does not (docs/design.md). On Debian 13 it runs
# under the system's Wine; elsewhere inside a Debian 13 tree
# (scripts/debian13) holding Wine and the round's tools.
#
# Usage: uia_session.sh TRANSCRIPT zinfarole.exe uia_reader.exe (paths in this work tree)
# Exit status: the round's.
set -uo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
transcript=$1 program=$2 reader=$3

if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != trixie ]; then
    # The Debian 13 tree is kept where scripts/windows keeps the cross Qt
    # (ZINF_CACHE, inherited), not in the test's private cache.
    exec "$ROOT/scripts/debian13" run \
        --packages "wine64 fonts-liberation2 xvfb xauth openbox x11-utils xdotool x11-xkb-utils python3" \
        -- "$0" "$@"
fi

source "$ROOT/scripts/xsession.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-uia-session.XXXXXX")"
export WINEPREFIX="$work/prefix"
source "$HERE/wine.sh"

wineserver_pid=""
cleanup() {
    if [ -n "$wineserver_pid" ]; then
        timeout 30 "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    stop_pid "$wineserver_pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

xsession_start "$work/x" || exit 1
"$WINESERVER" -f -p >"$work/wineserver.log" 2>&1 &
wineserver_pid=$!
echo "uia: $("$WINE" --version) in a fresh prefix"
wine_prepare_prefix "$work" || exit 1
python3 "$HERE/uia_round.py" --transcript "$transcript" "$program" "$reader"
