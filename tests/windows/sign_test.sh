#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signing with a school's own certificate: the packaging, given a code-signing
# certificate and its password (here one made for the test), signs the
# program, the installer, the uninstaller it installs and the MSI, and
# `osslsigncode verify` accepts each signature against that certificate. A
# wrong password signs nothing and says so; no certificate leaves the files
# unsigned and says so. The signed MSI, a rebuild of the unsigned one's
# version, installs over it under Wine's msiexec and replaces it.
#
# Usage: sign_test.sh BUILD_DIR   (the Windows build: zinfarole.exe, windows-release.env)
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

BUILD="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGE="$HERE/../../packaging/windows/package.sh"
source "$HERE/../checks.sh"

checks_begin "windows signing test"

[ -f "$BUILD/zinfarole.exe" ] && [ -f "$BUILD/windows-release.env" ] || fail "no Windows build in '$BUILD'"
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run the Windows tests with ./scripts/windows test"
require_tools openssl osslsigncode
source "$HERE/installed.sh"

# A code-signing certificate as a school's IT would have, in a password-
# protected PKCS#12 file.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Scuola di prova/O=Istituto di prova" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1 || fail "openssl made no certificate"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout pass:segreto-di-prova \
    -out "$work/scuola.pfx" >/dev/null 2>&1 || fail "openssl made no PKCS#12 file"

# package RUN [VARIABLE=VALUE...]: the packaging of a copy of the build.
package() {
    local run=$1
    shift
    mkdir -p "$work/$run"
    cp "$BUILD/zinfarole.exe" "$BUILD/windows-release.env" "$work/$run/"
    env "$@" "$PACKAGE" "$work/$run" >"$work/$run.log" 2>&1
}
artefacts() { ls "$work/$1"/stage/zinfarole.exe "$work/$1"/zinfarole-*-setup.exe "$work/$1"/zinfarole-*.msi; }
verified() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }

package signed ZINFAROLE_SIGN_PFX="$work/scuola.pfx" ZINFAROLE_SIGN_PASSWORD=segreto-di-prova ||
    fail "the packaging with a certificate failed: $(cat "$work/signed.log")"
grep -q 'signed with' "$work/signed.log" || fail "the packaging did not say it signed: $(cat "$work/signed.log")"
for f in $(artefacts signed); do
    verified "$f" || fail "$(basename "$f") has no valid signature: $(cat "$work/verify.log")"
    grep -q 'Scuola di prova' "$work/verify.log" || fail "$(basename "$f") is not signed by the school's certificate"
done
pass "the program, the installer and the MSI carry valid signatures by the school's certificate"

# The uninstaller is made inside the installer; the installed one is signed too.
setup="$(ls "$work"/signed/zinfarole-*-setup.exe)"
timeout 120 "$HERE/wine.sh" "$setup" /S || fail "the signed installer ended with status $?"
cp "$install_dir/Uninstall.exe" "$work/Uninstall.exe" || fail "the signed installer installed no uninstaller"
quiet_uninstall
[ ! -e "$install_dir" ] || fail "the uninstaller left '$install_dir'"
verified "$work/Uninstall.exe" || fail "the installed uninstaller has no valid signature: $(cat "$work/verify.log")"
pass "the uninstaller it installs is signed too"

package wrong ZINFAROLE_SIGN_PFX="$work/scuola.pfx" ZINFAROLE_SIGN_PASSWORD=sbagliata &&
    fail "the packaging went on with a wrong password"
[ ! -e "$work/wrong/zinfarole-"*-setup.exe ] || fail "a wrong password still gave an installer"
pass "a wrong password stops the packaging"

package unsigned ZINFAROLE_SIGN_PFX= || fail "the packaging without a certificate failed: $(cat "$work/unsigned.log")"
grep -q 'UNSIGNED' "$work/unsigned.log" || fail "the packaging did not say the files are unsigned"
for f in $(artefacts unsigned); do
    verified "$f" && fail "$(basename "$f") is signed without a certificate"
done
pass "without a certificate the files are unsigned, and the packaging says so"

# A school rolled out the unsigned MSI, then signs the same version and rolls
# that out: another build, so another product code and package code (one
# product code with two package codes is error 1638 on Windows), and the
# upgrade rule reaches its own version, so the signed one replaces it.
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p { print $2 }'; }
unsigned_msi="$(ls "$work"/unsigned/zinfarole-*.msi)"
signed_msi="$(ls "$work"/signed/zinfarole-*.msi)"
old_code="$(msi_property "$unsigned_msi" ProductCode)"
new_code="$(msi_property "$signed_msi" ProductCode)"
[ "$old_code" != "$new_code" ] || fail "the signed MSI has the unsigned one's product code $old_code"
[ "$(msi_property "$unsigned_msi" ProductVersion)" = "$(msi_property "$signed_msi" ProductVersion)" ] ||
    fail "the signed and unsigned MSIs are of different versions"
msiexec() { timeout 180 "$HERE/wine.sh" msiexec "$@"; }
msiexec /x "$unsigned_msi" /qn >/dev/null 2>&1
msiexec /x "$signed_msi" /qn >/dev/null 2>&1
msiexec /i "$unsigned_msi" /qn || fail "the unsigned MSI ended with status $?"
msiexec /i "$signed_msi" /qn || fail "the signed MSI over the unsigned one ended with status $?"
products="$(reg_dump "$UNINSTALL_ROOT" | awk -v name="$PRODUCT" '/^HKEY_/ { key = $0 }
    $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^ +/, ""); if ($0 == name) print key }' | sed 's/.*\\//')"
[ "$products" = "$new_code" ] || fail "after the signed MSI the list shows '$products', not the signed $new_code alone"
verified "$install_dir/zinfarole.exe" || fail "the installed program is not the signed one"
pass "the signed MSI of the same version replaces the unsigned one: one entry, its product code, the signed program"
msiexec /x "$signed_msi" /qn || fail "msiexec /x ended with status $?"
[ ! -e "$install_dir" ] && [ -z "$(registry_leftovers)" ] ||
    fail "the signed MSI's uninstall left: $(find "$install_dir" 2>/dev/null; registry_leftovers)"

checks_done
