# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# What the installer tests look at in the Wine prefix: the program folder,
# the Start-menu shortcut, the installed-programs entry and anything left
# behind. Sourced after checks.sh, with WINEPREFIX set; HERE is tests/windows.

PRODUCT="Giocare con le zinfarole"
VENDOR="Classe IIIA di Velmarzo"
UNINSTALL_ROOT='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
drive_c="$WINEPREFIX/drive_c"
install_dir="$drive_c/Program Files/zinfarole"
# The folders a failed check lists; a test adds those it installs into.
program_dirs=("$install_dir")

# The shortcut for every user, or, for an MSI, the user's own: Wine's
# msiexec puts an MSI's Start-menu entries in the installing user's menu even
# when the package installs per machine (on Windows they go to every user's).
start_menu_entry() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive_c/users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu" \
        -name "$PRODUCT.lnk" 2>/dev/null | head -n 1
}

# Every Start-menu file that names the game, the uninstaller or the vendor.
start_menu_leftovers() {
    find "$drive_c/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive_c/users"/*/AppData/Roaming/Microsoft/Windows/"Start Menu" \
        \( -iname '*zinfarole*' -o -iname '*uninst*' -o -iname '*disinst*' -o -iname "*$VENDOR*" \) \
        2>/dev/null
}

# reg_dump KEY: the key and its subkeys as `reg query /s` lists them, without
# the carriage returns.
reg_dump() { "$HERE/wine.sh" reg query "$1" /s 2>/dev/null | tr -d '\r'; }

# reg_value KEY NAME: "TYPE DATA" of one value, empty when there is none.
reg_value() {
    "$HERE/wine.sh" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v n="$2" '$1 == n { t = $2; $1 = ""; $2 = ""; sub(/^ +/, ""); print t, $0; exit }'
}

# expect_entry KEY NAME VALUE: the installed-programs entry under KEY has
# NAME set to VALUE ("TYPE DATA", as reg_value gives it), or the test fails.
expect_entry() {
    local got
    got="$(reg_value "$1" "$2")"
    [ "$got" = "$3" ] || fail "the installed-programs entry has $2 '$got', not '$3'"
}

# uninstall_key_of NAME: the installed-programs key whose DisplayName is NAME.
uninstall_key_of() {
    reg_dump "$UNINSTALL_ROOT" | awk -v name="$1" '
        /^HKEY_/ { key = $0 }
        $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^ +/, ""); if ($0 == name) { print key; exit } }'
}

# The keys the game or its vendor would leave in the registry.
registry_leftovers() {
    uninstall_key_of "$PRODUCT"
    reg_dump 'HKLM\Software\Classes\Installer\Products' |
        awk -v name="$PRODUCT" '/^HKEY_/ { key = $0 }
            $1 == "ProductName" { $1 = ""; $2 = ""; sub(/^ +/, ""); if ($0 == name) print key }'
    local key
    for key in 'HKLM\Software\zinfarole' "HKLM\\Software\\$VENDOR" 'HKCU\Software\zinfarole'; do
        "$HERE/wine.sh" reg query "$key" >/dev/null 2>&1 && echo "$key"
    done
    return 0
}

# The link's target as the shortcut stores it (UTF-16 in the .lnk file).
link_names() { strings -el "$1"; strings "$1"; }

# quiet_uninstall: runs the NSIS entry's quiet uninstall command as a
# deployment tool would, the registered command line verbatim (from a batch
# file: Wine would quote the arguments given one by one), and returns its
# exit status; 1 without such an entry.
quiet_uninstall() {
    local command bat status
    command="$(reg_value "$UNINSTALL_ROOT\\zinfarole" QuietUninstallString)"
    command="${command#REG_SZ }"
    [ -n "$command" ] || return 1
    bat="$(mktemp "${TMPDIR:-/tmp}/zinf-uninstall.XXXXXX.bat")" || return 1
    printf '@%s\r\n' "$command" >"$bat"
    # Wine sees the Linux root as drive Z:.
    timeout 120 "$HERE/wine.sh" cmd /c "Z:${bat//\//\\}"
    status=$?
    rm -f "$bat"
    return "$status"
}

# What a failed check leaves to read: the installed-programs entry as the
# registry has it, the program folders, and the Windows programs still
# running (an installer or uninstaller that had not finished).
on_failure() {
    echo "-- the installed-programs entries:"
    reg_dump "$UNINSTALL_ROOT" | grep -v '^$' | sed 's/^/   /'
    echo "-- the program folders:"
    find "${program_dirs[@]}" -maxdepth 2 2>/dev/null | sed 's/^/   /'
    echo "-- Windows programs running in this prefix:"
    local pid
    for pid in $(pgrep -i '\.exe'); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            ps -o pid=,etime=,args= -p "$pid" | sed 's/^/   /'
    done
}
