#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a program as a screen reader's user would have it: on a private X server
# (Xvfb), in a private D-Bus session whose accessibility bus (AT-SPI) is up and
# enabled, so that Qt's bridge is active and sends its announcements.
#
# Usage: atspi_session.sh PROGRAM [ARGUMENTS...]
# Exit status: the program's; 77 when the X server, D-Bus or the accessibility
# bus is not there (scripts/setup.sh lists their packages) or does not start.

set -u

if [ $# -eq 0 ] || [ ! -x "$1" ]; then
    echo "FAIL: no program to run: '${1:-}'"
    exit 1
fi
for tool in Xvfb dbus-run-session dbus-send timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (needs xvfb, dbus-daemon, dbus-bin, at-spi2-core)"
        exit 77
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-atspi.XXXXXX")" || exit 1
session_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
cleanup() {
    stop_pid "$session_pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Only the accessibility bus is needed here, not a window manager.
if ! xsession_start "$work" --no-wm; then
    echo "SKIP: Xvfb did not start"
    exit 77
fi
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export GSETTINGS_BACKEND=memory

# Inside the session: start the accessibility bus as a screen reader does, by
# asking for its address and turning it on, then run the program. The bus
# launcher is found through D-Bus activation, so its path needs no guessing.
inside() {
    local bus=(--session --dest=org.a11y.Bus /org/a11y/bus)
    if ! timeout 10 dbus-send --print-reply "${bus[@]}" org.a11y.Bus.GetAddress >/dev/null; then
        echo "SKIP: the accessibility bus did not start"
        return 77
    fi
    timeout 10 dbus-send --print-reply "${bus[@]}" org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || return 77
    QT_QPA_PLATFORM=xcb "$@"
}
export -f inside
dbus-run-session -- bash -c 'inside "$@"' inside "$@" 2> >(grep -v 'Failed to set fd limit' >&2) &
session_pid=$!
wait "$session_pid"
status=$?
session_pid=""
exit "$status"
