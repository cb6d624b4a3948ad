#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The NSIS installer speaks the system's language: Italian on an Italian
# system (LANG=it_IT.UTF-8, from which Wine takes Windows' language), English
# on any other. What a page says is read from Wine's own trace of the
# windows it makes (WINEDEBUG=+win names every control's text): the licence
# page, the question before quitting, the question when the game is already
# installed, and the uninstaller's pages to the end. Saying yes to replacing
# the installed game and then quitting leaves it installed.
#
# Usage: installer_language_test.sh PATH/TO/zinfarole-VERSION-setup.exe
# Exit status: 0 when every check passes, 1 on the first failure.

set -u

SETUP="${1:-}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../checks.sh"

checks_begin "windows installer language test"
pid=""
on_exit() { stop_pid "$pid"; }
show_on_failure "texts on show=$work/texts"

[ -f "$SETUP" ] || fail "no installer to test: '$SETUP'"
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run the Windows tests with ./scripts/windows test"
require_tools xdotool python3
locale -a 2>/dev/null | grep -qix 'it_IT.utf-\?8' ||
    fail "no Italian locale on this system (scripts/windows generates it_IT.UTF-8)"
source "$HERE/installed.sh"
x() { timeout 10 "$@"; }

# Every text the traced program gave a window, one a line, decoded from the
# trace's escapes (\00e8 is è).
texts() {
    python3 - "$work/trace" >"$work/texts" <<'PY'
import re, sys
seen = []
for m in re.finditer(r'L"((?:[^"\\]|\\.)*)"', open(sys.argv[1], encoding="utf-8", errors="replace").read()):
    t = re.sub(r"\\([0-9a-f]{4})", lambda e: chr(int(e.group(1), 16)), m.group(1))
    t = t.replace('\\"', '"').replace("\\n", "\n").replace("\\\\", "\\")
    if t and t not in seen:
        seen.append(t)
print("\n".join(seen))
PY
}
has_text() { texts && grep -qxF -- "$1" "$work/texts"; }
# An installer's caption ends with a blank.
window_named() { win="$(x xdotool search --onlyvisible --name "^$1 ?\$" 2>/dev/null | tail -n 1)"; [ -n "$win" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# start LANG PROGRAM: runs an installer or uninstaller on a system in LANG,
# tracing its windows.
start() {
    local lang=$1
    shift
    : >"$work/trace"
    LANG="$lang" LC_ALL="$lang" WINEDEBUG=+win "$HERE/wine.sh" "$@" >/dev/null 2>"$work/trace" &
    pid=$!
}
# expect_texts WHAT TEXT...: every TEXT is on show within 30 s.
expect_texts() {
    local what=$1 text
    shift
    for text in "$@"; do
        wait_for 30 has_text "$text" || fail "$what: no text '$text'"
    done
}
# press KEY: to the installer's topmost window.
press() {
    x xdotool windowactivate --sync "$win" >/dev/null 2>&1 || x xdotool windowfocus --sync "$win"
    sleep 0.3
    x xdotool key "$1"
}
# quit CAPTION QUESTION: Escape asks QUESTION before quitting; Enter says yes.
quit() {
    press Escape
    expect_texts "quitting" "$2"
    press Return
    wait_for 30 ended || fail "the installer did not end after yes to '$2'"
    wait "$pid"
    pid=""
}
# The uninstaller copies itself away and runs from there: the window, not the
# process started, tells when it has ended.
gone() { ! window_named "$1"; }

# Start from no installation.
quiet_uninstall >/dev/null 2>&1

# --- a fresh installation: the licence page, then quitting, in both languages.
# lang  caption  licence title  accept button  the line above the licence  quitting question
while IFS='|' read -r lang caption title accept intro question; do
    start "$lang" "$SETUP"
    wait_for 90 window_named "$caption" || fail "$lang: no installer window '$caption'"
    expect_texts "$lang licence page" "$title" "$accept" "$intro"
    pass "$lang: '$caption' shows '$title' with '$accept'"
    quit "$caption" "$question"
    pass "$lang: and asks '$question' before quitting"
    [ ! -e "$install_dir" ] || fail "$lang: quitting left '$install_dir'"
done <<'EOF_PAGES'
it_IT.UTF-8|Installazione di Giocare con le zinfarole|Accordo di licenza|&Accetto|Il gioco è software libero secondo la GNU General Public License, versione 3 o successiva: segue il suo testo ufficiale, in inglese.|Sei sicuro di voler interrompere l'installazione di Giocare con le zinfarole ?
C.UTF-8|Giocare con le zinfarole Setup|License Agreement|I &Agree|The game is free software under the GNU General Public License, version 3 or later, whose official text follows.|Are you sure you want to quit Giocare con le zinfarole Setup?
EOF_PAGES

# --- already installed: the question whether to replace it, in Italian.
timeout 120 "$HERE/wine.sh" "$SETUP" /S || fail "the silent installation ended with status $?"
start it_IT.UTF-8 "$SETUP"
expect_texts "installing again" "Giocare con le zinfarole è già installato. Rimuovere la versione installata e proseguire?"
wait_for 30 window_named "Installazione di Giocare con le zinfarole" || fail "no window with the question"
press Escape
wait_for 30 ended || fail "the installer did not end after Cancel to the question"
pid=""
[ -f "$install_dir/zinfarole.exe" ] || fail "Cancel removed the installed game"
pass "it_IT.UTF-8: an installed game brings the question in Italian; Cancel keeps it"

# OK to the question, then quitting at the licence page: the installed game
# is removed only when the new one is being installed, so it is still there.
start it_IT.UTF-8 "$SETUP"
expect_texts "installing again" "Giocare con le zinfarole è già installato. Rimuovere la versione installata e proseguire?"
wait_for 30 window_named "Installazione di Giocare con le zinfarole" || fail "no window with the question"
press Return
expect_texts "after OK" "Accordo di licenza"
wait_for 30 window_named "Installazione di Giocare con le zinfarole" || fail "no licence page after OK"
quit "Installazione di Giocare con le zinfarole" "Sei sicuro di voler interrompere l'installazione di Giocare con le zinfarole ?"
[ -f "$install_dir/zinfarole.exe" ] && [ -f "$install_dir/Uninstall.exe" ] ||
    fail "OK, then quitting, removed the installed game: $(find "$install_dir" 2>/dev/null)"
[ -n "$(reg_value "$UNINSTALL_ROOT\\zinfarole" DisplayName)" ] || fail "OK, then quitting, removed the installed game's entry"
pass "it_IT.UTF-8: OK to the question, then quitting, leaves the installed game as it was"

# --- the uninstaller, in Italian.
start it_IT.UTF-8 "$install_dir/Uninstall.exe"
wait_for 90 window_named "Disinstallazione di Giocare con le zinfarole" ||
    fail "no uninstaller window 'Disinstallazione di Giocare con le zinfarole'"
expect_texts "the uninstaller" "Disinstalla il programma Giocare con le zinfarole." "&Disinstalla" "Annulla"
pass "it_IT.UTF-8: the uninstaller's page is Italian"
press Escape
expect_texts "quitting the uninstaller" "Sei sicuro di voler interrompere la disinstallazione di Giocare con le zinfarole?"
press Return
wait_for 30 gone "Disinstallazione di Giocare con le zinfarole" || fail "the uninstaller did not end after yes"
pass "it_IT.UTF-8: and asks in Italian before quitting"
stop_pid "$pid"
pid=""

# Through to the end: every text on its pages an uninstaller's.
start it_IT.UTF-8 "$install_dir/Uninstall.exe"
wait_for 90 window_named "Disinstallazione di Giocare con le zinfarole" || fail "no uninstaller window"
expect_texts "the uninstaller" "&Disinstalla"
press Return
expect_texts "the uninstaller's end" "Disinstallazione completata" "Completato"
# The texts given to its windows (not the file's description, which it
# shares with the installer).
installation="$(grep -v GetProcessDefaultLayout "$work/trace" | grep -o 'L"[^"]*"' | grep -i 'installazione' |
    grep -vi 'disinstallazione' | sort -u)"
[ -z "$installation" ] || fail "the uninstaller speaks of an installation: $installation"
pass "it_IT.UTF-8: the uninstaller ends with 'Disinstallazione completata', 'Completato', no word of an installation"
wait_for 30 window_named "Disinstallazione di Giocare con le zinfarole" && press Return
wait_for 60 eval '[ ! -e "$install_dir" ]' || fail "the uninstaller left '$install_dir'"
wait_for 30 gone "Disinstallazione di Giocare con le zinfarole" || fail "the uninstaller did not close"
stop_pid "$pid"
pid=""

checks_done
