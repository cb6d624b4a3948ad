#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# On a Wayland desktop, with Qt's Wayland plugin installed, the game still
# runs as an X11 client of the desktop's XWayland, where it keeps its place,
# its minimized title and its bell; a platform named in QT_QPA_PLATFORM wins.
# The desktop is weston, nested in a private Xvfb display (its x11 backend)
# with XWayland.
#   1. Nothing chosen: the game's window is an X11 window on XWayland's
#      display, with its title, and the game speaks no Wayland.
#   2. QT_QPA_PLATFORM=wayland: the game is a Wayland client with its title,
#      and no X11 window of it appears.
# What the game speaks to the compositor is read from libwayland's own
# protocol log (WAYLAND_DEBUG=client).
#
# Usage: wayland_session_test.sh PATH/TO/zinfarole
# Exit status: 0 when every check passes, 1 otherwise.

set -u

PROGRAM="${1:-}"

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools weston Xwayland xdotool xprop timeout
# Without Qt's Wayland plugin Qt falls back to X11 by itself: the test would
# prove nothing.
plugin="$(find /usr/lib -path '*/qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)"
if [ -z "$plugin" ]; then
    echo "FAIL: Qt's Wayland plugin is not installed (qt6-wayland; scripts/setup.sh installs it)"
    exit 1
fi
require_program "$PROGRAM"

checks_begin "wayland session test"
weston_pid=""
prog_pid=""
on_exit() {
    stop_pid "$prog_pid"
    stop_pid "$weston_pid"
}
show_on_failure "program output=$work/program.log" "weston output=$work/weston.log"

# --- a Wayland desktop with XWayland -----------------------------------------

xsession_start "$work/x" --no-wm || fail "no private X display for weston"
socket="zinf-wayland-$$"
weston --backend=x11-backend.so --xwayland --socket="$socket" --width=1024 --height=768 \
    --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
# weston takes the lowest free X display for XWayland and says which.
xwayland=""
xwayland_ready() {
    xwayland="$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null | tail -n 1)"
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$xwayland" ]
}
wait_for 15 xwayland_ready || fail "weston did not start with XWayland"
echo "weston on $DISPLAY: Wayland display $socket, XWayland display $xwayland"

# start_game [VARIABLE=VALUE...]: as a Wayland desktop starts it.
start_game() {
    env -u QT_QPA_PLATFORM DISPLAY="$xwayland" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
        WAYLAND_DEBUG=client "$@" "$PROGRAM" >"$work/program.log" 2>&1 &
    prog_pid=$!
}
stop_game() {
    stop_pid "$prog_pid"
    prog_pid=""
}
x11_window() {
    local id
    for id in $(DISPLAY="$xwayland" x xdotool search --all --pid "$prog_pid" --name . 2>/dev/null); do
        if DISPLAY="$xwayland" x xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "\"$LONG_CAPTION\""; then
            return 0
        fi
    done
    return 1
}
wayland_title() { grep -aqF "set_title(\"$LONG_CAPTION\")" "$work/program.log"; }
speaks_wayland() { grep -aq 'wl_display@1\.get_registry' "$work/program.log"; }

# --- 1. nothing chosen -------------------------------------------------------

start_game
if ! wait_for 20 x11_window; then
    has_ended "$prog_pid" && fail "1 the game ended instead of opening its window"
    wayland_title && fail "1 the game opened a Wayland window, not an X11 window on XWayland"
    fail "1 no X11 window titled \"$LONG_CAPTION\" on XWayland's display $xwayland within 20 s"
fi
speaks_wayland && fail "1 the game has an X11 window but connected to the Wayland compositor too"
pass "1 on a Wayland desktop the game is an X11 window on XWayland ($xwayland), titled \"$LONG_CAPTION\""
stop_game

# --- 2. the user's choice ------------------------------------------------------

start_game QT_QPA_PLATFORM=wayland
if ! wait_for 20 wayland_title; then
    has_ended "$prog_pid" && fail "2 the game ended instead of opening its window"
    fail "2 with QT_QPA_PLATFORM=wayland no Wayland window titled \"$LONG_CAPTION\" within 20 s"
fi
sleep 1
x11_window && fail "2 with QT_QPA_PLATFORM=wayland the game opened an X11 window as well"
pass "2 with QT_QPA_PLATFORM=wayland the game is a Wayland client titled \"$LONG_CAPTION\""
stop_game
checks_done
