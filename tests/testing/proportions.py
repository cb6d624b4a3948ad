# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The rule of proportions, for the rounds that play the game as a pupil
would: they read a problem as a screen reader gives it and type its answer."""


def hidden_term(values):
    """The hidden term of a : b = c : d, given its four terms as text with
    "X" for the hidden one; 0 when they are not such a problem."""
    if len(values) != 4 or values.count("X") != 1:
        return 0
    a, b, c, d = [None if v == "X" else int(v) for v in values]
    if a is None:
        return b * c // d
    if b is None:
        return a * d // c
    if c is None:
        return a * d // b
    return b * c // a
