# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the tests that drive the real program from outside share. Sourced.
# A missing tool is a failure, not a skip: scripts/setup.sh installs them all.

# require_tools TOOL...: exits 1 when one of them is not on the PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"
            exit 1
        fi
    done
}

# require_program PATH: exits 1 unless PATH is an executable.
require_program() {
    if [ -z "$1" ] || [ ! -x "$1" ]; then
        echo "FAIL: no program to test: '$1'"
        exit 1
    fi
}

# wait_for SECONDS COMMAND...: true as soon as COMMAND succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}
