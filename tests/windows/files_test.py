#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Windows shows of the release files before anything runs: the
program's version information and icon sizes in Explorer, one version in
every file, and the portable .zip holding the program with its licences, the
sources' note and an Italian LEGGIMI.

Usage: files_test.py BUILD_DIR   (after packaging/windows/package.sh)
Exit status: 0 when every check passes, 1 on the first failure.
"""

import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

passed = 0


def ok(what):
    global passed
    passed += 1
    print(f"PASS {what}")


def fail(what):
    print(f"FAIL {what}")
    print(f"windows files test: {passed} passed, 1 failed")
    sys.exit(1)


def resource(exe, kind):
    """The raw bytes of the first resource of a type (16 version, 14 icon group as .ico)."""
    raw = ["--raw"] if kind == 16 else []
    out = subprocess.run(["wrestool", "-x", *raw, f"--type={kind}", str(exe)], capture_output=True, check=False)
    return out.stdout


def version_info(exe):
    """The fixed version numbers and the strings of a VERSIONINFO resource."""
    raw = resource(exe, 16)
    if not raw:
        fail(f"{exe.name} has no version information")
    at = raw.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        fail(f"{exe.name}'s version information has no fixed part")
    _, _, ms, ls = struct.unpack_from("<IIII", raw, at)
    numbers = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    text = raw.decode("utf-16-le", errors="replace")
    strings = {}
    for name in ("ProductName", "ProductVersion", "FileVersion", "FileDescription", "LegalCopyright", "CompanyName"):
        m = re.search(name + r"\x00+([^\x00]+)", text)
        if m:
            strings[name] = m.group(1)
    return numbers, strings


def main():
    build = pathlib.Path(sys.argv[1])
    env = dict(re.findall(r"^(\w+)='([^']*)'$", (build / "windows-release.env").read_text(), re.M))
    version = env["ZINF_VERSION"]
    exe = build / "stage" / "zinfarole.exe"

    numbers, strings = version_info(exe)
    expected_numbers = tuple(int(n) for n in version.split(".")) + (0,)
    if numbers != expected_numbers:
        fail(f"zinfarole.exe's file version is {numbers}, not {expected_numbers}")
    wanted = {"ProductName": "Giocare con le zinfarole", "ProductVersion": version, "FileVersion": version,
              "FileDescription": "Giocare con le zinfarole", "CompanyName": env["ZINF_VENDOR"]}
    for name, value in wanted.items():
        if strings.get(name) != value:
            fail(f"zinfarole.exe's {name} is {strings.get(name)!r}, not {value!r}")
    if "Copyright" not in strings.get("LegalCopyright", ""):
        fail(f"zinfarole.exe's copyright is {strings.get('LegalCopyright')!r}")
    ok(f"Explorer shows zinfarole.exe as '{strings['ProductName']}' {version}, {strings['LegalCopyright']}")

    # The icon group Explorer picks from: small for lists, large for tiles.
    with tempfile.NamedTemporaryFile(suffix=".ico") as ico:
        ico.write(resource(exe, 14))
        ico.flush()
        listing = subprocess.run(["icotool", "-l", ico.name], capture_output=True, text=True, check=False).stdout
    sizes = sorted({int(w) for w in re.findall(r"--width=(\d+)", listing)})
    if not sizes or sizes[0] > 16 or sizes[-1] < 256:
        fail(f"zinfarole.exe's icon comes in {sizes} pixels, not 16 to 256")
    ok(f"its icon comes in {sizes} pixels")

    setup = build / f"zinfarole-{version}-setup.exe"
    msi = build / f"zinfarole-{version}.msi"
    portable = build / f"zinfarole-{version}-windows.zip"
    for f in (setup, msi, portable):
        if not f.is_file():
            fail(f"no {f.name}")
    _, setup_strings = version_info(setup)
    if setup_strings.get("ProductVersion") != version:
        fail(f"the installer's version is {setup_strings.get('ProductVersion')!r}, not {version}")
    properties = subprocess.run(["msiinfo", "export", str(msi), "Property"], capture_output=True, text=True,
                                check=False).stdout
    if f"ProductVersion\t{version}" not in properties:
        fail(f"the MSI's ProductVersion is not {version}")
    ok(f"the program, the installer, the MSI and the .zip all carry version {version}")

    top = f"zinfarole-{version}/"
    with zipfile.ZipFile(portable) as z:
        names = set(z.namelist())
        needed = ["zinfarole.exe", "LEGGIMI.txt", "SORGENTI.txt", "licenze/GPL-3.0-or-later.txt",
                  "licenze/LGPL-3.0-only.txt", "licenze/Qt-terze-parti.txt"]
        for name in needed:
            if top + name not in names:
                fail(f"the .zip has no {top + name}: {sorted(names)}")
        if z.read(top + "zinfarole.exe") != exe.read_bytes():
            fail("the .zip's program is not the one built")
        leggimi = z.read(top + "LEGGIMI.txt").decode("utf-8")
        sorgenti = z.read(top + "SORGENTI.txt").decode("utf-8")
        lgpl = z.read(top + "licenze/LGPL-3.0-only.txt").decode("utf-8")
    if "non va installato" not in leggimi or version not in leggimi:
        fail(f"LEGGIMI.txt does not tell, in Italian, how to use version {version}:\n{leggimi}")
    if "\r\n" not in leggimi:
        fail("LEGGIMI.txt has no Windows line ends")
    if "GNU LESSER GENERAL PUBLIC LICENSE" not in lgpl:
        fail("licenze/LGPL-3.0-only.txt is not the LGPL")
    qt_package = sorted(pathlib.Path(env["ZINF_QT_DOWNLOAD_DIR"]).glob("qt6-base_*.dsc"))[0].stem.split("_")[1]
    for needed_text in (f"zinfarole-{version}-sorgenti.tar.gz", f"qt6-base {qt_package}"):
        if needed_text not in sorgenti:
            fail(f"SORGENTI.txt does not name {needed_text!r}")
    ok(f"the .zip holds the program, LEGGIMI.txt, the licences and SORGENTI.txt naming both sources (qt6-base {qt_package})")

    print(f"windows files test: {passed} passed, 0 failed")


if __name__ == "__main__":
    main()
