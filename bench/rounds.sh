# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the load benchmarks: the rounds, and the awk functions their tables share.

# run_rounds: the script's one_round N for N from 1 to $rounds, each appending its result
# lines to a fresh $work/results.
run_rounds() {
  : >"$work/results"
  round=1
  while [ "$round" -le "$rounds" ]; do
    one_round "$round"
    round=$((round + 1))
  done
}

# The median of a list of numbers given as one string, and a ratio to two places ("-"
# over nothing), for the front of an awk program.
STATS_AWK='
  function median(list, n,   i, j, t, v) {
    n = split(list, v, " ")
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) {
      t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }'
