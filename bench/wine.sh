#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's start-up under Wine against the floor built with the
# same static cross Qt (scripts/windows), run alternately in one Wine prefix
# on a private X display. Called by bench/run.sh; on its own:
#
#   bench/wine.sh PAIRS
#
# Each run is timed from just before `exec` of Wine's loader to the moment
# the first-paint probe's line (bench/firstpaint.cpp, ZINF_FIRST_PAINT=1)
# reaches the launcher through a pipe; the window is then checked from
# outside to be mapped with its title. Prints one Markdown table row per
# program and the median of the run-by-run ratios as "ratio R".
# Exit status 77 when there is no cross Qt yet (./scripts/windows qt builds
# it) or no Wine; 2 when the measurement failed.
# ZINF_BENCH_WINDOWS_BUILD (default build-bench-windows) is the build folder;
# the prefix is kept under ~/.cache/zinfarole, beside the cross Qt.

set -u -o pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
pairs=${1:-3}
build=${ZINF_BENCH_WINDOWS_BUILD:-$root/build-bench-windows}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
game_title='Giocare con le zinfarole, per la classe IIIA di Velmarzo'
floor_title='Zinfarole floor'
# The scripts' cache, read before the private X session sets its own.
cache=${ZINF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zinfarole}

[[ -x $wine && -x $wineserver ]] || { echo "wine.sh: no Wine (scripts/setup.sh windows installs it)" >&2; exit 77; }
"$root/scripts/windows" have-qt || { echo "wine.sh: no cross Qt yet (./scripts/windows qt)" >&2; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zinf-bench-wine.XXXXXX")
wineserver_pid=
pid=
source "$root/scripts/xsession.sh"
source "$here/figures.sh"
cleanup() {
    stop_pid "$pid"
    if [[ -n $wineserver_pid ]]; then
        timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
    fi
    stop_pid "$wineserver_pid"
    xsession_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
die() { echo "wine.sh: $*" >&2; exit 2; }

# The game as shipped with the first-paint probe linked in (the shipped
# zinfarole.exe has none) and the floor, both static, with the game's flags.
{
    "$root/scripts/windows" configure "$build" \
        -DCMAKE_BUILD_TYPE=Release -DZINF_TESTS=OFF -DZINF_BENCH=ON &&
        cmake --build "$build" --target zinfarole_bench floor
} >"$tmp/build.log" 2>&1 || { tail -30 "$tmp/build.log" >&2; die "the Windows build failed"; }
game=$build/bench/zinfarole_bench.exe
floor=$build/bench/floor.exe

xsession_start "$tmp/x" || die "no X display with a window manager"

# Wine's settings and prefix as the Windows tests have them, in a prefix of
# this run's own, copied from the one the benchmark keeps in the cache.
source "$root/tests/windows/wine.sh"
wine_own_prefix "${ZINF_BENCH_WINEPREFIX:-$cache/wine64-bench}" "$tmp" || die "no Wine prefix"
# One Wine server for every run, so that no run pays for starting one.
"$wineserver" -f -p >"$tmp/wineserver.log" 2>&1 &
wineserver_pid=$!
wine_prepare_prefix "$tmp" || die "wineboot failed"

# Stamps each line of the program's output with CLOCK_MONOTONIC as it
# arrives: the Windows program's own clock is not the launcher's.
stamper='
use Time::HiRes qw(clock_gettime CLOCK_MONOTONIC);
$| = 1;
printf "exec %.0f\n", clock_gettime(CLOCK_MONOTONIC) * 1e9;
my $child = open(my $in, "-|") // die "fork: $!\n";
if (!$child) { exec { $ARGV[0] } @ARGV or die "exec: $!\n"; }
printf "pid %d\n", $child;
while (my $line = <$in>) { printf "%.0f %s", clock_gettime(CLOCK_MONOTONIC) * 1e9, $line; }
'

declare -A times
run_one() { # kind measured
    local kind=$1 exe title out t0= t1= i line wid
    case $kind in
        game) exe=$game; title=$game_title ;;
        floor) exe=$floor; title=$floor_title ;;
    esac
    out=$tmp/$kind.out
    : >"$out"
    ZINF_FIRST_PAINT=1 perl -e "$stamper" "$wine" "$exe" >"$out" 2>"$out.err" &
    local launcher=$!
    for ((i = 0; i < 300; i++)); do
        pid=$(awk '$1 == "pid" { print $2; exit }' "$out")
        [[ -n $pid ]] && break
        sleep 0.02
    done
    for ((i = 0; i < 3000; i++)); do
        while read -r line; do
            case $line in
                exec\ *) t0=${line#exec } ;;
                *\ first-paint\ *) t1=${line%% *} ;;
            esac
        done <"$out"
        [[ -n $t1 ]] && break
        kill -0 "$launcher" 2>/dev/null || break
        sleep 0.01
    done
    [[ -n $t0 && -n $t1 ]] || { cat "$out" "$out.err" >&2; die "$kind: no first paint"; }
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | tail -n 1)
    [[ -n $wid ]] || die "$kind: no mapped window titled '$title'"
    if (($2)); then
        times[$kind]="${times[$kind]:-} $(awk -v n=$((t1 - t0)) 'BEGIN { printf "%.1f", n / 1e6 }')"
    fi
    stop_pid "$pid"
    pid=
    wait "$launcher" 2>/dev/null
    # Wine's services stay; the program's own processes are gone once the
    # server has no client of it left.
    sleep 0.5
}

echo "wine: $pairs pairs after a warm-up pair, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
run_one game 0
run_one floor 0
for ((p = 1; p <= pairs; p++)); do
    run_one game 1
    run_one floor 1
done

ratio=$(median_ratio "${times[game]}" "${times[floor]}")
echo "| start-up under Wine to first paint (ms) | $(stats "${times[game]}") | $(stats "${times[floor]}") | $ratio |"
echo "ratio $ratio"
