# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the scripts that start helper processes (X servers, window
# managers, buses, the program under test).
#
# stop_pid PID: asks the process to end, then insists; bounded either way, so
# that a wedged process cannot hold up a run. Returns 0 once it is reaped,
# also under `set -e`: a process that has already gone is no failure.
stop_pid() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    # A stopped process would keep SIGTERM pending forever.
    kill -CONT "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 0
}
