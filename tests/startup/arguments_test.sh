#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game takes no command line, and Qt is not handed one either. Started
# with Qt's own options "-reverse -stylesheet FILE" on a private X display
# under a window manager, the game says on stderr, in one line, that it takes
# no arguments, and starts as usual: its menu bar reads from the left (not
# mirrored) and does not wear the red that FILE gives it.
#
# Usage: arguments_test.sh PATH/TO/zinfarole
# Exit status: 0 when every check passes, 1 otherwise.

set -u

PROGRAM="${1:-}"

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools xwd convert wmctrl timeout
require_program "$PROGRAM"

checks_begin "arguments test"
prog_pid=""
on_exit() { stop_pid "$prog_pid"; }
show_on_failure "program's stderr=$work/stderr"

xsession_start "$work/x" || fail "no private X display with a window manager"

echo 'QMenuBar { background-color: #ff0000; }' >"$work/red.qss"
# In a desktop's UTF-8 locale, as a user starts it: in the bare C locale Qt
# 6.8 writes four lines of its own about switching to UTF-8.
env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$PROGRAM" -reverse -stylesheet "$work/red.qss" \
    >"$work/stdout" 2>"$work/stderr" &
prog_pid=$!

titled() { [ "$(x xprop -id "$win" -notype _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME = \"$LONG_CAPTION\"" ]; }
wait_for 15 find_window "$prog_pid" || fail "the game did not start: no window within 15 s"
wait_for 5 titled || fail "the game's window is not titled \"$LONG_CAPTION\""
# Its first problem is drawn by then.
sleep 1

lines="$(grep -c . "$work/stderr")"
if [ "$lines" -ne 1 ] || ! grep -q 'argomenti' "$work/stderr"; then
    fail "stderr should hold one line saying that the game takes no arguments; it holds $lines"
fi
pass "the game started and said: $(cat "$work/stderr")"

# The menu bar is the client window's top row, 19 pixels high: its rows 2 to
# 16, the window's whole width, are looked at for the red of the style sheet
# and for the text's dark pixels, which stand at the left unless the bar is
# mirrored.
window_pixels "$win" x15+0+2 >"$work/menubar.txt"
[ -s "$work/menubar.txt" ] || fail "could not photograph the window"
read -r width red left right < <(awk '
    $1 + 1 > width { width = $1 + 1 }
    $3 == 255 && $4 == 0 && $5 == 0 { red++ }
    $3 + $4 + $5 < 200 { dark[++n] = $1 }
    END {
        for (i = 1; i <= n; i++) {
            if (dark[i] < 300) left++
            if (dark[i] >= width - 300) right++
        }
        print width, red + 0, left + 0, right + 0
    }' "$work/menubar.txt")
echo "menu bar of $width px: $red red pixels; text pixels $left in the left 300 px, $right in the right 300 px"
[ "$red" -eq 0 ] || fail "the command line reached Qt: the style sheet named on it was read"
if [ "$left" -eq 0 ] || [ "$right" -ne 0 ]; then
    fail "the command line reached Qt: the menu bar is mirrored, its names stand at the right"
fi
pass "-stylesheet read no file and -reverse mirrored nothing"
checks_done
