#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the Orca round (orca_round.py) on a private desktop: a private X display
# with a window manager, and a private D-Bus session in which the harness
# brings up the accessibility bus, speech-dispatcher and Orca itself.
#
# Usage: orca_session.sh [orca_round.py options] PATH/TO/zinfarole
# Exit status: the harness's; 77 when the X server, D-Bus, Orca or
# speech-dispatcher is not there (scripts/setup.sh lists their packages).

set -u

for tool in dbus-run-session timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (needs dbus-daemon, dbus-bin)"
        exit 77
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-orca.XXXXXX")" || exit 1
session_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
cleanup() {
    stop_pid "$session_pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

xsession_start "$work"
case $? in
    0) ;;
    77) echo "SKIP: Xvfb or openbox is not installed"; exit 77 ;;
    *) echo "FAIL: the private X display did not start"; exit 1 ;;
esac
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
export GSETTINGS_BACKEND=memory HOME="$work"

dbus-run-session -- /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_round.py" "$@" \
    2> >(grep -v 'Failed to set fd limit' >&2) &
session_pid=$!
wait "$session_pid"
status=$?
session_pid=""
exit "$status"
