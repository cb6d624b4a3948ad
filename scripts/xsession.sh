# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# A private X display with a window manager, for the tests, the screenshots,
# the package check and the benchmark. Sourced, not run:
#
#   source scripts/xsession.sh
#   xsession_start WORKDIR [--screen WxHxDEPTH] [--no-wm | --wm xfwm4]
#   ...                    # X clients started here find the display
#   xsession_stop          # also safe from an EXIT trap, and twice
#
# xsession_start starts Xvfb on a display number it picks itself
# (-displayfd), so parallel runs and the developer's own display never
# collide; 96 dpi, no TCP, no reset when the last client leaves. The screen
# is 1280x1024x24 unless --screen says otherwise. Then, unless --no-wm, it
# starts openbox (or, with --wm xfwm4, Xfce's window manager, with the private
# D-Bus session its settings daemon needs) and waits until it manages the
# screen. Logs go to WORKDIR/xvfb.log and WORKDIR/openbox.log (or
# xfwm4.log). Private XDG_CONFIG_HOME,
# XDG_CACHE_HOME and XDG_RUNTIME_DIR under WORKDIR keep the user's own
# settings out.
#   It exports DISPLAY and those three XDG_* variables (with xfwm4 also
#   DBUS_SESSION_BUS_ADDRESS) and unsets WAYLAND_DISPLAY. It sets
#   XSESSION_XVFB_PID and XSESSION_WM_PID (empty with --no-wm), and with xfwm4
#   XSESSION_BUS_PID; all are children of the calling shell.
#   Returns 0 once the display (and the window manager) is ready; 77 when Xvfb
#   or the window manager is not installed (nothing started; scripts/setup.sh
#   lists the packages); 1 when either did not start within 10 s, after printing its log
#   to stderr and stopping what it had started.
#
# xsession_stop stops the window manager, its bus, then the X server, by their PIDs
# through scripts/stop_pid.sh, and forgets them. It touches no other process.
#
# Every wait is bounded. Needs xvfb, xauth, openbox and x11-utils (xprop).

source "$(dirname "${BASH_SOURCE[0]}")/stop_pid.sh"

XSESSION_XVFB_PID=""
XSESSION_WM_PID=""
XSESSION_BUS_PID=""

xsession_start() {
    local work=$1 screen=1280x1024x24 wm=openbox i display="" bus=""
    shift
    while (($#)); do
        case $1 in
            --screen) screen=$2; shift 2 ;;
            --no-wm) wm=""; shift ;;
            --wm)
                case $2 in
                    openbox | xfwm4) wm=$2; shift 2 ;;
                    *) echo "xsession_start: unknown window manager $2" >&2; return 2 ;;
                esac ;;
            *) echo "xsession_start: unknown option $1" >&2; return 2 ;;
        esac
    done
    command -v Xvfb >/dev/null 2>&1 || { echo "xsession: Xvfb is not installed" >&2; return 77; }
    if [ -n "$wm" ] && ! { command -v "$wm" && command -v xprop; } >/dev/null 2>&1; then
        echo "xsession: $wm or xprop is not installed" >&2
        return 77
    fi

    mkdir -p "$work"
    : >"$work/display"
    # Xvfb writes the number of the display it took once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    XSESSION_XVFB_PID=$!
    for ((i = 0; i < 100; i++)); do
        read -r display <"$work/display" 2>/dev/null || true
        [[ $display =~ ^[0-9]+$ ]] && break
        kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! [[ $display =~ ^[0-9]+$ ]]; then
        cat "$work/xvfb.log" >&2
        echo "xsession: Xvfb did not start" >&2
        xsession_stop
        return 1
    fi
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY

    mkdir -p "$work/config" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"

    [ -n "$wm" ] || return 0
    if [ "$wm" = xfwm4 ]; then
        # xfwm4 reads its settings from xfconfd, which D-Bus starts on demand:
        # a bus of this session's own, so that the user's settings stay out.
        : >"$work/bus"
        dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
        XSESSION_BUS_PID=$!
        for ((i = 0; i < 100; i++)); do
            read -r bus <"$work/bus" 2>/dev/null || true
            [ -n "$bus" ] && break
            sleep 0.1
        done
        export DBUS_SESSION_BUS_ADDRESS="$bus"
        xfwm4 --compositor=off --sm-client-disable >"$work/xfwm4.log" 2>&1 &
    else
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
    fi
    XSESSION_WM_PID=$!
    # A window manager that follows the desktop's conventions announces
    # itself on the root window.
    for ((i = 0; i < 100; i++)); do
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$XSESSION_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/$wm.log" >&2
    echo "xsession: $wm did not start on $DISPLAY" >&2
    xsession_stop
    return 1
}

xsession_stop() {
    stop_pid "$XSESSION_WM_PID"
    XSESSION_WM_PID=""
    stop_pid "$XSESSION_BUS_PID"
    XSESSION_BUS_PID=""
    stop_pid "$XSESSION_XVFB_PID"
    XSESSION_XVFB_PID=""
}
