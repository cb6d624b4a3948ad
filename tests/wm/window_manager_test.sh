#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real game on a private X server under a real window manager
# (Xvfb with openbox, or with Xfce's xfwm4) and checks what the class sees of
# its window: maximized at start with its caption, the restored place and
# size of the area below the menu bar, the restored window maximized again by
# its maximize button, a double-click on its title bar and the window
# manager's request, the window back at its place whenever its title bar is
# dragged or the window menu's Move is used (xfwm4 does not move it at all;
# openbox moves it while the mouse is held), the clock in the caption while
# minimized, and the close box ending the game.
#
# Usage: window_manager_test.sh PATH/TO/zinfarole [SCREEN [WM]]
# SCREEN is the screen's size, 1280x1024 unless given. Where the fixed
# place of the restored window does not fit on it, the window must stand at
# the nearest place where it fits, frame included. WM is openbox (the
# default) or xfwm4.
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

PROGRAM="${1:-}"
SCREEN="${2:-1280x1024}"
SCREEN_W="${SCREEN%x*}"
SCREEN_H="${SCREEN#*x}"
WM="${3:-openbox}"
END_TIME_TITLE="Il gioco termina alle ore"
# The window's fixed client area, below the menu bar.
FIXED_X=136
FIXED_Y=88
CLIENT_W=722
CLIENT_H=554

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools Xvfb "$WM" xdotool xwininfo xprop wmctrl xmessage timeout
require_program "$PROGRAM"

checks_begin "window manager test ($WM)"
prog_pid=""
prog_status=""
other_pid=""
on_exit() {
    stop_pid "$other_pid"
    stop_pid "$prog_pid"
}
show_on_failure "program output=$work/program.log"
# A failure says too whether the program has ended, and how.
on_failure() {
    if [ -n "$prog_pid" ] && has_ended "$prog_pid"; then
        wait "$prog_pid"
        echo "the program has ended, exit status $?"
        prog_pid=""
    fi
}

title() { x xprop -id "$win" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'; }
net_state() { x xprop -id "$win" -notype _NET_WM_STATE 2>/dev/null; }

# Absolute position and size of a client window (the game's own area, menu
# bar included, frame excluded), as "X,Y WxH".
client_geometry() { geometry_of "$win"; }
geometry_of() {
    x xwininfo -id "$1" 2>/dev/null | awk -F: '
        /Absolute upper-left X/ { gx = $2 + 0 }
        /Absolute upper-left Y/ { gy = $2 + 0 }
        /^ *Width/ { w = $2 + 0 }
        /^ *Height/ { h = $2 + 0 }
        END { if (w) printf "%d,%d %dx%d\n", gx, gy, w, h }'
}

# The frame around the window: "LEFT RIGHT TOP BOTTOM".
frame_of() { x xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp'; }
allowed_actions() { x xprop -id "$win" -notype _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }

# Where the restored client window (menu bar included) stands: set once the
# window has been restored and measured.
PLACE_X=""
PLACE_Y=""
PLACE_H=""
at_place() { [ "$(client_geometry)" = "$PLACE_X,$PLACE_Y ${CLIENT_W}x${PLACE_H}" ]; }
settled_at_place() { at_place && sleep 0.3 && at_place; }
is_normal() {
    local s
    s="$(net_state)"
    [[ -n "$s" && "$s" != *MAXIMIZED* && "$s" != *_NET_WM_STATE_HIDDEN* ]]
}
is_restored() { is_normal && at_place; }
title_is_long() { [ "$(title)" = "$LONG_CAPTION" ]; }
title_is_clock() { [[ "$(title)" =~ ^[0-1][0-9]:[0-5][0-9]\ (AM|PM)$ ]]; }
placed_elsewhere() { local g; g="$(client_geometry)"; [ -n "$g" ] && [ "${g%% *}" != "$PLACE_X,$PLACE_Y" ]; }
windows_of_program() { x wmctrl -lp 2>/dev/null | awk -v pid="$prog_pid" '$3 == pid'; }
end_time_box_open() { windows_of_program | grep -qF "$END_TIME_TITLE"; }

# drag_title WINDOW: drags the window's title bar 200 pixels right and 150
# down in small steps and releases it, leaving in "dragged_through" every
# place the window stood at while dragged.
drag_title() {
    local g left top frame_top
    g="$(geometry_of "$1")"
    left="${g%%,*}"
    top="${g#*,}"
    top="${top%% *}"
    read -r _ _ frame_top _ <<<"$(frame_of "$1")"
    x xdotool mousemove $((left + 40)) $((top - ${frame_top:-0} / 2))
    sleep 0.2
    x xdotool mousedown 1
    dragged_through="${g%% *}"
    for _ in $(seq 10); do
        x xdotool mousemove_relative -- 20 15
        sleep 0.05
        g="$(geometry_of "$1")"
        [[ " $dragged_through " == *" ${g%% *} "* ]] || dragged_through+=" ${g%% *}"
    done
    x xdotool mouseup 1
    sleep 0.3
}

# keyboard_move WINDOW [PAUSE]: the window menu (Alt+Space), its Move entry
# (M), then the arrow keys and Enter; "moved_through" as for drag_title.
# PAUSE (seconds, 0.3 unless given) is left to the window manager to open its
# menu and to enter its move.
keyboard_move() {
    local g pause="${2:-0.3}"
    x wmctrl -i -a "$1"
    sleep "$pause"
    g="$(geometry_of "$1")"
    moved_through="${g%% *}"
    x xdotool key --clearmodifiers alt+space
    sleep "$pause"
    x xdotool key m
    sleep "$pause"
    for key in Right Right Right Right Down Down Down; do
        x xdotool key "$key"
        sleep 0.05
        g="$(geometry_of "$1")"
        [[ " $moved_through " == *" ${g%% *} "* ]] || moved_through+=" ${g%% *}"
    done
    x xdotool key Return
    sleep 0.2
    x xdotool key Escape
    sleep 0.2
}

# Where the window manager's maximize button is: its centre's distance from
# the right edge of the client window, in the default theme of each.
case $WM in
    openbox) MAXIMIZE_FROM_RIGHT=25 ;;
    xfwm4) MAXIMIZE_FROM_RIGHT=34 ;;
esac

# maximize_by HOW: the restored window asked to maximize by the window
# manager's request (a pager's, a keyboard shortcut's), a double-click on
# the middle of its title bar, or a click on its maximize button.
maximize_by() {
    local g left top frame_top
    g="$(client_geometry)"
    left="${g%%,*}"
    top="${g#*,}"
    top="${top%% *}"
    read -r _ _ frame_top _ <<<"$(frame_of "$win")"
    case $1 in
        request) x wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz ;;
        double-click) x xdotool mousemove $((left + CLIENT_W / 2)) $((top - frame_top / 2)) sleep 0.2 click --repeat 2 --delay 80 1 ;;
        button) x xdotool mousemove $((left + CLIENT_W - MAXIMIZE_FROM_RIGHT)) $((top - frame_top / 2)) sleep 0.2 click 1 ;;
    esac
}

# --- a private display with a window manager -------------------------------

xsession_start "$work/x" --screen "${SCREEN}x24" --wm "$WM" || fail "could not start Xvfb with $WM"
echo "using display $DISPLAY"

# --- the game --------------------------------------------------------------

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 \
    "$PROGRAM" >"$work/program.log" 2>&1 &
prog_pid=$!

# 1. The window appears maximized, with the long caption.
if ! wait_for 10 find_window "$prog_pid"; then
    if has_ended "$prog_pid"; then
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

# The window manager was told the window cannot move, yet keeps it maximized.
sleep 0.5
if ! is_maximized || [[ "$(allowed_actions)" != *_NET_WM_ACTION_MAXIMIZE_VERT* ]]; then
    fail "1 still maximized once the window's hints are in: state '$(net_state)', allowed '$(allowed_actions)'"
fi
# Minimized and brought back, it is maximized again.
x xdotool windowminimize "$win"
if ! wait_for 3 bash -c "xprop -id $win _NET_WM_STATE | grep -q HIDDEN"; then
    fail "1 minimize the maximized window: state '$(net_state)'"
fi
x wmctrl -i -a "$win"
if ! wait_for 3 is_maximized || ! wait_for 3 title_is_long; then
    fail "1 minimized from maximized comes back maximized: state '$(net_state)', title '$(title)'"
fi
pass "1 minimized and brought back maximized"

# 2. Restored, the area below the menu bar has its fixed size, at its fixed
# place where the window fits on the screen, else at the nearest
# place where it fits with its frame.
x wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
wait_for 5 is_normal
sleep 0.5
read -r f_left f_right f_top f_bottom <<<"$(frame_of "$win")"
g="$(client_geometry)"
PLACE_X="${g%%,*}"
PLACE_Y="${g#*,}"
PLACE_Y="${PLACE_Y%% *}"
PLACE_H="${g##*x}"
width="${g#* }"
width="${width%x*}"
menu_h=$((PLACE_H - CLIENT_H))
area_y=$((PLACE_Y + menu_h))
expected_x=$FIXED_X
expected_y=$FIXED_Y
[ $((expected_x + CLIENT_W + f_right)) -gt "$SCREEN_W" ] && expected_x=$((SCREEN_W - f_right - CLIENT_W))
[ $((expected_y + CLIENT_H + f_bottom)) -gt "$SCREEN_H" ] && expected_y=$((SCREEN_H - f_bottom - CLIENT_H))
measured="the window with its menu bar ${width}x${PLACE_H} at $PLACE_X,$PLACE_Y, so ${width}x$((PLACE_H - menu_h)) at $PLACE_X,$area_y below a menu bar of $menu_h; frame $f_left $f_right $f_top $f_bottom"
if ! is_normal || [ "$width" != "$CLIENT_W" ] || [ "$menu_h" -lt 10 ] || [ "$menu_h" -gt 40 ] \
    || [ "$PLACE_X" != "$expected_x" ] || [ "$area_y" != "$expected_y" ]; then
    fail "2 restored size and place: expected ${CLIENT_W}x${CLIENT_H} at $expected_x,$expected_y below the menu bar, measured $measured; state '$(net_state)'"
fi
if [ $((PLACE_X - f_left)) -lt 0 ] || [ $((PLACE_Y - f_top)) -lt 0 ] \
    || [ $((PLACE_X + CLIENT_W + f_right)) -gt "$SCREEN_W" ] || [ $((PLACE_Y + PLACE_H + f_bottom)) -gt "$SCREEN_H" ]; then
    fail "2 restored window with its frame on the $SCREEN screen: $measured"
fi
# Where the menu bar ends the window's background begins: a click there opens
# the end-time box, a click one pixel higher does not.
x xdotool mousemove $((PLACE_X + 5)) $((area_y - 1)) click 1
sleep 0.5
x xdotool key Escape
sleep 0.2
if end_time_box_open; then
    fail "2 a click one pixel above $area_y, on the menu bar, opened the end-time box"
fi
x xdotool mousemove $((PLACE_X + 5)) "$area_y" click 1
if ! wait_for 3 end_time_box_open; then
    fail "2 a click at $((PLACE_X + 5)),$area_y, the client area's first row, did not open the end-time box; windows: $(windows_of_program)"
fi
x xdotool key Escape
if ! wait_for 3 bash -c "! wmctrl -lp | grep -qF '$END_TIME_TITLE'"; then
    fail "2 the end-time box did not close on Esc"
fi
pass "2 restored client area below the menu bar measured $measured (expected ${CLIENT_W}x${CLIENT_H} at $expected_x,$expected_y on a $SCREEN screen)"

# 3. The restored window is maximized again by each of the ways a user has,
# and restored again stands at its place.
if [[ "$(allowed_actions)" != *_NET_WM_ACTION_MAXIMIZE_VERT* ]]; then
    fail "3 the window manager offers no maximize for the restored window: allowed '$(allowed_actions)'"
fi
for how in request double-click button; do
    x wmctrl -i -a "$win"
    maximize_by "$how"
    if ! wait_for 3 is_maximized; then
        fail "3 restored window maximized by $how: state '$(net_state)', at $(client_geometry)"
    fi
    x wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
    if ! wait_for 5 is_restored; then
        fail "3 maximized by $how and restored again: state '$(net_state)', at $(client_geometry)"
    fi
done
pass "3 the restored window maximized again by the window manager's request, a double-click on its title bar and its maximize button, and restored each time at $PLACE_X,$PLACE_Y"

# 4. The window does not move: its title bar dragged, or Move from the window
# menu with the arrow keys, leaves it at its place once the gesture is over.
# xfwm4 is told that it cannot move and never moves it; openbox, which gives
# up maximizing a window that it may not move, moves it while the mouse is
# held and the game puts it back. The same gestures move an ordinary window,
# so they do reach the window manager.
xmessage -title zinf-ordinary-window -geometry +300+300 "An ordinary window, which the window manager may move" >/dev/null 2>&1 &
other_pid=$!
other=""
find_other() { other="$(x wmctrl -l 2>/dev/null | awk '$NF == "zinf-ordinary-window" { print $1; exit }')"; [ -n "$other" ]; }
if ! wait_for 10 find_other; then
    fail "4 no ordinary window to compare with (xmessage)"
fi
drag_title "$other"
other_dragged="$dragged_through"
# A window manager slowed by a busy machine may miss the keys of its menu: the
# ordinary window is given more time and another go before the gestures are
# taken not to reach it.
for pause in 0.3 0.8 1.5; do
    keyboard_move "$other" "$pause"
    [ "$(wc -w <<<"$moved_through")" -ge 3 ] && break
done
other_moved="$moved_through"
stop_pid "$other_pid"
other_pid=""
if [ "$(wc -w <<<"$other_dragged")" -lt 3 ] || [ "$(wc -w <<<"$other_moved")" -lt 3 ]; then
    fail "4 the gestures do not move an ordinary window: dragged through $other_dragged, moved through $other_moved"
fi

x wmctrl -i -a "$win"
# stood_still PLACES: whether the window stood only at its place throughout
# (where the window manager knows it cannot move), and stands there now.
stood_still() {
    if [ "$WM" = xfwm4 ] && [ "$1" != "$PLACE_X,$PLACE_Y" ]; then
        return 1
    fi
    wait_for 3 settled_at_place
}
drag_title "$win"
if ! stood_still "$dragged_through"; then
    fail "4 title bar dragged: the window stood at $dragged_through, now at $(client_geometry); expected $PLACE_X,$PLACE_Y at the end (and throughout under xfwm4)"
fi
keyboard_move "$win"
if ! stood_still "$moved_through"; then
    fail "4 window menu's Move with arrow keys: the window stood at $moved_through, now at $(client_geometry)"
fi
if [ "$WM" = xfwm4 ] && [[ "$(allowed_actions)" == *_NET_WM_ACTION_MOVE* ]]; then
    fail "4 the window manager still offers to move the window: allowed '$(allowed_actions)'"
fi

# A window manager that moves the window on request all the same (here
# openbox on a pager's request) sees it go back. The game is held still while
# the window manager moves it, so that the move is seen before the game can
# undo it.
kill -STOP "$prog_pid"
x wmctrl -i -r "$win" -e 0,400,300,-1,-1
wait_for 3 placed_elsewhere
moved_to="$(client_geometry)"
kill -CONT "$prog_pid"
if ! wait_for 3 settled_at_place; then
    fail "4 moved window goes back: moved to $moved_to, now at $(client_geometry)"
fi
pass "4 window back at $PLACE_X,$PLACE_Y after a title-bar drag (through $dragged_through) and a keyboard Move (through $moved_through) (an ordinary window went through $(wc -w <<<"$other_dragged") and $(wc -w <<<"$other_moved") places), and goes back after a requested move to ${moved_to%% *}"

# 5. Minimized, the caption shows the time of day; restored, the long caption.
clock_now() { LC_ALL=C date +'%I:%M %p'; }
before="$(clock_now)"
x xdotool windowminimize "$win"
wait_for 3 title_is_clock
shown="$(title)"
after="$(clock_now)"
if ! title_is_clock; then
    fail "5 minimized caption shows the time: title '$shown', state '$(net_state)'"
fi
if [ "$shown" != "$before" ] && [ "$shown" != "$after" ]; then
    fail "5 minimized caption shows the time: title '$shown', clock read $before .. $after"
fi
x wmctrl -i -a "$win"
if ! wait_for 3 title_is_long; then
    fail "5 restored window takes back its caption: title '$(title)', state '$(net_state)'"
fi
if ! wait_for 3 is_restored; then
    fail "5 restored window stands in its place: $(client_geometry), state '$(net_state)'"
fi
pass "5 minimized caption '$shown' (clock $before .. $after), restored caption '$(title)'"

# 6. The close box ends the game at once, without a question.
x wmctrl -i -c "$win"
if ! wait_for 10 has_ended "$prog_pid"; then
    open="$(x wmctrl -lp 2>/dev/null | awk -v pid="$prog_pid" '$3 == pid')"
    fail "6 close box ends the program: still running after 10 s; its windows: ${open:-none}"
fi
wait "$prog_pid"
prog_status=$?
prog_pid=""
if [ "$prog_status" -ne 0 ]; then
    fail "6 close box ends the program: exit status $prog_status"
fi
pass "6 close box ends the program with exit status 0"

if grep -q 'Sanitizer' "$work/program.log"; then
    tail -n 60 "$work/program.log"
fi
checks_done
