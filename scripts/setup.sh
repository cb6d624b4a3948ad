#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared set-up for the scripts: installs the Debian packages that are
# missing and builds into a folder. Sourced by scripts/play, scripts/test and
# the others; run directly, it installs what the named parts need:
#   scripts/setup.sh [build] [test] [bench] [package] [arm64]

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Where the scripts keep what later runs reuse (the cross Qt, the Debian 13
# trees, the Wine prefix): the user's cache, fixed by the first script of a
# run, so that the private XDG_CACHE_HOME a test's X session sets does not
# make a test build them again in a throwaway folder.
export ZINF_CACHE="${ZINF_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zinfarole}"

# What the game needs to build and to look right: the compiler, and the
# Build-Depends of debian/control, read from there (debhelper-compat is
# debhelper's; versions, architectures and build profiles are dropped).
build_depends() {
    awk '/^Build-Depends:/ { on = 1; sub(/^[^:]*:/, ""); print; next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' "$1" |
        tr ',' '\n' | sed -e 's/|.*//' -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' \
            -e 's/:[a-z]*//' | awk 'NF { print ($1 == "debhelper-compat" ? "debhelper" : $1) }'
}
mapfile -t BUILD_PACKAGES < <(echo g++; build_depends "$ROOT/debian/control")
# What makes the end-time beep heard on a desktop's sound server.
SOUND_PACKAGES=(libcanberra-pulse sound-theme-freedesktop)
# What the tests add: a private X display with a window manager to drive
# (openbox, and Xfce's, whose settings daemon is xfconf), and a
# private D-Bus session with the accessibility bus that screen readers listen on,
# and the screen reader itself speaking through speech-dispatcher, whose generic
# output module writes what it would say; a Wayland desktop (weston with
# XWayland) with Qt's Wayland plugin; a sound server to record and the X bell to
# hear; window photographs (xwd, read by ImageMagick); the licence linter, and
# git, which tells it and the layout check the files of the repository.
TEST_PACKAGES=(xvfb xauth openbox xfwm4 xfconf xdotool x11-utils wmctrl
               dbus-daemon dbus-bin dbus-session-bus-common at-spi2-core python3-pyatspi
               orca speech-dispatcher
               weston xwayland qt6-wayland pulseaudio pulseaudio-utils sox x11-xkb-utils
               "${SOUND_PACKAGES[@]}" x11-apps imagemagick python3 reuse git)
# What the benchmark adds: ImageMagick's import to look at the painted window,
# and perl to time the launch; for the page in a browser, Chromium (and
# Node.js with npm for its driver, below) (bench/web.sh).
BENCH_PACKAGES=(xvfb xauth openbox xdotool x11-utils imagemagick perl chromium)
# What scripts/package-check adds: the tools that build a Debian package
# and check it (hardening-check and debrepro are in devscripts), the trees
# its installed checks run in (mmdebstrap; arch-test and qemu-user-static for
# the arm64 tree) and the tools that run them there.
PACKAGE_CHECK_PACKAGES=(dpkg-dev debhelper fakeroot file lintian devscripts diffoscope-minimal faketime disorderfs
                        appstream appstream-compose desktop-file-utils reuse
                        mmdebstrap arch-test qemu-user-static autopkgtest piuparts)
# What the arm64 package is cross-built with (after `dpkg --add-architecture
# arm64`): the cross compiler and the arm64 build dependencies that are not
# tools; debian/control's others (cmake, Qt's moc, uic and rcc) are this
# machine's own.
ARM64_PACKAGES=(crossbuild-essential-arm64 pkg-config:arm64 qt6-base-dev:arm64 libgl-dev:arm64
                libcanberra-dev:arm64 libxcb1-dev:arm64)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Installing packages needs root or sudo: $*" >&2
        return 1
    fi
}

# Another apt (a desktop's updater, a parallel job) may hold the dpkg lock:
# wait for it rather than fail. Our own jobs (CI builds the cross Qt beside
# the tests) take turns, since apt-get update does not wait for the lock on
# its package lists.
apt_get() {
    local lock="$ZINF_CACHE/apt.lock"
    mkdir -p "$(dirname "$lock")"
    (
        flock 8
        as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"
    ) 8>>"$lock"
}

# ensure_arm64: adds the arm64 architecture to dpkg, as a cross build needs
# (a change to this machine like installing a package: apt then also fetches
# arm64 package lists), then installs the arm64 build packages.
ensure_arm64() {
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        echo "Adding the arm64 architecture to dpkg (dpkg --add-architecture arm64)"
        as_root dpkg --add-architecture arm64
        apt_get update -qq
    fi
    ensure_packages "${ARM64_PACKAGES[@]}"
}

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt_archive SUITE: the address of the Debian archive that apt's sources name
# for SUITE (bookworm, bookworm-security...), then the keyring that signs it
# if the sources name one: "URI [KEYRING]". Prints nothing when none does.
# One-line sources first, then deb822 stanzas.
apt_archive() {
    local suite=$1 uri keyring="" stanza
    uri="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
           sed -e 's/\[[^]]*\]//' |
           awk -v c="$suite" '$1 == "deb" && $3 == c { print $2; exit }' || true)"
    if [ -z "$uri" ]; then
        stanza="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
                  awk -v RS= -v c="$suite" '
                      /(^|\n)Types:[^\n]*deb([ \n]|$)/ && $0 ~ ("(^|\n)Suites:([^\n]*[ ])?" c "([ \n]|$)") { print; exit }' || true)"
        uri="$(printf '%s\n' "$stanza" | awk '/^URIs:/ { print $2; exit }')"
        keyring="$(printf '%s\n' "$stanza" | awk '/^Signed-By:/ { print $2; exit }')"
    fi
    [ -n "$uri" ] && echo "$uri${keyring:+ $keyring}"
    return 0
}

# build_into DIR [cmake options...]
build_into() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ROOT/$dir" --parallel "$(nproc)"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    wanted=()
    for part in "${@:-build}"; do
        case $part in
            build) wanted+=("${BUILD_PACKAGES[@]}") ;;
            test) wanted+=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
            bench)
                wanted+=("${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}")
                # The browser driver's npm: Debian's, unless the machine has
                # Node.js with npm from elsewhere, which Debian's npm would
                # conflict with.
                command -v npm >/dev/null 2>&1 || wanted+=(nodejs npm) ;;
            package) wanted+=("${BUILD_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}") ;;
            arm64) ensure_arm64 ;;
            *) echo "usage: $0 [build] [test] [bench] [package] [arm64]" >&2; exit 2 ;;
        esac
    done
    ensure_packages "${wanted[@]}"
fi
