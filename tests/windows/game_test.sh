#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program under Wine, on the private display (with a window
# manager) that `./scripts/windows test` starts: the window opens maximized
# with a problem on show, a typed answer is judged, the next problem comes,
# and Exit ends the program.
#
# Usage: game_test.sh PATH/TO/zinfarole.exe
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

EXE="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# A spot of the window's background clear of every control: left of the
# headings, below the verdict (client pixels, menu bar included).
SPOT_X=5
SPOT_Y=210
# Wine answers the X tools more slowly.
X_TIMEOUT=10

source "$HERE/../checks.sh"

checks_begin "windows game test"
pid=""
on_exit() { stop_pid "$pid"; }
show_on_failure "program output=$work/out"

colour() { pixel_at "$win" "$SPOT_X" "$SPOT_Y"; }
is_black() { [ "$(colour)" = "0 0 0" ]; }
not_black() { local c; c="$(colour)"; [ -n "$c" ] && [ "$c" != "0 0 0" ]; }

[ -f "$EXE" ] || fail "no program to test: '$EXE'"

"$HERE/wine.sh" "$EXE" >"$work/out" 2>&1 &
pid=$!

# Wine's first start of a program in a prefix can take a while.
wait_for 90 find_window "" "$LONG_CAPTION" || fail "the window with the caption '$LONG_CAPTION' did not appear"
pass "the window shows the long caption"
wait_for 10 is_maximized || fail "the window is not maximized: $(x xprop -id "$win" _NET_WM_STATE)"
pass "the window opens maximized"

# A problem on show colours the background from its first two terms, never black.
wait_for 10 not_black || fail "no problem coloured the background: $(colour)"
first="$(colour)"
pass "a problem is on show (background $first)"

x xdotool windowactivate --sync "$win" >/dev/null 2>&1 || x xdotool windowfocus --sync "$win"
sleep 0.5
# 0 is never the answer: every problem's missing term is 1 to 128.
x xdotool type --delay 100 0
x xdotool key Return
wait_for 10 is_black || fail "a wrong answer did not turn the background black: $(colour)"
pass "the typed answer is judged wrong"

# Enter now reaches the enabled next-problem button.
x xdotool key Return
wait_for 10 not_black || fail "Enter after the verdict brought no new problem: $(colour)"
pass "Enter brings the next problem"

x xdotool key alt+x
wait_for 20 has_ended "$pid" || fail "Alt+X did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
pass "Exit ends the program"
checks_done
