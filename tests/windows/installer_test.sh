#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The NSIS installer under Wine, silently (/S), as a school's administrator
# would roll it out: the program lands in Program Files with its licences and
# its uninstaller, the Start menu has its shortcut and no uninstall one, and
# Windows lists it among the installed programs with everything its list
# shows; the uninstaller, silently too (the entry's own quiet command),
# has left no file, shortcut or registry key behind when it returns. An
# installation into a folder of the administrator's choice (/D=) goes with
# the folders it made.
#
# Usage: installer_test.sh PATH/TO/zinfarole-VERSION-setup.exe
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

SETUP="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../checks.sh"
checks_begin "windows installer test"

[ -f "$SETUP" ] || fail "no installer to test: '$SETUP'"
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run the Windows tests with ./scripts/windows test"
source "$HERE/installed.sh"
VERSION="$(basename "$SETUP")"
VERSION="${VERSION#zinfarole-}"
VERSION="${VERSION%-setup.exe}"
KEY="$UNINSTALL_ROOT\\zinfarole"

removed() { [ ! -e "$install_dir" ] && [ -z "$(start_menu_leftovers)" ]; }
unregistered() { [ -z "$(registry_leftovers)" ]; }

# A run before may have left an installation behind; start from none.
quiet_uninstall >/dev/null 2>&1
removed || fail "an earlier installation is still there"

timeout 120 "$HERE/wine.sh" "$SETUP" /S || fail "the installer ended with status $?"
cmp -s "$install_dir/zinfarole.exe" "$(dirname "$SETUP")/stage/zinfarole.exe" ||
    fail "'$install_dir' has not the program built"
pass "the program is in Program Files"
for f in licenze/GPL-3.0-or-later.txt licenze/LGPL-3.0-only.txt licenze/Qt-terze-parti.txt SORGENTI.txt Uninstall.exe; do
    [ -s "$install_dir/$f" ] || fail "no $f beside the program"
done
pass "the licences, the sources' note and the uninstaller are beside it"

entry="$(start_menu_entry)"
[[ "$entry" == "$drive_c/ProgramData/"* ]] || fail "no Start-menu shortcut '$PRODUCT' for every user: '$entry'"
link_names "$entry" | grep -qF 'Program Files\zinfarole\zinfarole.exe' ||
    fail "the shortcut does not start the installed program: $(link_names "$entry" | head -n 5)"
pass "every user's Start menu has '$PRODUCT', starting the program"
others="$(start_menu_leftovers | grep -vxF "$entry")"
[ -z "$others" ] || fail "the Start menu has more than the game's shortcut: $others"
pass "and no uninstall shortcut"

# The entry as the installed-programs list shows it, and as deployment tools
# read it: the quiet command, numbers as numbers.
expect() { expect_entry "$KEY" "$@"; }
expect DisplayName "REG_SZ $PRODUCT"
expect DisplayVersion "REG_SZ $VERSION"
expect Publisher "REG_SZ $VENDOR"
expect DisplayIcon 'REG_SZ C:\Program Files\zinfarole\zinfarole.exe,0'
expect InstallLocation 'REG_SZ C:\Program Files\zinfarole'
expect UninstallString 'REG_SZ "C:\Program Files\zinfarole\Uninstall.exe"'
expect QuietUninstallString 'REG_SZ "C:\windows\system32\cmd.exe" /c copy /y "C:\Program Files\zinfarole\Uninstall.exe" "%TEMP%\zinfarole-uninstall.exe" >nul && "%TEMP%\zinfarole-uninstall.exe" /S _?=C:\Program Files\zinfarole'
expect NoModify 'REG_DWORD 0x1'
expect NoRepair 'REG_DWORD 0x1'
size="$(reg_value "$KEY" EstimatedSize)"
[[ "$size" == "REG_DWORD 0x"* ]] || fail "no EstimatedSize as a number: '$size'"
kb=$((${size#REG_DWORD }))
actual=$(($(du -sk --apparent-size "$install_dir" | cut -f1)))
((kb > 0 && kb >= actual * 9 / 10 && kb <= actual * 11 / 10)) ||
    fail "EstimatedSize says $kb KB, the folder holds $actual KB"
pass "Windows lists it among the installed programs: name, version, publisher, icon, folder, size ($kb KB), quiet uninstall, neither Modify nor Repair"

# As a deployment tool would: the entry's quiet command, then at once the
# check, as a tool's next step would find the machine.
quiet_uninstall || fail "the quiet uninstall ended with status $?"
removed || fail "the quiet uninstall returned before removing: $(find "$install_dir" 2>/dev/null; start_menu_leftovers)"
pass "the quiet uninstall has removed the program folder and the shortcut when it returns"
unregistered || fail "the quiet uninstall returned before removing registry keys: $(registry_leftovers)"
pass "and every registry key"
# The copy the uninstaller ran from cannot delete itself: like every NSIS
# uninstaller's, it is left to Windows to delete at the next start.
pending="$(reg_value 'HKLM\System\CurrentControlSet\Control\Session Manager' PendingFileRenameOperations)"
while IFS= read -r copy; do
    windows_path="C:${copy#"$drive_c"}"
    [[ "$pending" == *"${windows_path//\//\\}"* ]] ||
        fail "the uninstaller left '$windows_path', not even to be deleted at the next start"
done < <(find "$drive_c"/users/*/Temp "$drive_c"/windows/temp \( -path '*~nsu*' -o -name zinfarole-uninstall.exe \) -type f 2>/dev/null)
pass "its own temporary copy is deleted at the next start"

# A folder of the administrator's choice, two levels that were not there:
# both go with the game.
program_dirs+=("$drive_c/Giochi")
timeout 120 "$HERE/wine.sh" "$SETUP" /S '/D=C:\Giochi\zinfarole' || fail "the installer with /D= ended with status $?"
expect InstallLocation 'REG_SZ C:\Giochi\zinfarole'
[ -f "$drive_c/Giochi/zinfarole/zinfarole.exe" ] || fail "/D= did not install into C:\Giochi\zinfarole"
quiet_uninstall || fail "the quiet uninstall of the /D= installation ended with status $?"
[ ! -e "$drive_c/Giochi" ] || fail "the uninstall left $(find "$drive_c/Giochi")"
pass "an installation into C:\Giochi\zinfarole (/D=) leaves no C:\Giochi behind"

checks_done
