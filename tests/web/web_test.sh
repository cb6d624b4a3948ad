#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's page served by a plain static web server on this machine's
# loopback, on a port the system picks, or the one-file page opened as a
# file, and played in Debian's Chromium, headless, by round.mjs (with
# playwright-core from npm, which drives the browser found on the PATH and
# downloads none).
#
# Usage: web_test.sh PAGE-FOLDER|PAGE.html WORK-FOLDER [TRANSCRIPT [--short]]
# PAGE-FOLDER holds the page (build-web/page); PAGE.html is the page in one
# file, opened from the disk. WORK-FOLDER keeps the npm packages between runs
# (outside the source tree). TRANSCRIPT, if given, receives what a screen
# reader reads at each step. --short plays the shorter round (round.mjs).
# Exit status: 0 when every check passes, 1 otherwise.

set -u

PAGE="${1:-}"
WORK="${2:-}"
TRANSCRIPT="${3:-}"
MODE="${4:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../checks.sh"
require_tools node npm chromium python3 timeout
[ -f "$PAGE/index.html" ] || [[ -f $PAGE && $PAGE == *.html ]] ||
    { echo "FAIL: no page in '$PAGE' (./scripts/web builds it)"; exit 1; }
[ -n "$WORK" ] || { echo "usage: $0 PAGE-FOLDER WORK-FOLDER [TRANSCRIPT]"; exit 2; }

checks_begin "web test"
server_pid=""
on_exit() { stop_pid "$server_pid"; }

# The test's packages, as package-lock.json pins them; installed again only
# when the lock changes.
mkdir -p "$WORK"
if ! cmp -s "$here/package-lock.json" "$WORK/package-lock.json" || [ ! -d "$WORK/node_modules/playwright-core" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$WORK/"
    (cd "$WORK" && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci of the test's packages"
fi
cp "$here/round.mjs" "$WORK/round.mjs"

if [ -f "$PAGE" ]; then
    url="file://$(cd "$(dirname "$PAGE")" && pwd)/$(basename "$PAGE")"
else
    # The server says which port it took once it listens.
    python3 -u -m http.server --bind 127.0.0.1 --directory "$PAGE" 0 >"$work/server.log" 2>&1 &
    server_pid=$!
    port=""
    server_ready() { port="$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$work/server.log" | head -n 1)"; [ -n "$port" ]; }
    wait_for 10 server_ready || fail "the web server did not start: $(cat "$work/server.log")"
    url="http://127.0.0.1:$port/index.html"
fi

HOME="$work" timeout 600 node "$WORK/round.mjs" "$url" "${TRANSCRIPT:-$work/transcript.txt}" $MODE \
    2> >(grep -v '^\[pid=' >&2)
