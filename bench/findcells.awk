# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Reads "convert PICTURE -depth 8 txt:-" and prints the centres of the nine
# cells as "x,y": the cell letters are drawn in RGB 3A 6E A5; the letters of a
# column (a row) lie apart from those of the next.
NR > 1 {
    split($1, at, /[,:]/)
    s = $0; sub(/^[^(]*\(/, "", s); sub(/\).*$/, "", s); split(s, c, ",")
    if ((c[1] - 58) ^ 2 + (c[2] - 110) ^ 2 + (c[3] - 165) ^ 2 < 300) { xs[at[1] + 0] = 1; ys[at[2] + 0] = 1 }
}
# The centres of the runs of values in set that lie more than 8 apart; their
# number.
function clusters(set, centre,    v, n, lo, prev, list, count, i, j) {
    n = 0
    for (v in set) list[++n] = v + 0
    for (i = 2; i <= n; i++) { v = list[i]; j = i - 1; while (j > 0 && list[j] > v) { list[j + 1] = list[j]; j-- } list[j + 1] = v }
    count = 0
    for (i = 1; i <= n; i++) {
        if (i == 1 || list[i] - prev > 8) { if (i > 1) centre[count] = int((lo + prev) / 2); count++; lo = list[i] }
        prev = list[i]
    }
    if (n > 0) centre[count] = int((lo + prev) / 2)
    return count
}
END {
    if (clusters(xs, cx) != 3 || clusters(ys, cy) != 3) exit 1
    for (r = 1; r <= 3; r++) for (k = 1; k <= 3; k++) printf "%d,%d\n", cx[k], cy[r]
}
