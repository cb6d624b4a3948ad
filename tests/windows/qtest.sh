#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a cross-built Qt Test program under Wine for CTest. Under Wine the
# statically linked test library's standard output never reaches the Linux
# side, so the program writes its log to a file, shown here afterwards.
set -u
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
log="$(mktemp "${TMPDIR:-/tmp}/zinf-qtest.XXXXXX")" || exit 1
trap 'rm -f "$log"' EXIT
program=$1
shift
# Wine sees the Linux root as drive Z:.
"$HERE/wine.sh" "$program" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
exit "$status"
