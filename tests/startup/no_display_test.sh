#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Started where there is no display to show the window on, the game says so in
# one line and ends with status 1, within seconds: no abort, and none of Qt's
# advice to reinstall it.
#
# Usage: no_display_test.sh PATH/TO/zinfarole
# Exit status: 0 when every case passes, 1 otherwise.

set -u

PROGRAM="${1:-}"
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_program "$PROGRAM"
checks_begin "no display test"

# An X display number that no server holds.
dead=""
for ((n = 400; n < 500; n++)); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        dead=":$n"
        break
    fi
done

failed=0
# check NAME LINES VARIABLE=VALUE...: runs the game with only those display
# variables set; LINES is how many lines it may write to stderr ("any" where
# Qt says first what it tried).
check() {
    local name=$1 lines=$2 status
    shift 2
    timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$PROGRAM" \
        >"$work/out" 2>"$work/err"
    status=$?
    local problem=""
    if [ "$status" -ne 1 ]; then
        problem="exit status $status, not 1"
    elif grep -q 'Reinstall' "$work/err"; then
        problem="Qt's advice to reinstall is shown"
    elif ! tail -n 1 "$work/err" | grep -q 'schermo grafico'; then
        problem="the last line does not say that there is no graphical display"
    elif [ "$lines" != any ] && [ "$(wc -l <"$work/err")" -ne "$lines" ]; then
        problem="$(wc -l <"$work/err") lines on stderr, not $lines"
    elif [ -s "$work/out" ]; then
        problem="it wrote to stdout"
    fi
    if [ -n "$problem" ]; then
        failed=1
        echo "FAIL $name: $problem"
        echo "---- stderr ----"
        cat "$work/err"
        echo "----------------"
    else
        pass "$name: status 1, \"$(tail -n 1 "$work/err")\""
    fi
}

check "no display at all" 1
check "DISPLAY names no running server ($dead)" any DISPLAY="$dead"
check "QT_QPA_PLATFORM=xcb without DISPLAY" any QT_QPA_PLATFORM=xcb
check "WAYLAND_DISPLAY names no compositor" any WAYLAND_DISPLAY=zinf-no-such-compositor XDG_RUNTIME_DIR="$work"
exit "$failed"
