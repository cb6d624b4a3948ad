#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real game on a private X server under a real window manager
# (Xvfb + openbox) and checks what the class sees of its window: maximized at
# start with its caption, the restored place and size, the window staying put
# when dragged or moved, the clock in the caption while minimized, and the
# close box ending the game.
#
# Usage: window_manager_test.sh PATH/TO/zinfarole
# Exit status: 0 when every check passes, 1 on the first failure, 77 when the
# X tools are not installed (scripts/setup.sh lists them).

set -u

PROGRAM="${1:-}"
LONG_CAPTION="Giocare con le zinfarole, per la classe IIIA di Velmarzo"
PLACE_X=136
PLACE_Y=88
CLIENT_W=722
CLIENT_H=554

passed=0
failed=0

for tool in Xvfb openbox xdotool xwininfo xprop wmctrl timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (needs xvfb, openbox, xdotool, x11-utils, wmctrl)"
        exit 77
    fi
done
if [ -z "$PROGRAM" ] || [ ! -x "$PROGRAM" ]; then
    echo "FAIL: no program to test: '${PROGRAM}'"
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-wm.XXXXXX")" || exit 1
prog_pid=""
prog_status=""

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"

cleanup() {
    stop_pid "$prog_pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

program_output() {
    if [ -s "$work/program.log" ]; then
        echo "---- program output ----"
        tail -n 60 "$work/program.log"
        echo "------------------------"
    fi
}

pass() {
    passed=$((passed + 1))
    echo "PASS $1"
}

fail() {
    failed=$((failed + 1))
    echo "FAIL $1"
    if [ -n "$prog_pid" ] && program_ended; then
        wait "$prog_pid"
        echo "the program has ended, exit status $?"
        prog_pid=""
    fi
    program_output
    echo "window manager test: $passed passed, $failed failed"
    exit 1
}

# Every X client call is bounded: a lost server must fail the test, not hang it.
x() { timeout 5 "$@"; }

title() { x xprop -id "$win" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
net_state() { x xprop -id "$win" -notype _NET_WM_STATE 2>/dev/null; }

# Absolute position and size of the client window (the game's own area, menu
# bar included, frame excluded), as "X,Y WxH".
client_geometry() {
    x xwininfo -id "$win" 2>/dev/null | awk -F: '
        /Absolute upper-left X/ { gx = $2 + 0 }
        /Absolute upper-left Y/ { gy = $2 + 0 }
        /^ *Width/ { w = $2 + 0 }
        /^ *Height/ { h = $2 + 0 }
        END { if (w) printf "%d,%d %dx%d\n", gx, gy, w, h }'
}

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# Some moves are seen before the snap back; "settled" means the place held
# for a moment after it was reached.
at_place() { [ "$(client_geometry)" = "$PLACE_X,$PLACE_Y ${CLIENT_W}x${CLIENT_H}" ]; }
settled_at_place() { at_place && sleep 0.3 && at_place; }
is_maximized() {
    local s
    s="$(net_state)"
    [[ "$s" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$s" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
is_restored() {
    local s
    s="$(net_state)"
    [[ -n "$s" && "$s" != *MAXIMIZED* && "$s" != *_NET_WM_STATE_HIDDEN* ]] && at_place
}
title_is_long() { [ "$(title)" = "$LONG_CAPTION" ]; }
title_is_clock() { [[ "$(title)" =~ ^[0-1][0-9]:[0-5][0-9]\ (AM|PM)$ ]]; }
program_ended() { ! kill -0 "$prog_pid" 2>/dev/null; }
placed_elsewhere() { local g; g="$(client_geometry)"; [ -n "$g" ] && [ "${g%% *}" != "$PLACE_X,$PLACE_Y" ]; }

# --- a private display with a window manager -------------------------------

xsession_start "$work"
case $? in
    0) ;;
    77) echo "SKIP: no X server or window manager to test under"; exit 77 ;;
    *) echo "FAIL could not start Xvfb with openbox"; exit 1 ;;
esac
echo "using display $DISPLAY"

# --- the game --------------------------------------------------------------

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
    "$PROGRAM" >"$work/program.log" 2>&1 &
prog_pid=$!

win=""
find_window() {
    win="$(x wmctrl -lp 2>/dev/null | awk -v pid="$prog_pid" '$3 == pid { print $1; exit }')"
    [ -n "$win" ]
}

# 1. The window appears maximized, with the long caption.
if ! wait_for 10 find_window; then
    if program_ended; then
        wait "$prog_pid"
        prog_status=$?
        prog_pid=""
    fi
    fail "1 window appears: no window of the program within 10 s${prog_status:+ (program exited with status $prog_status)}"
fi
wait_for 3 is_maximized
wait_for 3 title_is_long
if ! is_maximized || ! title_is_long; then
    fail "1 maximized at start with its caption: state '$(net_state)', title '$(title)'"
fi
pass "1 window $win appears maximized, titled '$(title)'"

# 2. Restored, the client area has its own size and place.
x wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
if ! wait_for 5 is_restored; then
    fail "2 restored size and place: expected ${CLIENT_W}x${CLIENT_H} at $PLACE_X,$PLACE_Y, measured $(client_geometry); state '$(net_state)'"
fi
pass "2 restored client area measured $(client_geometry) (expected ${CLIENT_W}x${CLIENT_H} at $PLACE_X,$PLACE_Y)"

# 3. The window cannot be moved: neither by dragging its title bar nor on
# request to the window manager.
read -r _ _ frame_top _ < <(x xprop -id "$win" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
if [ -z "${frame_top:-}" ] || [ "$frame_top" -le 2 ]; then
    fail "3 window can be dragged: no title bar to grab (frame extents '$(x xprop -id "$win" _NET_FRAME_EXTENTS)')"
fi
grab_x=$((PLACE_X + CLIENT_W / 3))
grab_y=$((PLACE_Y - frame_top / 2))
x xdotool mousemove "$grab_x" "$grab_y"
sleep 0.2
x xdotool mousedown 1
dragged_to=""
for step in $(seq 10); do
    x xdotool mousemove_relative -- 20 15
    sleep 0.05
    placed_elsewhere && dragged_to="$(client_geometry)"
done
x xdotool mouseup 1
# Without a visible move the check below would prove nothing.
if [ -z "$dragged_to" ]; then
    fail "3 drag by the title bar at $grab_x,$grab_y never moved the window"
fi
if ! wait_for 3 settled_at_place; then
    fail "3 dragged window goes back: dragged to $dragged_to, now at $(client_geometry)"
fi
after_drag="$(client_geometry)"

# The game is held still while the window manager moves the window, so that
# the move is seen to happen before the game can undo it.
kill -STOP "$prog_pid"
x wmctrl -i -r "$win" -e 0,400,300,-1,-1
wait_for 3 placed_elsewhere
moved_to="$(client_geometry)"
kill -CONT "$prog_pid"
if [ "${moved_to%% *}" = "$PLACE_X,$PLACE_Y" ]; then
    fail "3 wmctrl -e 0,400,300 did not move the window (at $moved_to)"
fi
if ! wait_for 3 settled_at_place; then
    fail "3 moved window goes back: moved to $moved_to, now at $(client_geometry)"
fi
pass "3 window goes back to $after_drag after a drag to $dragged_to, and to $(client_geometry) after a move to $moved_to"

# 4. Minimized, the caption shows the time of day; restored, the long caption.
clock_now() { LC_ALL=C date +'%I:%M %p'; }
before="$(clock_now)"
x xdotool windowminimize "$win"
wait_for 3 title_is_clock
shown="$(title)"
after="$(clock_now)"
if ! title_is_clock; then
    fail "4 minimized caption shows the time: title '$shown', state '$(net_state)'"
fi
if [ "$shown" != "$before" ] && [ "$shown" != "$after" ]; then
    fail "4 minimized caption shows the time: title '$shown', clock read $before .. $after"
fi
x wmctrl -i -a "$win"
if ! wait_for 3 title_is_long; then
    fail "4 restored window takes back its caption: title '$(title)', state '$(net_state)'"
fi
if ! wait_for 3 is_restored; then
    fail "4 restored window stands in its place: $(client_geometry), state '$(net_state)'"
fi
pass "4 minimized caption '$shown' (clock $before .. $after), restored caption '$(title)'"

# 5. The close box ends the game at once, without a question.
x wmctrl -i -c "$win"
if ! wait_for 10 program_ended; then
    open="$(x wmctrl -lp 2>/dev/null | awk -v pid="$prog_pid" '$3 == pid')"
    fail "5 close box ends the program: still running after 10 s; its windows: ${open:-none}"
fi
wait "$prog_pid"
prog_status=$?
prog_pid=""
if [ "$prog_status" -ne 0 ]; then
    fail "5 close box ends the program: exit status $prog_status"
fi
pass "5 close box ends the program with exit status 0"

if grep -q 'Sanitizer' "$work/program.log"; then
    program_output
fi
echo "window manager test: $passed passed, $failed failed"
exit 0
