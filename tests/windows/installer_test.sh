#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer under Wine, silently (/S), as a school's administrator would
# roll it out: the program lands in Program Files with its uninstaller, the
# Start menu has its entry, Windows lists it among the installed programs;
# the uninstaller, silently too, takes all of that away again.
#
# Usage: installer_test.sh PATH/TO/zinfarole-VERSION-setup.exe
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

SETUP="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ENTRY="Giocare con le zinfarole.lnk"

UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zinfarole'

source "$HERE/../checks.sh"
checks_begin "windows installer test"

[ -f "$SETUP" ] || fail "no installer to test: '$SETUP'"
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run the Windows tests with ./scripts/windows test"

drive_c="$WINEPREFIX/drive_c"
dir="$drive_c/Program Files/zinfarole"
entry() { find "$drive_c/ProgramData" "$drive_c/users" -name "$ENTRY" 2>/dev/null | head -n 1; }
registered() { "$HERE/wine.sh" reg query "$UNINSTALL_KEY" >/dev/null 2>&1; }
removed() { [ ! -e "$dir/zinfarole.exe" ] && [ -z "$(entry)" ]; }

# A run before may have left an installation behind; start from none.
if [ -x "$dir/Uninstall.exe" ] || [ -e "$dir/Uninstall.exe" ]; then
    timeout 120 "$HERE/wine.sh" "$dir/Uninstall.exe" /S
    wait_for 60 removed
fi
removed || fail "an earlier installation is still there"

timeout 120 "$HERE/wine.sh" "$SETUP" /S || fail "the installer ended with status $?"
[ -f "$dir/zinfarole.exe" ] || fail "no zinfarole.exe in '$dir'"
pass "the program is in Program Files"
cmp -s "$dir/zinfarole.exe" "$(dirname "$SETUP")/zinfarole.exe" || fail "the installed program is not the one built"
pass "it is the program built"
[ -f "$dir/Uninstall.exe" ] || fail "no uninstaller in '$dir'"
pass "the uninstaller is beside it"
[ -n "$(entry)" ] || fail "no Start-menu entry '$ENTRY'"
pass "the Start menu has '${ENTRY%.lnk}'"
registered || fail "Windows does not list the program among the installed ones"
pass "Windows lists it among the installed programs"

# The uninstaller copies itself away and runs from there, so it returns
# before the work is done: wait for its effects.
timeout 120 "$HERE/wine.sh" "$dir/Uninstall.exe" /S || fail "the uninstaller ended with status $?"
wait_for 60 removed || fail "the uninstaller left the program or its Start-menu entry"
pass "the uninstaller removes the program and its Start-menu entry"
wait_for 30 eval '! registered' || fail "the uninstaller left the program listed as installed"
pass "the uninstaller removes it from the installed programs"
checks_done
