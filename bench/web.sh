#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's page in a browser against the floor's (bench/web-floor: the bare
# window of bench/floor built for WebAssembly with the same Qt and link
# options), run alternately in headless Chromium (bench/web.mjs): start-up
# to the first paint, bytes over the network, the page's memory and its CPU
# while idle. Called by bench/run.sh; on its own:
#
#   bench/web.sh [PAIRS] [--short]
#
# 3 x PAIRS start-up pairs, PAIRS start-up pairs over an emulated school
# connection, then PAIRS long pairs with 20 s of idle (default 7; --short: 3
# pairs, none over the emulated connection, 5 s of idle, and exit 1 on a
# gross regression, a median ratio game/floor above 1.5). Prints a Markdown
# table and the targets (each ratio at most 1.10).
# Exit status 77 when there is no WebAssembly Qt yet (./scripts/web qt builds
# it), no Chromium or no npm; 2 when the measurement failed.
# Both pages are built with ./scripts/web; ZINF_WEB_BENCH_BUILD (default
# build-web-bench) is where playwright-core is installed.

set -u -o pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=${ZINF_WEB_BENCH_BUILD:-$root/build-web-bench}

pairs=
short=0
for arg in "$@"; do
    case $arg in
        --short) short=1 ;;
        ''|*[!0-9]*) echo "usage: $0 [PAIRS] [--short]" >&2; exit 2 ;;
        *) pairs=$arg ;;
    esac
done
if ((short)); then
    pairs=${pairs:-3}; idle=5; link=0
else
    pairs=${pairs:-7}; idle=20; link=$pairs
fi
((pairs >= 1)) || { echo "PAIRS must be at least 1" >&2; exit 2; }

chromium=$(command -v chromium) || { echo "web.sh: no Chromium (scripts/setup.sh bench installs it)" >&2; exit 77; }
for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "web.sh: no $tool (scripts/setup.sh bench installs Node.js and npm)" >&2; exit 77; }
done
"$root/scripts/web" have-qt || { echo "web.sh: no WebAssembly Qt yet (./scripts/web qt)" >&2; exit 77; }

source "$here/figures.sh"
die() { echo "web.sh: $*" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zinf-bench-web.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM HUP

# The game as shipped and the floor, both from this tree.
{ "$root/scripts/web" && "$root/scripts/web" floor; } >"$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log" >&2; die "the web build failed"; }

# The browser driver, pinned by the browser suite's lock file, installed
# outside the source tree.
driver=$work/driver
if ! cmp -s "$root/tests/web/package-lock.json" "$driver/package-lock.json" || [[ ! -d $driver/node_modules/playwright-core ]]; then
    rm -rf "$driver"
    mkdir -p "$driver"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$driver/"
    (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error) >"$tmp/npm.log" 2>&1 ||
        { cat "$tmp/npm.log" >&2; rm -rf "$driver"; die "npm ci failed"; }
fi

cp /proc/loadavg "$tmp/load0"
echo "web: $((3 * pairs)) + $link start-up pairs, then $pairs pairs with ${idle} s idle, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
# Playwright's fresh profile for each run goes into this run's folder.
TMPDIR=$tmp node "$here/web.mjs" --driver "$driver" --chromium "$chromium" \
    --game "$root/build-web/page" --floor "$root/build-web-floor/page" \
    --quick $((3 * pairs)) --link "$link" --pairs "$pairs" --idle "$idle" >"$tmp/values" ||
    die "the browser runs failed"

declare -A result
while read -r kind measure value; do
    result[$kind,$measure]="${result[$kind,$measure]:-} $value"
done <"$tmp/values"

declare -A ratio
rows=(startup_ms "start of navigation to the first paint (ms)"
      network_kB "bytes over the network, gzip (kB)"
      own_kB "page's memory: renderer's private memory (kB)"
      cpu_pct "CPU while idle: renderer, all threads (% of one core)"
      startup_link_ms "start-up over an emulated 50 Mbit/s link, 20 ms round trip (ms)"
      program_ms "the program's own start: from its instantiation to the first paint (ms)"
      served_kB "the bytes' bodies, as the server counted them (kB)"
      pss_kB "renderer's proportional memory, Pss (kB)"
      rss_kB "renderer's resident memory, Rss (kB)"
      wasm_kB "WebAssembly memory of the program (kB)"
      js_heap_kB "JavaScript heap (kB)"
      all_pss_kB "all of the browser's processes, Pss (kB)"
      cpu_all_pct "CPU while idle: all of the browser's processes (% of one core)"
      frames_per_s "frames drawn while idle (per s)")
for ((i = 0; i < ${#rows[@]}; i += 2)); do
    key=${rows[i]}
    ratio[$key]=$(median_ratio "${result[game,$key]:-}" "${result[floor,$key]:-}")
done

echo "| in headless Chromium | game | floor | game/floor |"
echo "|---|---|---|---|"
for ((i = 0; i < ${#rows[@]}; i += 2)); do
    key=${rows[i]}
    # --short takes no start-up over the emulated link.
    [[ -n ${result[game,$key]:-} ]] || continue
    echo "| ${rows[i + 1]} | $(stats "${result[game,$key]:-}") | $(stats "${result[floor,$key]:-}") | ${ratio[$key]} |"
done
echo
over_link=
((link)) && over_link=", $link over the emulated link"
echo "Median [min-max] over $((3 * pairs)) runs of each for start-up and bytes$over_link and $pairs for the rest, alternated after a"
echo "warm-up pair, each in a fresh $("$chromium" --version 2>/dev/null | head -n 1) (headless, 1280x1024); ratios are medians of the"
echo "run-by-run ratios; the first four rows are the targets. Idle ${idle} s from 11 s after the first paint. $(date -u '+%Y-%m-%d %H:%M UTC');"
echo "$(nproc) CPUs, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo); load average before/after:" \
     "$(cut -d' ' -f1-3 <"$tmp/load0") / $(cut -d' ' -f1-3 /proc/loadavg)."
echo

over() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'; }
targets=(startup_ms "start-up" network_kB "bytes over the network" own_kB "page's memory" cpu_pct "idle CPU")
verdict=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    key=${targets[i]} what=${targets[i + 1]}
    if ((short)); then
        if over "${ratio[$key]}" 1.5; then
            echo "gross regression in the browser: $what game/floor = ${ratio[$key]} (above 1.5)"
            verdict=1
        fi
    elif over "${ratio[$key]}" 1.10; then
        echo "not met: $what in the browser, game/floor = ${ratio[$key]} (target at most 1.10)"
    else
        echo "met:     $what in the browser, game/floor = ${ratio[$key]} (target at most 1.10)"
    fi
done
((short && !verdict)) && echo "no gross regression against the floor in the browser"
exit "$verdict"
