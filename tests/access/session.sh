#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a desktop of its own, as a screen reader's user has it: a
# private X display (Xvfb, with a window manager if asked) and a private D-Bus
# session whose accessibility bus (AT-SPI) is up. Without --accessibility-on
# nobody has switched accessibility on yet, as on a desktop where no screen
# reader has run (the Orca round starts Orca, which does); with it, Qt's
# bridge is active from the program's start and sends its announcements.
# The command runs with Qt's xcb platform, HOME in a scratch folder and
# settings in memory, so that nothing of the user's own desktop takes part.
#
# Usage: session.sh [--window-manager] [--accessibility-on] COMMAND [ARGUMENTS...]
# Exit status: the command's; 1 when the desktop does not start.

set -u

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

wm=(--no-wm)
ZINF_ACCESSIBILITY_ON=0
while (($#)); do
    case $1 in
        --window-manager) wm=(); shift ;;
        --accessibility-on) ZINF_ACCESSIBILITY_ON=1; shift ;;
        *) break ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: $0 [--window-manager] [--accessibility-on] COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
require_tools Xvfb dbus-run-session dbus-send timeout

checks_begin ""
session_pid=""
on_exit() { stop_pid "$session_pid"; }

xsession_start "$work/x" "${wm[@]}" || fail "the private X display did not start"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
# The Python tests leave no compiled modules in the source tree.
export GSETTINGS_BACKEND=memory HOME="$work" QT_QPA_PLATFORM=xcb ZINF_ACCESSIBILITY_ON PYTHONDONTWRITEBYTECODE=1

# Inside the session: the accessibility bus comes up when asked for its
# address, as a screen reader asks for it, and is switched on if wanted. Its
# launcher is found through D-Bus activation, so its path needs no guessing.
inside() {
    local bus=(--session --dest=org.a11y.Bus /org/a11y/bus)
    if ! timeout 10 dbus-send --print-reply "${bus[@]}" org.a11y.Bus.GetAddress >/dev/null; then
        echo "FAIL: the accessibility bus did not start"
        return 1
    fi
    if [ "$ZINF_ACCESSIBILITY_ON" = 1 ] &&
        ! timeout 10 dbus-send --print-reply "${bus[@]}" org.freedesktop.DBus.Properties.Set \
            string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null; then
        echo "FAIL: the accessibility bus could not be switched on"
        return 1
    fi
    "$@"
}
export -f inside
dbus-run-session -- bash -c 'inside "$@"' inside "$@" 2> >(grep -v 'Failed to set fd limit' >&2) &
session_pid=$!
wait "$session_pid"
status=$?
session_pid=""
exit "$status"
