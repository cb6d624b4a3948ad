# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# How the benchmark's scripts turn the values of alternated runs into their
# figures, sourced by bench/run.sh and bench/wine.sh. A list of values is one
# string, blank-separated, in run order.

lines() { tr ' ' '\n' <<<"$1" | awk 'NF'; }
median() { # numbers on stdin, one a line -> their median in format $1
    sort -g | awk -v f="$1" '
        { v[NR] = $1 }
        END { if (NR) printf f, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; else printf "-" }'
}
fmt() { awk -v x="$1" 'BEGIN { a = x < 0 ? -x : x; printf (a >= 1000 ? "%.0f" : a >= 10 ? "%.1f" : "%.3g"), x }'; }
stats() { # values -> "median [min-max]"
    local m lo hi
    lo=$(lines "$1" | sort -g | head -n 1)
    [[ -n $lo ]] || { echo "-"; return; }
    m=$(lines "$1" | median %.6f)
    hi=$(lines "$1" | sort -g | tail -n 1)
    printf '%s [%s-%s]' "$(fmt "$m")" "$(fmt "$lo")" "$(fmt "$hi")"
}
pairwise() { # awk expression of a (first list) and b (second list), the lists
    paste <(lines "$2") <(lines "$3") | awk "NF == 2 { a = \$1; b = \$2; print $1 }"
}
# The median of the run-by-run ratios: runs alternate, so each pair shares
# the machine's state of the moment.
median_ratio() { pairwise '(b > 0) ? a / b : (a > 0 ? 1e9 : 1)' "$1" "$2" | median %.3f; }
