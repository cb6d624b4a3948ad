#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# After each box that the game opens is closed with Enter, the next Enter is
# the pupil's own: one press judges the answer. Played with real key presses
# on an Italian keyboard, through the end-time box and its error message,
# then the end-of-game announcement and the new-game question.
#
# Usage: enter_after_boxes_test.sh PATH/TO/zinfarole
#        enter_after_boxes_test.sh --wine PATH/TO/zinfarole.exe
# The Linux program runs on a private X display with a window manager; the
# Windows one under Wine, on the display that `./scripts/windows test`
# prepares.
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WINE=""
if [ "${1:-}" = --wine ]; then
    WINE="$HERE/../windows/wine.sh"
    shift
fi
PROGRAM="${1:-}"
# A spot of the window's background clear of every control: left of the
# headings, below the verdict (client pixels, menu bar included). A click
# there opens the end-time box.
SPOT_X=5
SPOT_Y=210
# Wine answers the X tools more slowly.
X_TIMEOUT=10

source "$HERE/../checks.sh"

checks_begin "enter after boxes"
pid=""
on_exit() { stop_pid "$pid"; }
show_on_failure "program output=$work/out"
require_tools xdotool wmctrl xprop xwd convert setxkbmap
[ -f "$PROGRAM" ] || fail "no program to test: '$PROGRAM'"

if [ -z "$WINE" ]; then
    xsession_start "$work/x" || fail "could not start Xvfb with openbox"
fi
# The layout the Enter was lost with, at school.
setxkbmap it || fail "could not set the Italian keyboard layout"

colour() { pixel_at "$win" "$SPOT_X" "$SPOT_Y"; }
is_black() { [ "$(colour)" = "0 0 0" ]; }
not_black() { local c; c="$(colour)"; [ -n "$c" ] && [ "$c" != "0 0 0" ]; }
# box_open TITLE: whether the game shows a box of that title.
box_open() { wmctrl -l 2>/dev/null | grep -q " $1\$"; }
box_gone() { ! box_open "$1"; }
focus_game() { x xdotool windowactivate --sync "$win" >/dev/null 2>&1 || x xdotool windowfocus --sync "$win"; }

# one_enter_judges WHAT: a wrong answer typed, and one Enter turns the
# background black; then Enter brings the next problem.
one_enter_judges() {
    wait_for 10 not_black || fail "$1: no open problem on show ($(colour))"
    sleep 0.5
    # 0 is never the answer: every problem's missing term is 1 to 128.
    x xdotool type --delay 100 0
    x xdotool key Return
    wait_for 5 is_black || fail "$1: one Enter did not judge the answer ($(colour))"
    pass "$1: one Enter judges"
    x xdotool key Return
    wait_for 10 not_black || fail "$1: Enter after the verdict brought no new problem"
}

# box_active TITLE: whether the box of that title has the keyboard.
box_active() { [ "$(x xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# close_with_enter TITLE: Enter closes the box of that title, once the box
# has the keyboard (Wine gives it a moment after showing it).
close_with_enter() {
    wait_for 20 box_open "$1" || fail "no box '$1'"
    wait_for 20 box_active "$1" || fail "the box '$1' never had the keyboard"
    sleep 0.3
    x xdotool key Return
    wait_for 10 box_gone "$1" || fail "Enter did not close the box '$1'"
}

if [ -n "$WINE" ]; then
    "$WINE" "$PROGRAM" >"$work/out" 2>&1 &
else
    QT_QPA_PLATFORM=xcb "$PROGRAM" >"$work/out" 2>&1 &
fi
pid=$!
# Wine's first start of a program in a prefix can take a while.
wait_for 90 find_window "" "$LONG_CAPTION" || fail "the game's window did not appear"
focus_game
one_enter_judges "at start"

# enter_end_time TEXT: a click on the background, TEXT typed into the
# end-time box, and Enter.
enter_end_time() {
    x xdotool mousemove --window "$win" "$SPOT_X" "$SPOT_Y" click 1
    wait_for 20 box_active "Il gioco termina alle ore" || fail "a click on the background opened no end-time box"
    sleep 0.3
    x xdotool type --delay 100 "$1"
    close_with_enter "Il gioco termina alle ore"
}

# An entry that is no time, then its error message: both closed with Enter.
enter_end_time "abc"
close_with_enter "Orario di esempio  14.22"
one_enter_judges "after the end-time box and its message"

# An end time of midnight is reached at once: the announcement, then the
# new-game question, whose default answer is No.
enter_end_time "0.00"
close_with_enter "Fine"
close_with_enter "INIZIARE NUOVA GARA"
one_enter_judges "after the announcement and the new-game question"

x xdotool key alt+x
wait_for 20 has_ended "$pid" || fail "Alt+X did not end the program"
pid=""
checks_done
