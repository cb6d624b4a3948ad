#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The end-time beep is heard. The real game runs on a private X display; the
# test sets an end time a few seconds ahead as a user does (a click on the
# window's background, the time typed into the box) and waits for the
# announcement.
#   1. With a private PulseAudio server whose only sink is a null sink, the
#      sink's monitor is recorded: silent while the end time is ahead, a sound
#      by the time the announcement is on screen, and no X bell as well.
#      Then the game goes on and ends with Exit, status 0.
#   2. With no sound server to answer, the X server's bell rings instead.
#
# Usage: end_time_sound_test.sh PATH/TO/zinfarole
# Exit status: 0 when every check passes, 1 otherwise.

set -u

PROGRAM="${1:-}"
# The sound theme's bell peaks near 0.3; a silent sink records 0.
HEARD=0.05
QUIET=0.01

source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
require_tools pulseaudio pactl parec sox xkbevd xdotool xwininfo wmctrl timeout
require_program "$PROGRAM"

checks_begin "end-time sound test"
pulse_pid=""
rec_pid=""
bell_pid=""
prog_pid=""
on_exit() {
    stop_pid "$prog_pid"
    stop_pid "$bell_pid"
    stop_pid "$rec_pid"
    stop_pid "$pulse_pid"
}
show_on_failure "program output=$work/program.log" "pulse output=$work/pulse.log" "parec output=$work/parec.log"

above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

xsession_start "$work/x" || fail "no private X display with a window manager"

# Nothing of the user's sound set-up takes part, and no client may start a
# server of its own.
mkdir -p "$work/pulse" "$work/home"
chmod 700 "$work/pulse"
echo "autospawn = no" >"$work/client.conf"
export PULSE_RUNTIME_PATH="$work/pulse" PULSE_CLIENTCONFIG="$work/client.conf"

# Every X bell is written down as it comes.
echo "Bell() shell \"echo rung >> $work/bells\"" >"$work/xkbevd.cf"
: >"$work/bells"
xkbevd -cfg "$work/xkbevd.cf" >"$work/xkbevd.log" 2>&1 &
bell_pid=$!
bells() { wc -l <"$work/bells"; }

# play_to_the_end: starts the game, sets the end time a few seconds ahead,
# and returns once the announcement has stood for a moment.
play_to_the_end() {
    : >"$work/program.log"
    env -u QT_QPA_PLATFORM TZ=UTC LC_ALL=C "$PROGRAM" >"$work/program.log" 2>&1 &
    prog_pid=$!
    box_open() { x xdotool search --all --pid "$prog_pid" --name "^$1\$" >/dev/null 2>&1; }
    wait_for 15 find_window "$prog_pid" "$LONG_CAPTION" || fail "no window of the game within 15 s"

    # A click on the background, far from every control, opens the end-time box.
    local width height
    read -r width height < <(x xwininfo -id "$win" | awk '/^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print w, h }')
    x xdotool mousemove --window "$win" $((width - 60)) $((height - 60)) click 1
    wait_for 10 box_open "Il gioco termina alle ore" || fail "clicking the background opened no end-time box"
    # Whatever listens starts now: the first second it hears is well before
    # the end time.
    "$@"
    end_time="$(TZ=UTC date -d '+5 seconds' +%H:%M:%S)"
    x xdotool type --delay 30 "$end_time"
    x xdotool key Return
    wait_for 15 box_open "Fine" || fail "no announcement \"Fine\" within 15 s of the end time $end_time"
    # Let the sound play out while the announcement stands.
    sleep 1.5
    box_open "Fine" || fail "the announcement closed by itself"
}

# end_the_game: OK to the announcement, No to the new game, then Exit; the
# game must end cleanly with its sound connection open.
end_the_game() {
    x xdotool key Return
    wait_for 10 box_open "INIZIARE NUOVA GARA" || fail "no new-game question after the announcement"
    x xdotool key Escape
    sleep 0.5
    x xdotool key alt+x
    wait_for 10 has_ended "$prog_pid" || fail "Exit did not end the game within 10 s"
    wait "$prog_pid"
    local status=$?
    prog_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# --- 1. a sound server with a null sink ---------------------------------------

export PULSE_SERVER="unix:$work/pulse/native"
HOME="$work/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-target=stderr --disable-shm=yes \
    -L "module-null-sink sink_name=classroom" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    >"$work/pulse.log" 2>&1 &
pulse_pid=$!
server_up() { x pactl info >/dev/null 2>&1; }
wait_for 10 server_up || fail "the private PulseAudio server did not start"

# The null sink's monitor as raw 16-bit mono. The default latency left the
# recording empty; 20 ms makes the server hand the samples over.
record() {
    parec --latency-msec=20 -d classroom.monitor --format=s16le --rate=44100 --channels=1 \
        --raw >"$work/sink.raw" 2>>"$work/parec.log" &
    rec_pid=$!
}
# peak [sox effects...]: the highest level recorded, 0 to 1.
peak() {
    sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/sink.raw" -n "$@" stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3 }'
}

bells_before=$(bells)
play_to_the_end record
stop_pid "$rec_pid"
rec_pid=""
end_the_game
length="$(awk -v n="$(stat -c %s "$work/sink.raw")" 'BEGIN { printf "%.1f", n / 88200 }')"
before="$(peak trim 0 1)"
after="$(peak)"
echo "with a sound server: end time $end_time; $length s recorded;" \
     "peak in the first second $before, peak up to the announcement $after"
[ -n "$before" ] && [ -n "$after" ] || fail "no level measured"
above "$length" 3 || fail "the recording holds only $length s: the sink's monitor gave no steady stream"
above "$before" "$QUIET" && fail "the sink was not silent while the end time was ahead: peak $before"
above "$after" "$HEARD" || fail "no sound reached the sink by the announcement: peak $after (needs above $HEARD)"
[ "$(bells)" -eq "$bells_before" ] || fail "the X bell rang as well as the sound"
pass "1 the end time is heard: peak $after, no X bell"
stop_pid "$pulse_pid"
pulse_pid=""

# --- 2. no sound server -------------------------------------------------------

# The server's socket is gone, and libcanberra is kept to the sound server,
# so that a sound card of the machine running the test cannot answer either.
export CANBERRA_DRIVER=pulse
bells_before=$(bells)
play_to_the_end true
end_the_game
rung=$(($(bells) - bells_before))
echo "without a sound server: end time $end_time; X bells rung: $rung"
[ "$rung" -ge 1 ] || fail "no sound server and no X bell either"
pass "2 without a sound server the X bell rings"
checks_done
