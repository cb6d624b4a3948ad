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
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
LONG_CAPTION="Giocare con le zinfarole, per la classe IIIA di Velmarzo"

source "$HERE/../checks.sh"
require_tools xwd xwdtopnm python3 wmctrl timeout
require_program "$PROGRAM"

work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-args.XXXXXX")" || exit 1
source "$HERE/../../scripts/xsession.sh"
prog_pid=""
cleanup() {
    stop_pid "$prog_pid"
    xsession_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL $1"
    if [ -s "$work/stderr" ]; then
        echo "---- program's stderr ----"
        tail -n 30 "$work/stderr"
    fi
    exit 1
}
x() { timeout 5 "$@"; }

xsession_start "$work/x" || fail "no private X display with a window manager"

echo 'QMenuBar { background-color: #ff0000; }' >"$work/red.qss"
env -u QT_QPA_PLATFORM LC_ALL=C "$PROGRAM" -reverse -stylesheet "$work/red.qss" \
    >"$work/stdout" 2>"$work/stderr" &
prog_pid=$!

win=""
find_window() {
    win="$(x wmctrl -lp 2>/dev/null | awk -v pid="$prog_pid" '$3 == pid { print $1; exit }')"
    [ -n "$win" ]
}
titled() { [ "$(x xprop -id "$win" -notype _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME = \"$LONG_CAPTION\"" ]; }
wait_for 15 find_window || fail "the game did not start: no window within 15 s"
wait_for 5 titled || fail "the game's window is not titled \"$LONG_CAPTION\""
# Its first problem is drawn by then.
sleep 1

lines="$(grep -c . "$work/stderr")"
if [ "$lines" -ne 1 ] || ! grep -q 'argomenti' "$work/stderr"; then
    fail "stderr should hold one line saying that the game takes no arguments; it holds $lines"
fi
echo "PASS the game started and said: $(cat "$work/stderr")"

# The menu bar is the client window's top row, 19 pixels high.
x xwd -silent -id "$win" | xwdtopnm 2>/dev/null >"$work/window.ppm" || fail "could not photograph the window"
python3 - "$work/window.ppm" <<'PY' || fail "the command line reached Qt"
import sys

with open(sys.argv[1], 'rb') as f:
    data = f.read()
# Binary PPM: magic, width, height, maximum, then RGB triplets.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pixels = data[pos + 1:]
width, height = int(fields[1]), int(fields[2])

def pixel(x, y):
    i = 3 * (y * width + x)
    return pixels[i], pixels[i + 1], pixels[i + 2]

bar = [(x, y) for y in range(2, 17) for x in range(width)]
red = sum(1 for x, y in bar if pixel(x, y) == (255, 0, 0))
dark = [x for x, y in bar if sum(pixel(x, y)) < 200]
left = sum(1 for x in dark if x < 300)
right = sum(1 for x in dark if x >= width - 300)
print(f"menu bar of {width} px: {red} red pixels; text pixels {left} in the left 300 px, {right} in the right 300 px")
ok = True
if red:
    print("the style sheet named on the command line was read")
    ok = False
if not left or right:
    print("the menu bar is mirrored: its names stand at the right")
    ok = False
sys.exit(0 if ok else 1)
PY
echo "PASS -stylesheet read no file and -reverse mirrored nothing"
exit 0
