#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a school puts on a web server, made from the built page: one .zip with
# the page, what it loads, the licence texts and the note on where the
# sources are, for any static web server. Run by scripts/release.
#
# Usage: package.sh PAGE_DIR QT_DOWNLOAD_DIR VERSION OUT.zip
#   PAGE_DIR         the built page (build-web/page)
#   QT_DOWNLOAD_DIR  Debian's qt6-base source package files the page's Qt was
#                    built from (./scripts/web qt-source names the folder)
# File times in the .zip are SOURCE_DATE_EPOCH's, when set.

set -euo pipefail
PAGE="$(cd "$1" && pwd)"
QT_DOWNLOAD="$(cd "$2" && pwd)"
VERSION="$3"
OUT="$4"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"

dsc="$(cd "$QT_DOWNLOAD" && ls qt6-base_*.dsc)"
QT_DEBIAN_VERSION="${dsc#qt6-base_}"
QT_DEBIAN_VERSION="${QT_DEBIAN_VERSION%.dsc}"
QT_UPSTREAM_VERSION="${QT_DEBIAN_VERSION%-*}"
QT_VERSION="${QT_UPSTREAM_VERSION%+*}"
fill() {
    sed -e "s/@VERSION@/$VERSION/g" -e "s/@QT_VERSION@/$QT_VERSION/g" \
        -e "s/@QT_DEBIAN_VERSION@/$QT_DEBIAN_VERSION/g" \
        -e "s/@QT_UPSTREAM_VERSION@/$QT_UPSTREAM_VERSION/g" "$1"
}

work="$(mktemp -d "${TMPDIR:-/tmp}/zinf-web.XXXXXX")"
trap 'rm -rf "$work"' EXIT
name="zinfarole-$VERSION-web"
stage="$work/$name"
mkdir -p "$stage/licenze"
for f in index.html qtloader.js zinfarole.js zinfarole.wasm zinfarole.png; do
    cp "$PAGE/$f" "$stage/$f"
done
cp "$PAGE"/licenze/* "$stage/licenze/"
# Qt's licence and its third-party notices, from the source it was built from.
mkdir "$work/qt"
tar -xf "$QT_DOWNLOAD"/qt6-base_*.orig.tar.* -C "$work/qt" --strip-components=1
cp "$work/qt/LICENSES/LGPL-3.0-only.txt" "$stage/licenze/LGPL-3.0-only.txt"
python3 "$ROOT/packaging/windows/qt_third_party.py" --web "$work/qt" >"$stage/licenze/Qt-terze-parti.txt"
fill "$HERE/LEGGIMI.txt.in" >"$stage/LEGGIMI.txt"
fill "$HERE/SORGENTI.txt.in" >"$stage/SORGENTI.txt"

# The same files in the same order with the same times: the same .zip.
rm -f "$OUT"
python3 - "$work" "$name" "$OUT" "${SOURCE_DATE_EPOCH:-}" <<'PY'
import os, sys, time, zipfile
work, name, out, epoch = sys.argv[1:5]
stamp = time.gmtime(int(epoch)) if epoch else time.gmtime()
stamp = tuple(max(v, lo) for v, lo in zip(stamp[:6], (1980, 1, 1, 0, 0, 0)))
paths = []
for folder, dirs, files in os.walk(os.path.join(work, name)):
    dirs.sort()
    paths += [os.path.join(folder, f) for f in sorted(files)]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for path in paths:
        info = zipfile.ZipInfo(os.path.relpath(path, work), stamp)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(path, "rb") as f:
            z.writestr(info, f.read())
PY
echo "package: $OUT"
