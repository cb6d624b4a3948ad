#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the game costs against what the toolkit costs (bench/floor), on a
# private X server: start-up to the first paint, memory, idle CPU and wakeups,
# and memory growth over many problems and new games. docs/performance.md
# says what each figure means and how it is taken.
#
#   bench/run.sh [PAIRS] [--short] [--web]
#
# PAIRS measured pairs of long runs (default 7, 3 with --short) after 3 x
# PAIRS quick start-up pairs. Then, once ./scripts/windows has built the cross
# Qt, the Windows program's start-up under Wine against the floor built for
# Windows (bench/wine.sh; 15 pairs, 3 with --short); and, once ./scripts/web
# has built the WebAssembly Qt, the page in headless Chromium against the
# floor's page (bench/web.sh, PAIRS pairs). --web runs only the browser part.
# --short exits 1 on a gross regression (a median
# ratio game/floor above 1.5); exit 2 means the measurement itself failed.
# ZINF_BENCH_BUILD (default build-bench) is where both programs are built.
# The tools it needs are installed by `scripts/setup.sh bench`.

set -u -o pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${ZINF_BENCH_BUILD:-$root/build-bench}
game=$build/bench/zinfarole_bench
floor=$build/bench/floor
game_title='Giocare con le zinfarole, per la classe IIIA di Velmarzo'
floor_title='Zinfarole floor'
box_title='INIZIARE NUOVA GARA'

pairs=
short=0
web_only=0
for arg in "$@"; do
    case $arg in
        --short) short=1 ;;
        --web) web_only=1 ;;
        ''|*[!0-9]*) echo "usage: $0 [PAIRS] [--short]" >&2; exit 2 ;;
        *) pairs=$arg ;;
    esac
done
if ((short)); then
    pairs=${pairs:-3}; idle=5
else
    pairs=${pairs:-7}; idle=20
fi
((pairs >= 1)) || { echo "PAIRS must be at least 1" >&2; exit 2; }
web_args=("$pairs")
((short)) && web_args+=(--short)
if ((web_only)); then
    "$here/web.sh" "${web_args[@]}"
    status=$?
    ((status == 77)) && status=2
    exit "$status"
fi
settle=2
rest=11
problems=200
warm_problems=10
new_games=20

for tool in Xvfb openbox xdotool xwininfo xprop import perl cmake timeout; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup.sh bench installs it)" >&2; exit 2; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zinf-bench.XXXXXX")
started=()   # every process this script started and has not reaped, oldest first

source "$root/scripts/xsession.sh"
source "$here/figures.sh"
stop_started() {
    local pid=$1 i kept=()
    # Forgotten once reaped: the number may be given to another process.
    for i in "${started[@]}"; do [[ $i == "$pid" ]] || kept+=("$i"); done
    started=("${kept[@]}")
    stop_pid "$pid"
}
cleanup() {
    while ((${#started[@]})); do
        stop_started "${started[-1]}"
    done
    xsession_stop
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

die() { echo "run.sh: $*" >&2; exit 2; }

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
build_all() {
    # The game as shipped with the first-paint probe linked in, and the
    # floor, in one Release build with the game's flags (bench/CMakeLists.txt).
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZINF_TESTS=OFF -DZINF_BENCH=ON &&
        cmake --build "$build" --target zinfarole_bench floor
}
build_all >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log" >&2; die "build failed"; }

# A sleep without a fork, for the loops that poll while a program starts:
# they must not take the CPU from it.
exec {nap_fd}<> <(:)
nap() { read -r -t "$1" -u "$nap_fd" || true; }

# --- the X server and the window manager ------------------------------------
# The X session gives its programs a private cache; the cross Qt that the
# Windows pairs need is in the user's own.
user_cache=${XDG_CACHE_HOME:-$HOME/.cache}
xsession_start "$tmp" || die "no X display with a window manager"

run_env=(env -u DBUS_SESSION_BUS_ADDRESS -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME
         -u QT_SCALE_FACTOR -u QT_FONT_DPI -u QT_IM_MODULE QT_QPA_PLATFORM=xcb
         XDG_RUNTIME_DIR="$tmp/runtime" ZINF_FIRST_PAINT=1)

# --- reading /proc -----------------------------------------------------------
field_kb() { awk -v k="$2:" '$1 == k { print $2; exit }' "$1"; }
cpu_ticks() { # utime + stime of the whole process
    local stat rest f
    stat=$(<"/proc/$1/stat") || return 1
    rest=${stat##*) }
    read -r -a f <<<"$rest"
    echo $((f[11] + f[12]))
}
run_ns() { # time on a CPU, summed over the threads
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n }'
}
voluntary_switches() { # summed over the threads
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '$1 == "voluntary_ctxt_switches:" { n += $2 } END { print n + 0 }'
}
clk_tck=$(getconf CLK_TCK)

# --- one run -----------------------------------------------------------------
declare -A result    # result[kind,measure] = values in run order

record() { result[$1,$2]="${result[$1,$2]:-} $3"; }

memory() { # kind stage pid
    record "$1" "rss_$2" "$(field_kb "/proc/$3/status" VmRSS)"
    record "$1" "pss_$2" "$(field_kb "/proc/$3/smaps_rollup" Pss)"
    record "$1" "anon_$2" "$(field_kb "/proc/$3/status" RssAnon)"
}

launch() { # binary output [VAR=value...] -> sets pid
    local binary=$1 output=$2
    shift 2
    ( exec "${run_env[@]}" "$@" perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e \
        '$| = 1; printf "exec %.0f\n", clock_gettime(CLOCK_MONOTONIC) * 1e9; exec { $ARGV[0] } @ARGV or die "exec: $!\n"' \
        "$binary" ) >"$output" 2>"$output.err" &
    pid=$!
    started+=("$pid")
}

first_paint_ns() { # output -> ns from exec to the first paint
    local out=$1 lines line t0= t1= i
    for ((i = 0; i < 1500; i++)); do
        mapfile -t lines <"$out"
        for line in "${lines[@]}"; do
            case $line in
                exec\ *) t0=${line#exec } ;;
                first-paint\ *) t1=${line#first-paint } ;;
            esac
        done
        [[ -n $t1 ]] && break
        kill -0 "$pid" 2>/dev/null || return 1
        nap 0.01
    done
    [[ -n $t0 && -n $t1 ]] || return 1
    echo $((t1 - t0))
}

find_window() { # pid title -> id of its mapped window with that title
    timeout 10 xdotool search --sync --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | tail -n 1
}

painted() { # kind window
    local count dark
    if [[ $1 == game ]]; then
        # The problem's four terms stand in cyan boxes along the top, under
        # the menu bar; no background colour of the game is cyan.
        count=$(timeout 10 import -silent -window "$2" -crop 740x160+0+0 +repage -depth 8 txt:- 2>/dev/null |
            grep -ci '#00FFFF')
        ((count > 500))
    else
        # The clock's digits, dark on the light window, below the menu bar.
        dark=$(timeout 10 import -silent -window "$2" -crop 300x60+0+30 +repage \
            -format '%[fx:minima.intensity < 0.3]' info: 2>/dev/null)
        [[ $dark == 1 ]]
    fi
}

activate() { timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1; }

answer_problems() { # window count
    local keys=() i
    for ((i = 0; i < $2; i++)); do keys+=(1 Return Return); done
    activate "$1"
    # The answer, Enter to judge it, Enter on "Nuovo calcolo" for the next.
    timeout 120 xdotool key --delay 4 "${keys[@]}"
}

new_games() { # pid window count -> prints the last window
    local pid=$1 wid=$2 box next n i
    for ((n = 0; n < $3; n++)); do
        activate "$wid"
        # The menu bar by keyboard: Alt, then right to "nuovo".
        xdotool key alt && nap 0.1 && xdotool key Right && nap 0.1 && xdotool key Return
        box=$(find_window "$pid" "$box_title")
        [[ -n $box ]] || { echo "no question box for new game $((n + 1))" >&2; return 1; }
        activate "$box"
        # No is the question's default button: Alt+S presses "Si".
        xdotool key alt+s
        next=
        for ((i = 0; i < 100; i++)); do
            next=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$game_title\$" 2>/dev/null |
                grep -vx "$wid" | tail -n 1)
            [[ -n $next ]] && break
            nap 0.1
        done
        [[ -n $next ]] || { echo "no new window after new game $((n + 1))" >&2; return 1; }
        wid=$next
    done
    echo "$wid"
}

run_one() { # kind measured(0 warm-up, 1 start-up, 2 memory and idle) drive
    local kind=$1 measured=$2 drive=$3 binary title out ns wid painted_at t0 t1 n0 n1 s0 s1
    case $kind in
        game) binary=$game; title=$game_title ;;
        floor) binary=$floor; title=$floor_title ;;
    esac
    out=$tmp/$kind.out
    : >"$out"
    launch "$binary" "$out"
    ns=$(first_paint_ns "$out") || { cat "$out.err" >&2; die "$kind: no first paint"; }
    painted_at=$SECONDS
    wid=$(find_window "$pid" "$title")
    [[ -n $wid ]] || die "$kind: no mapped window titled '$title'"
    painted "$kind" "$wid" || die "$kind: the first window is not painted as expected"
    if ((measured == 1)); then
        record "$kind" startup_ms "$(awk -v n="$ns" 'BEGIN { printf "%.1f", n / 1e6 }')"
    elif ((measured == 2)); then
        sleep "$settle"
        memory "$kind" start "$pid"
        sleep $((rest - (SECONDS - painted_at) > 0 ? rest - (SECONDS - painted_at) : 0))
        t0=$(cpu_ticks "$pid"); n0=$(run_ns "$pid"); s0=$(voluntary_switches "$pid")
        sleep "$idle"
        t1=$(cpu_ticks "$pid"); n1=$(run_ns "$pid"); s1=$(voluntary_switches "$pid")
        record "$kind" cpu_pct "$(awk -v d=$((t1 - t0)) -v hz="$clk_tck" -v s="$idle" 'BEGIN { printf "%.3f", 100 * d / hz / s }')"
        record "$kind" cpu_run_pct "$(awk -v d=$((n1 - n0)) -v s="$idle" 'BEGIN { printf "%.4f", 100 * d / 1e9 / s }')"
        record "$kind" wakeups "$(awk -v d=$((s1 - s0)) -v s="$idle" 'BEGIN { printf "%.2f", d / s }')"
        if ((drive)); then
            answer_problems "$wid" "$warm_problems" || die "game: answering the first problems failed"
            sleep "$settle"
            memory game p1 "$pid"
            answer_problems "$wid" $((problems - warm_problems)) || die "game: answering the problems failed"
            sleep "$settle"
            kill -0 "$pid" 2>/dev/null || die "game: it ended while answering problems"
            memory game p200 "$pid"
            wid=$(new_games "$pid" "$wid" 1) || die "game: the first new game failed"
            sleep "$settle"
            memory game g1 "$pid"
            wid=$(new_games "$pid" "$wid" $((new_games - 1))) || die "game: the new games failed"
            sleep "$settle"
            memory game g20 "$pid"
        fi
    fi
    stop_started "$pid"
}

# --- the runs ----------------------------------------------------------------
cp /proc/loadavg "$tmp/load0"
echo "display $DISPLAY, load $(cut -d' ' -f1-3 /proc/loadavg); $pairs pairs after a warm-up pair, idle ${idle} s" >&2
run_one game 0 0
run_one floor 0 0
for ((p = 1; p <= 3 * pairs; p++)); do
    run_one game 1 0
    nap 0.5
    run_one floor 1 0
    nap 0.5
done
echo "start-up: $((3 * pairs)) pairs done, load $(cut -d' ' -f1 /proc/loadavg)" >&2
for ((p = 1; p <= pairs; p++)); do
    drive=1
    ((short && p < pairs)) && drive=0
    run_one game 2 "$drive"
    run_one floor 2 0
    echo "pair $p/$pairs done, load $(cut -d' ' -f1 /proc/loadavg)" >&2
done

# --- the summary ---------------------------------------------------------------
growth() { pairwise '100 * (a - b) / b' "$1" "$2" | median %+.2f; }
added() { pairwise 'a - b' "$1" "$2" | median %+.0f; }

declare -A ratio
rows=(startup_ms "start-up to first paint (ms)"
      rss_start "resident memory after start, VmRSS (kB)"
      pss_start "proportional memory after start, Pss (kB)"
      cpu_pct "CPU while idle, utime+stime (% of one core)"
      cpu_run_pct "CPU while idle, run time of all threads (% of one core)"
      wakeups "voluntary context switches while idle, all threads (per s)")
for ((i = 0; i < ${#rows[@]}; i += 2)); do
    key=${rows[i]}
    ratio[$key]=$(median_ratio "${result[game,$key]:-}" "${result[floor,$key]:-}")
done
declare -A grow
for m in rss anon; do
    how=growth
    [[ $m == anon ]] && how=added
    grow[$m,p200,start]=$($how "${result[game,${m}_p200]:-}" "${result[game,${m}_start]:-}")
    grow[$m,g20,start]=$($how "${result[game,${m}_g20]:-}" "${result[game,${m}_start]:-}")
    grow[$m,p200,p1]=$($how "${result[game,${m}_p200]:-}" "${result[game,${m}_p1]:-}")
    grow[$m,g20,g1]=$($how "${result[game,${m}_g20]:-}" "${result[game,${m}_g1]:-}")
done

{
    echo "| measure | game | floor | game/floor |"
    echo "|---|---|---|---|"
    for ((i = 0; i < ${#rows[@]}; i += 2)); do
        key=${rows[i]}
        echo "| ${rows[i + 1]} | $(stats "${result[game,$key]:-}") | $(stats "${result[floor,$key]:-}") | ${ratio[$key]} |"
    done
    echo
    echo "| game's memory | VmRSS (kB) | of which RssAnon (kB) | Pss (kB) | VmRSS growth | RssAnon added (kB) |"
    echo "|---|---|---|---|---|---|"
    stage() { # label key [growth cells]
        echo "| $1 | $(stats "${result[game,rss_$2]:-}") | $(stats "${result[game,anon_$2]:-}") | $(stats "${result[game,pss_$2]:-}") | ${3:-} | ${4:-} |"
    }
    stage "after start" start
    stage "after the first $warm_problems problems" p1
    stage "after $problems problems" p200 \
        "${grow[rss,p200,start]} % on start, ${grow[rss,p200,p1]} % on the first $warm_problems" \
        "${grow[anon,p200,start]} on start, ${grow[anon,p200,p1]} on the first $warm_problems"
    stage "then after the first new game" g1
    stage "after $new_games new games" g20 \
        "${grow[rss,g20,start]} % on start, ${grow[rss,g20,g1]} % on the first new game" \
        "${grow[anon,g20,start]} on start, ${grow[anon,g20,g1]} on the first new game"
    echo
    echo "Median [min-max] over $((3 * pairs)) runs of each for start-up and $pairs for the rest, alternated after a warm-up"
    echo "pair; ratios and growths are medians of the run-by-run values. Idle window ${idle} s from ${rest} s after the first paint. $(date -u '+%Y-%m-%d %H:%M UTC'); $(nproc) CPUs," \
         "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo); load average before/after:" \
         "$(cut -d' ' -f1-3 <"$tmp/load0") / $(cut -d' ' -f1-3 /proc/loadavg)."
} >"$tmp/table"
cat "$tmp/table"

over() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'; }

# --- the Windows program under Wine --------------------------------------------
# The X session above is stopped first: the Wine runs have a display of their
# own, and the two cores to themselves.
xsession_stop
wine_pairs=15
((short)) && wine_pairs=3
wine_ratio=
XDG_CACHE_HOME=$user_cache "$here/wine.sh" "$wine_pairs" >"$tmp/wine" 2>"$tmp/wine.err"
case $? in
    0) wine_ratio=$(awk '$1 == "ratio" { print $2 }' "$tmp/wine")
       echo
       echo "| measure | game (zinfarole_bench.exe) | floor (floor.exe) | game/floor |"
       echo "|---|---|---|---|"
       grep '^|' "$tmp/wine"
       echo
       echo "Median [min-max] of $wine_pairs alternated runs of each under $(/usr/lib/wine/wine64 --version 2>/dev/null), after a warm-up pair." ;;
    77) echo; echo "Windows under Wine: not measured ($(tail -n 1 "$tmp/wine.err"))" ;;
    *) cat "$tmp/wine.err" >&2; die "the Windows measurement failed" ;;
esac

# --- the page in a browser -------------------------------------------------------
# The WebAssembly Qt and the Debian 13 tree it is built in are in the user's
# cache too.
web_verdict=0
XDG_CACHE_HOME=$user_cache "$here/web.sh" "${web_args[@]}" >"$tmp/web" 2>"$tmp/web.err"
case $? in
    0) echo; cat "$tmp/web" ;;
    1) echo; cat "$tmp/web"; web_verdict=1 ;;
    77) echo; echo "In a browser: not measured ($(tail -n 1 "$tmp/web.err"))" ;;
    *) cat "$tmp/web.err" >&2; die "the browser measurement failed" ;;
esac
echo
if ((short)); then
    verdict=$web_verdict
    for key in startup_ms rss_start cpu_run_pct wakeups; do
        if over "${ratio[$key]}" 1.5; then
            echo "gross regression: $key game/floor = ${ratio[$key]} (above 1.5)"
            verdict=1
        fi
    done
    if [[ -n $wine_ratio ]] && over "$wine_ratio" 1.5; then
        echo "gross regression: start-up under Wine game/floor = $wine_ratio (above 1.5)"
        verdict=1
    fi
    ((verdict)) || echo "no gross regression against the floor"
    exit "$verdict"
fi
target() { # what value limit
    if over "$2" "$3"; then echo "not met: $1 = $2 (target at most $3)"; else echo "met:     $1 = $2 (target at most $3)"; fi
}
target "start-up, game/floor" "${ratio[startup_ms]}" 0.85
target "resident memory, game/floor" "${ratio[rss_start]}" 1.00
target "idle CPU (run time), game/floor" "${ratio[cpu_run_pct]}" 1.00
target "idle wakeups, game/floor" "${ratio[wakeups]}" 1.00
target "VmRSS growth after $problems problems on start, %" "${grow[rss,p200,start]}" 1
target "VmRSS growth after $problems problems on the first $warm_problems, %" "${grow[rss,p200,p1]}" 1
target "VmRSS growth after $new_games new games on start, %" "${grow[rss,g20,start]}" 1
target "VmRSS growth after $new_games new games on the first, %" "${grow[rss,g20,g1]}" 1
[[ -n $wine_ratio ]] && target "start-up under Wine, game/floor" "$wine_ratio" 1.10
exit 0
