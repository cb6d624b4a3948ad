# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# What the tests that drive the real program from outside share, and the
# scripts that photograph it. Sourced:
#
#   source tests/checks.sh
#   checks_begin NAME           # the scratch folder $work; at exit, the clean-up
#   on_exit() { ... }           # optional: what the test stops first at exit
#   show_on_failure LABEL=FILE  # a log whose end `fail` shows
#   ... pass TEXT / fail TEXT ...
#   checks_done                 # "NAME: N passed, 0 failed", exit 0
#
# A missing tool is a failure, not a skip: scripts/setup.sh installs them all.
# Also brings scripts/xsession.sh (the private X display) and stop_pid.

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xsession.sh"

# shellcheck disable=SC2034 # for the tests that source this
LONG_CAPTION="Giocare con le zinfarole, per la classe IIIA di Velmarzo"

work=""
win=""
passed=0
CHECKS_NAME=""
CHECKS_LOGS=()

# checks_begin NAME: makes the scratch folder $work and sets the clean-up for
# every way out: the test's own function on_exit, if it has one (it stops
# what the test started), then the private X display, then $work removed.
checks_begin() {
    CHECKS_NAME=$1
    work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-check.XXXXXX")" || exit 1
    trap checks_cleanup EXIT
    trap 'exit 1' INT TERM HUP
}

checks_cleanup() {
    if declare -F on_exit >/dev/null; then
        on_exit
    fi
    xsession_stop
    if [ -n "$work" ]; then
        rm -rf "$work"
    fi
}

# show_on_failure LABEL=FILE...: `fail` shows the end of each file that is
# not empty.
show_on_failure() { CHECKS_LOGS+=("$@"); }

pass() {
    passed=$((passed + 1))
    echo "PASS $1"
}

# fail TEXT: the failure, what the test wants shown with it (its function
# on_failure, if it has one, and the ends of its logs), then exit 1.
fail() {
    local entry
    echo "FAIL $1"
    if declare -F on_failure >/dev/null; then
        on_failure
    fi
    for entry in "${CHECKS_LOGS[@]}"; do
        if [ -s "${entry#*=}" ]; then
            echo "---- ${entry%%=*} (end) ----"
            tail -n 60 "${entry#*=}"
        fi
    done
    if [ -n "$CHECKS_NAME" ]; then
        echo "$CHECKS_NAME: $passed passed, 1 failed"
    fi
    exit 1
}

checks_done() {
    echo "$CHECKS_NAME: $passed passed, 0 failed"
    exit 0
}

# require_tools TOOL...: exits 1 when one of them is not on the PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"
            exit 1
        fi
    done
}

# require_program PATH: exits 1 unless PATH is an executable.
require_program() {
    if [ -z "$1" ] || [ ! -x "$1" ]; then
        echo "FAIL: no program to test: '$1'"
        exit 1
    fi
}

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# x COMMAND...: an X client call, bounded (X_TIMEOUT seconds, 5 unless set):
# a lost server must fail the test, not hang it.
x() { timeout "${X_TIMEOUT:-5}" "$@"; }

# has_ended PID: true once the process is gone.
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# find_window PID [TITLE]: sets $win to the first window that the window
# manager manages for process PID (any process if PID is empty), titled TITLE
# if given; true when there is one.
find_window() {
    win="$(x wmctrl -lp 2>/dev/null | awk -v pid="$1" -v title="${2-}" -v want_title="${2+1}" '
        {
            name = $0
            sub(/^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ /, "", name)
        }
        (pid == "" || $3 == pid) && (want_title == "" || name == title) { print $1; exit }')"
    [ -n "$win" ]
}

# is_maximized: whether the window manager keeps $win maximized both ways.
is_maximized() {
    local s
    s="$(x xprop -id "$win" -notype _NET_WM_STATE 2>/dev/null)"
    [[ "$s" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$s" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# window_pixels WINDOW [WxH+X+Y]: the window's pixels, or those of the part
# given (without W, the whole width), one a line as "X Y RED GREEN BLUE"
# (0 to 255, X and Y counted from the part's corner): the X server's dump of
# the window, read by ImageMagick.
window_pixels() {
    local part=()
    if [ -n "${2:-}" ]; then
        part=(-crop "$2" +repage)
    fi
    x xwd -silent -id "$1" | convert xwd:- "${part[@]}" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\)[,)].*/\1 \2 \3 \4 \5/p'
}

# pixel_at WINDOW X Y: "RED GREEN BLUE" of one pixel of the window.
pixel_at() { window_pixels "$1" "1x1+$2+$3" | cut -d' ' -f3-; }
