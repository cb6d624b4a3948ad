#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The suite leaves the user's own desktop alone: a screen reader and a Wine
# server that the user has running before an Orca round are still running
# after it, and the round passes beside them.
#   The user's screen reader is, as far as Orca's launcher can tell, any
# process of the same user named "orca" on the machine (it looks for them
# with `pgrep -u UID -x orca`, kills them when started with --replace, and
# refuses to start beside them otherwise): here a program of that name that
# only waits. The user's Wine server is wineserver in a prefix of its own
# (Debian's wine64; without it that half is left out and said so).
#
# Usage: users_session_test.sh PATH/TO/zinfarole
# Exit status: 0 when every check passes, 1 otherwise, 77 when the Orca round
# cannot run here (what it lacks is said).

set -u

PROGRAM="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../checks.sh"
require_program "$PROGRAM"
require_tools pgrep sleep

# still_runs PID: the process is there and no zombie.
still_runs() { local state; state="$(ps -o stat= -p "$1" 2>/dev/null)"; [ -n "$state" ] && [[ $state != Z* ]]; }

checks_begin "the user's session survives"
user_orca=""
user_wineserver=""
on_exit() {
    stop_pid "$user_orca"
    stop_pid "$user_wineserver"
}
show_on_failure "Orca round=$work/round.log" "the user's Wine server=$work/wineserver.log"

mkdir -p "$work/user"
cp "$(command -v sleep)" "$work/user/orca"
"$work/user/orca" 3600 &
user_orca=$!
orca_seen() { pgrep -u "$(id -u)" -x orca | grep -qx "$user_orca"; }
wait_for 5 orca_seen || fail "the stand-in for the user's Orca is not found as Orca's launcher looks for it"

# The Windows tests' Wine (tests/windows/wine.sh names its server).
WINESERVER="$(sed -n 's/^WINESERVER=//p' "$HERE/../windows/wine.sh")"
if [ -x "$WINESERVER" ]; then
    mkdir -p "$work/user/wine"
    WINEPREFIX="$work/user/wine" "$WINESERVER" -f -p >"$work/wineserver.log" 2>&1 &
    user_wineserver=$!
    sleep 1
    still_runs "$user_wineserver" || fail "the user's Wine server did not start"
else
    echo "no Wine here ($WINESERVER): only the user's Orca is looked after"
fi

bash "$HERE/session.sh" --window-manager "$HERE/orca_round.py" "$PROGRAM" >"$work/round.log" 2>&1
status=$?
if [ "$status" -eq 77 ]; then
    cat "$work/round.log"
    exit 77
fi

still_runs "$user_orca" || fail "the user's Orca was stopped while the Orca round ran"
pass "the user's Orca still runs after the Orca round"
if [ -n "$user_wineserver" ]; then
    still_runs "$user_wineserver" || fail "the user's Wine server was stopped while the Orca round ran"
    pass "the user's Wine server still runs after the Orca round"
fi
[ "$status" -eq 0 ] || fail "the Orca round failed beside the user's Orca (status $status)"
pass "the Orca round passed beside them"
checks_done
