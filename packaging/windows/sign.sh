#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs a Windows program, installer or MSI in place with Authenticode, when
# a certificate is given; otherwise leaves it as it is.
#
#   ZINFAROLE_SIGN_PFX        the certificate with its private key (PKCS#12,
#                             .pfx or .p12), such as a school's code-signing one
#   ZINFAROLE_SIGN_PASSWORD   its password
#   ZINFAROLE_SIGN_TIMESTAMP  optional: a timestamp server's address, which
#                             keeps signatures valid after the certificate expires
#
# Usage: sign.sh FILE
# Exit status: 0 when signed or when there is nothing to sign with, 1 on error.
set -euo pipefail

file="$1"
[ -n "${ZINFAROLE_SIGN_PFX:-}" ] || exit 0
if [ ! -r "$ZINFAROLE_SIGN_PFX" ]; then
    echo "sign: cannot read the certificate '$ZINFAROLE_SIGN_PFX'" >&2
    exit 1
fi
args=(sign -pkcs12 "$ZINFAROLE_SIGN_PFX" -h sha256 -n "Giocare con le zinfarole")
if [ -n "${ZINFAROLE_SIGN_TIMESTAMP:-}" ]; then
    args+=(-t "$ZINFAROLE_SIGN_TIMESTAMP")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    # Without a timestamp server the signing time is only a claim; the
    # commit's time makes two signings of one commit the same.
    args+=(-time "$SOURCE_DATE_EPOCH")
fi
# The password through a pipe, never on a command line that ps would show.
osslsigncode "${args[@]}" -readpass <(printf '%s' "${ZINFAROLE_SIGN_PASSWORD:-}") \
    -in "$file" -out "$file.signed" >"$file.sign.log" 2>&1 || {
    cat "$file.sign.log" >&2
    rm -f "$file.signed" "$file.sign.log"
    exit 1
}
rm -f "$file.sign.log"
mv "$file.signed" "$file"
