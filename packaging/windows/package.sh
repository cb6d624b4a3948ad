#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a school gets for Windows, made from a built zinfarole.exe: the NSIS
# installer, the MSI and the portable .zip, each with the licence texts and
# the note on where the sources are; all signed when a certificate is given
# (sign.sh). Run by scripts/windows.
#
# Usage: package.sh BUILD_DIR
#   BUILD_DIR  the Windows build: zinfarole.exe, and windows-release.env,
#              which names the version, the publisher, the unpacked Qt source
#              the program was built with and Debian's qt6-base source
#              package files it came from
# Writes into BUILD_DIR: zinfarole-VERSION-setup.exe, zinfarole-VERSION.msi,
# zinfarole-VERSION-windows.zip.
set -euo pipefail

BUILD="$(cd "$1" && pwd)"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
SIGN="$HERE/sign.sh"

# The version and the publisher, as CMake has them from the project.
source "$BUILD/windows-release.env"
VERSION="$ZINF_VERSION"
QT_SRC="$ZINF_QT_SOURCE_DIR"
QT_DOWNLOAD="$ZINF_QT_DOWNLOAD_DIR"
if [ ! -f "$QT_SRC/LICENSES/LGPL-3.0-only.txt" ] || ! ls "$QT_DOWNLOAD"/qt6-base_*.dsc >/dev/null 2>&1; then
    echo "package: the build names no Qt source (ZINF_QT_SOURCE_DIR, ZINF_QT_DOWNLOAD_DIR); build with scripts/windows" >&2
    exit 1
fi
dsc="$(cd "$QT_DOWNLOAD" && ls qt6-base_*.dsc)"
QT_DEBIAN_VERSION="${dsc#qt6-base_}"
QT_DEBIAN_VERSION="${QT_DEBIAN_VERSION%.dsc}"
QT_UPSTREAM_VERSION="${QT_DEBIAN_VERSION%-*}"
QT_VERSION="${QT_UPSTREAM_VERSION%+*}"

# File times in the .zip and the MSI's cabinet: the commit's, when known.
export TZ=UTC
stamp="${SOURCE_DATE_EPOCH:-$(date +%s)}"

# Text files for Windows: Notepad before Windows 10 1809 wants CRLF.
crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }
fill() {
    sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_VERSION@/$QT_VERSION/g" \
        -e "s/@QT_DEBIAN_VERSION@/$QT_DEBIAN_VERSION/g" \
        -e "s/@QT_UPSTREAM_VERSION@/$QT_UPSTREAM_VERSION/g" "$1"
}

stage="$BUILD/stage"
rm -rf "$stage" "$stage".*.nsh
mkdir -p "$stage/licenze"
cp "$BUILD/zinfarole.exe" "$stage/zinfarole.exe"
crlf "$ROOT/LICENSES/GPL-3.0-or-later.txt" "$stage/licenze/GPL-3.0-or-later.txt"
crlf "$QT_SRC/LICENSES/LGPL-3.0-only.txt" "$stage/licenze/LGPL-3.0-only.txt"
python3 "$HERE/qt_third_party.py" "$QT_SRC" >"$stage/Qt-terze-parti.tmp"
crlf "$stage/Qt-terze-parti.tmp" "$stage/licenze/Qt-terze-parti.txt"
rm "$stage/Qt-terze-parti.tmp"
fill "$HERE/SORGENTI.txt.in" >"$stage/SORGENTI.tmp"
crlf "$stage/SORGENTI.tmp" "$stage/SORGENTI.txt"
rm "$stage/SORGENTI.tmp"

"$SIGN" "$stage/zinfarole.exe"
find "$stage" -exec touch -h -d "@$stamp" {} +

# --- the NSIS installer: what it installs and removes, file by file, so that
# the uninstaller never deletes what it did not put there.
(
    cd "$stage"
    LC_ALL=C find . -type f | LC_ALL=C sort | while read -r f; do
        f="${f#./}"
        dir="$(dirname "$f")"
        if [ "$dir" = . ]; then echo "SetOutPath \"\$INSTDIR\""; else echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""; fi
        echo "File \"$stage/$f\""
    done >"$stage.install.nsh"
    {
        LC_ALL=C find . -type f | LC_ALL=C sort | while read -r f; do
            f="${f#./}"
            echo "Delete \"\$INSTDIR\\${f//\//\\}\""
        done
        LC_ALL=C find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r d; do
            d="${d#./}"
            echo "RMDir \"\$INSTDIR\\${d//\//\\}\""
        done
    } >"$stage.uninstall.nsh"
)
# The MSI's upgrade code: the one thing that never changes, by which the
# NSIS installer finds an MSI installation.
upgrade_code="$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$HERE/zinfarole.wxs")"
setup="$BUILD/zinfarole-$VERSION-setup.exe"
nsis_args=(-WX -INPUTCHARSET UTF8 -V2 "-DVERSION=$VERSION" "-DVENDOR=$ZINF_VENDOR" "-DSTAGE=$stage"
           "-DUPGRADE_CODE={$upgrade_code}"
           "-DICON=$ROOT/window/assets/tavola_icon.ico" "-DOUTFILE=$setup")
[ -n "${ZINFAROLE_SIGN_PFX:-}" ] && nsis_args+=("-DSIGN=$SIGN")
"$ROOT/cmake/makensis-amd64" "${nsis_args[@]}" "$HERE/zinfarole.nsi" >"$BUILD/makensis.log" 2>&1 || {
    cat "$BUILD/makensis.log" >&2
    exit 1
}
"$SIGN" "$setup"

# --- the MSI. Its product code and its package code change with every
# build that differs in anything the MSI holds (the program, a signature on
# it, the licences, the package's source, the version, the publisher): any
# two different MSIs of one version are two products, and the newer replaces
# the installed one as an upgrade, where Windows would refuse one product
# code with two package codes (error 1638). Both derive from the upgrade
# code and that content, so that one commit gives one MSI.
content="$({
    (cd "$stage" && LC_ALL=C find . -type f | LC_ALL=C sort | xargs sha256sum)
    sha256sum "$HERE/zinfarole.wxs" "$ROOT/window/assets/tavola_icon.ico" | cut -c1-64
    printf '%s\n' "$VERSION" "$ZINF_VENDOR"
} | sha256sum | cut -c1-64)"
codes="$(python3 -c '
import sys, uuid
ns = uuid.UUID(sys.argv[1])
print(str(uuid.uuid5(ns, "product " + sys.argv[2])).upper(),
      str(uuid.uuid5(ns, "package " + sys.argv[2])).upper())' \
    "$upgrade_code" "$content")"
msi="$BUILD/zinfarole-$VERSION.msi"
rm -f "$msi" "$BUILD/Upgrade.idt"
# wixl takes only paths relative to the folder of its input.
cp "$HERE/zinfarole.wxs" "$BUILD/zinfarole.wxs"
cp "$ROOT/window/assets/tavola_icon.ico" "$BUILD/zinfarole.ico"
# wixl stamps the package with the clock and a random package code, writes
# the template's language as English and leaves the database's code page
# unnamed, though it writes the texts (è, à) in Western European: all three
# are set afterwards, and the clock is stopped at the commit's time. It also
# leaves out that the upgrade reaches up to this very version (IncludeMaximum):
# 0x300 is both ends inclusive, so that another build of it is replaced.
frozen=(faketime -f "$(date -u -d "@$stamp" '+%Y-%m-%d %H:%M:%S')")
printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$BUILD/_ForceCodepage.idt"
(cd "$BUILD" && "${frozen[@]}" wixl -a x64 -o "$msi" \
    -D "Version=$VERSION" -D "Vendor=$ZINF_VENDOR" -D "Stage=stage" -D "Icon=zinfarole.ico" \
    -D "ProductCode={${codes% *}}" -D "PackageCode={${codes#* }}" \
    zinfarole.wxs >"$BUILD/wixl.log" 2>&1 &&
    msiinfo export "$msi" Upgrade | awk 'BEGIN { FS = OFS = "\t" } $7 == "WIX_UPGRADE_DETECTED\r" { $5 = 768 } 1' >Upgrade.idt &&
    "${frozen[@]}" msibuild "$msi" -i _ForceCodepage.idt \
        -i Upgrade.idt \
        -s "Giocare con le zinfarole $VERSION" "$ZINF_VENDOR" "x64;1040" "{${codes#* }}" \
        >>"$BUILD/wixl.log" 2>&1) || {
    cat "$BUILD/wixl.log" >&2
    exit 1
}
"$SIGN" "$msi"

# --- the portable program: one folder in a .zip, files in a fixed order,
# with the commit's time and no owner or permission extras.
portable="zinfarole-$VERSION"
zip_dir="$BUILD/portable"
rm -rf "$zip_dir"
mkdir -p "$zip_dir"
cp -a "$stage" "$zip_dir/$portable"
fill "$HERE/LEGGIMI.txt.in" >"$zip_dir/LEGGIMI.tmp"
crlf "$zip_dir/LEGGIMI.tmp" "$zip_dir/$portable/LEGGIMI.txt"
rm "$zip_dir/LEGGIMI.tmp"
find "$zip_dir" -exec touch -h -d "@$stamp" {} +
zip_file="$BUILD/zinfarole-$VERSION-windows.zip"
rm -f "$zip_file"
(cd "$zip_dir" && LC_ALL=C find "$portable" | LC_ALL=C sort | zip -q -X -9 "$zip_file" -@)

if [ -n "${ZINFAROLE_SIGN_PFX:-}" ]; then
    echo "windows: the program, the installer, its uninstaller and the MSI are signed with $ZINFAROLE_SIGN_PFX"
else
    echo "windows: UNSIGNED: no certificate given (ZINFAROLE_SIGN_PFX and ZINFAROLE_SIGN_PASSWORD)"
fi
