#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The MSI under Wine's msiexec, the way Group Policy or Intune installs it:
# silently, for the whole machine. The program lands in Program Files with
# its licences, the Start menu has its shortcut, Windows lists it among the
# installed programs with publisher, version, folder and icon, and the
# installed program starts; the NSIS installer beside it and the MSI each
# refuse to install over the other; a newer version replaces it and it
# refuses to replace a newer one; the silent uninstall leaves no file,
# shortcut or registry key behind. The rules Windows Installer enforces and
# Wine does not are checked on the package's tables.
#
# Usage: msi_test.sh PATH/TO/zinfarole-VERSION.msi   (the setup.exe beside it)
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

MSI="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../checks.sh"

checks_begin "windows MSI test"
pid=""
on_exit() { stop_pid "$pid"; }

[ -f "$MSI" ] || fail "no MSI to test: '$MSI'"
SETUP="$(dirname "$MSI")/$(basename "$MSI" .msi)-setup.exe"
[ -f "$SETUP" ] || fail "no NSIS installer beside the MSI: '$SETUP'"
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run the Windows tests with ./scripts/windows test"
require_tools msiinfo msidump msibuild wmctrl
source "$HERE/installed.sh"
VERSION="$(basename "$MSI" .msi)"
VERSION="${VERSION#zinfarole-}"
msiexec() { timeout 180 "$HERE/wine.sh" msiexec "$@"; }
setup() { timeout 120 "$HERE/wine.sh" "$SETUP" "$@"; }
# Linux keeps the low 8 bits of a Windows exit code: 1603 arrives as 67, 1638 as 102.
exit_code() { echo $(($1 % 256)); }

removed() { [ ! -e "$install_dir" ] && [ -z "$(start_menu_leftovers)" ]; }
unregistered() { [ -z "$(registry_leftovers)" ]; }

# The package itself: what Windows Installer reads before installing.
property() { msiinfo export "$MSI" Property | tr -d '\r' | awk -F '\t' -v p="$1" '$1 == p { print $2 }'; }
[ "$(property ALLUSERS)" = 1 ] || fail "the MSI does not install per machine (ALLUSERS '$(property ALLUSERS)')"
[ "$(property ProductVersion)" = "$VERSION" ] || fail "the MSI's version is '$(property ProductVersion)', its name says $VERSION"
[ -n "$(property UpgradeCode)" ] || fail "the MSI has no upgrade code: a newer one would not replace it"
# The one custom action sets a property (type 51); none runs a program.
actions="$(msiinfo export "$MSI" CustomAction | tail -n +4 | tr -d '\r' | awk -F '\t' '$2 % 64 != 51')"
[ -z "$actions" ] || fail "the MSI runs custom actions: $actions"
# Windows Installer sizes the installed-programs entry from the files'
# sizes (Wine's msiexec writes 0 there instead).
bytes="$(msiinfo export "$MSI" File | tail -n +4 | awk -F '\t' '{ s += $4 } END { print s + 0 }')"
((bytes > 0)) || fail "the MSI's file table gives no sizes"
pass "a per-machine MSI of version $VERSION with an upgrade code, file sizes and no custom action running a program"

# Windows Installer's rules on the codes, which Wine's msiexec does not
# enforce: GUIDs in capitals, a package code of the package's own, and an
# upgrade rule that replaces every build of this version or an older one
# (VersionMax inclusive, 0x200) but only detects newer ones, so that a
# rebuild of this version, signed say, with its new product code replaces
# the installed build instead of being refused (error 1638).
guid='^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$'
product_code="$(property ProductCode)"
package_code="$(msiinfo suminfo "$MSI" | sed -n 's/^Revision number (UUID): //p')"
for code in "$product_code" "$package_code" "$(property UpgradeCode)"; do
    grep -qE "$guid" <<<"$code" || fail "'$code' is not a GUID as Windows Installer wants it"
done
[ "$product_code" != "$package_code" ] || fail "the package code is the product code"
upgrade="$(msiinfo export "$MSI" Upgrade | tail -n +4 | tr -d '\r')"
awk -F '\t' -v code="$(property UpgradeCode)" -v v="$VERSION" '
    $1 == code && $3 == v && (int($5 / 512) % 2) && !(int($5 / 2) % 2) && $7 == "WIX_UPGRADE_DETECTED" { up = 1 }
    $1 == code && $2 == v && !(int($5 / 256) % 2) && (int($5 / 2) % 2) && $7 == "WIX_DOWNGRADE_DETECTED" { down = 1 }
    END { exit !(up && down) }' <<<"$upgrade" ||
    fail "the upgrade table does not replace builds up to $VERSION and only detect newer ones: $upgrade"
msiinfo export "$MSI" InstallExecuteSequence | grep -q '^RemoveExistingProducts' ||
    fail "the MSI does not remove the product it upgrades"
[ -z "$(property REINSTALLMODE)" ] || fail "the MSI sets REINSTALLMODE '$(property REINSTALLMODE)'"
pass "product code $product_code, package code $package_code, builds up to $VERSION replaced, newer ones kept"
conditions="$(msiinfo export "$MSI" LaunchCondition | tail -n +4 | tr -d '\r')"
grep -q 'ZINF_SETUP_DIR.*setup\.exe.*App installate' <<<"$conditions" ||
    fail "no launch condition refusing the NSIS installer's installation: $conditions"

# A run before may have left an installation behind; start from none.
msiexec /x "$MSI" /qn >/dev/null 2>&1
quiet_uninstall >/dev/null 2>&1
removed && unregistered || fail "an earlier installation is still there: $(find "$install_dir" 2>/dev/null; start_menu_leftovers; registry_leftovers)"

# entries: the installed-programs entries of the game, one a line.
entries() { reg_dump "$UNINSTALL_ROOT" | awk -v name="$PRODUCT" '/^HKEY_/ { key = $0 }
    $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^ +/, ""); if ($0 == name) print key }'; }

# A teacher ran setup.exe before the school's rollout: the MSI refuses, with
# Windows Installer's fatal error that deployment tools report, and the
# installation stays as it was.
setup /S || fail "the NSIS installer ended with status $?"
msiexec /i "$MSI" /qn
status=$?
[ "$status" -eq "$(exit_code 1603)" ] || fail "the MSI over the NSIS installation ended with status $status, not 1603"
[[ "$(entries)" == 'HKEY_LOCAL_MACHINE\'*'\Uninstall\zinfarole' ]] || fail "after the refusal the list shows '$(entries)'"
[ -f "$install_dir/Uninstall.exe" ] && [ -f "$install_dir/zinfarole.exe" ] || fail "the refusal changed the NSIS installation"
pass "over the NSIS installer's installation the MSI refuses (1603), leaving it as it was"
quiet_uninstall || fail "the NSIS installation's quiet uninstall ended with status $?"
removed && unregistered || fail "the NSIS uninstall left: $(find "$install_dir" 2>/dev/null; start_menu_leftovers; registry_leftovers)"

msiexec /i "$MSI" /qn || fail "msiexec /i ended with status $?"
cmp -s "$install_dir/zinfarole.exe" "$(dirname "$MSI")/stage/zinfarole.exe" ||
    fail "'$install_dir' has not the program built"
pass "the program is in Program Files"
for f in licenze/GPL-3.0-or-later.txt licenze/LGPL-3.0-only.txt licenze/Qt-terze-parti.txt SORGENTI.txt; do
    [ -s "$install_dir/$f" ] || fail "no $f beside the program"
done
pass "the licences and the sources' note are beside it"

entry="$(start_menu_entry)"
[ -n "$entry" ] || fail "no Start-menu shortcut '$PRODUCT'"
link_names "$entry" | grep -qF 'Program Files\zinfarole\zinfarole.exe' ||
    fail "the shortcut does not start the installed program: $(link_names "$entry" | head -n 5)"
pass "the Start menu has '$PRODUCT', starting the program"

key="$(uninstall_key_of "$PRODUCT")"
[ -n "$key" ] || fail "Windows does not list '$PRODUCT' among the installed programs"
expect() { expect_entry "$key" "$@"; }
expect DisplayVersion "REG_SZ $VERSION"
expect Publisher "REG_SZ $VENDOR"
expect InstallLocation 'REG_SZ C:\Program Files\zinfarole\'
expect NoModify 'REG_DWORD 0x1'
expect NoRepair 'REG_DWORD 0x1'
# An MSI's entry takes its icon from the product's registration.
product="$(reg_dump 'HKLM\Software\Classes\Installer\Products' |
    awk '/^HKEY_/ { key = $0 } $1 == "ProductName" && /Giocare con le zinfarole/ { print key; exit }')"
icon="$(reg_value "$product" ProductIcon)"
icon="${icon#REG_SZ }"
icon_file="$drive_c/$(tr '\\' / <<<"${icon#C:\\}")"
[[ "$icon" == *.ico ]] && [ -s "$icon_file" ] || fail "the entry has no icon: '$icon'"
pass "Windows lists it among the installed programs: name, version, publisher, folder, icon, neither Modify nor Repair"

# And setup.exe over the MSI refuses too, with 1638 ("another version of this
# product is already installed").
setup /S
status=$?
[ "$status" -eq "$(exit_code 1638)" ] || fail "the NSIS installer over the MSI ended with status $status, not 1638"
[ "$(entries)" = "$key" ] || fail "after the refusal the list shows '$(entries)'"
[ ! -e "$install_dir/Uninstall.exe" ] || fail "the refused NSIS installer left its uninstaller"
pass "over the MSI the NSIS installer refuses (1638): one entry"

# The installed program starts, as from its shortcut.
"$HERE/wine.sh" "C:\\Program Files\\zinfarole\\zinfarole.exe" >/dev/null 2>&1 &
pid=$!
wait_for 90 find_window "" "$LONG_CAPTION" || fail "the installed program showed no window '$LONG_CAPTION'"
pass "the installed program starts"
stop_pid "$pid"
pid=""

# The next version's MSI, as the next release would build it: the same
# upgrade code, a new product code, and an upgrade row reaching up to it.
next="${VERSION%.*}.$((${VERSION##*.} + 1))"
newer="$work/zinfarole-$next.msi"
cp "$MSI" "$newer"
(
    cd "$work" && msidump -t "$newer" >/dev/null 2>&1 &&
        sed -i "s/\t$VERSION\t/\t$next\t/" Upgrade.idt &&
        msibuild "$newer" -i Upgrade.idt \
            -q "UPDATE Property SET Value='$next' WHERE Property='ProductVersion'" \
            -q "UPDATE Property SET Value='{0F0E0D0C-0B0A-4909-8807-060504030201}' WHERE Property='ProductCode'" &&
        msibuild "$newer" -s "$PRODUCT $next" "$VENDOR" "x64;1040" "{0F0E0D0C-0B0A-4909-8807-060504030202}"
) >"$work/msibuild.log" 2>&1 || fail "could not make the next version's MSI: $(cat "$work/msibuild.log")"
versions() { reg_dump "$UNINSTALL_ROOT" | awk '/^HKEY_/ { key = $0 } $1 == "DisplayName" && /Giocare con le zinfarole/ { print key }' |
    while read -r k; do reg_value "$k" DisplayVersion; done | sed 's/^REG_SZ //' | tr '\n' ' '; }
msiexec /i "$newer" /qn || fail "the next version's MSI ended with status $?"
[ "$(versions)" = "$next " ] || fail "after installing $next over $VERSION the list shows versions '$(versions)'"
[ -f "$install_dir/zinfarole.exe" ] || fail "the upgrade left no program in '$install_dir'"
pass "a newer MSI replaces this one: the list shows $next alone"
msiexec /i "$MSI" /qn >/dev/null 2>&1 && fail "msiexec installed $VERSION over $next"
[ "$(versions)" = "$next " ] || fail "after refusing $VERSION over $next the list shows versions '$(versions)'"
pass "and this one refuses to replace a newer one"

msiexec /x "$newer" /qn || fail "msiexec /x ended with status $?"
wait_for 30 removed || fail "the uninstall left files or shortcuts: $(find "$install_dir" 2>/dev/null; start_menu_leftovers)"
pass "the silent uninstall removes the program folder and the shortcut"
wait_for 30 unregistered || fail "the uninstall left registry keys: $(registry_leftovers)"
pass "and leaves no registry key behind"

checks_done
