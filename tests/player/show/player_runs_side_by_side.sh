#!/usr/bin/env bash
# The player-run benchmarks (player_run_bench) for several builds in one run, for scripts/bench:
#
#   player_runs_side_by_side.sh PLAYER_RUN_BENCH ROUNDS NAME=BIN_DIR...
#
# Each round runs the benchmarks once for every build in turn (A B A B ...), so that a busy
# machine weighs on all of them alike; the table gives each build's median over the rounds and
# the ratio of the last build's to the first's.
set -euo pipefail
bench=$(realpath "$1")
rounds=$2
shift 2
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq "$rounds"); do
  for column in "$@"; do
    TAVOLIN_BENCH_PLAYER="${column#*=}/tavolin" "$bench" --benchmark_format=csv 2>/dev/null |
      awk -F, -v build="${column%%=*}" '$1 ~ /^"BM_/ { gsub(/"/, "", $1); print build "," $1 "," $3 "," $5 }' >>"$results"
  done
done
awk -F, -v builds="$*" '
  BEGIN { n = split(builds, list, " "); for (i = 1; i <= n; ++i) { sub(/=.*/, "", list[i]) } }
  { key = $2 SUBSEP $1; values[key] = values[key] " " $3; unit[$2] = $4; if (!($2 in seen)) { seen[$2] = 1; order[++rows] = $2 } }
  function median(s,   v, m, i, j, t) {
    m = split(s, v, " ")
    for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    header = "| benchmark |"; rule = "|---|"
    for (i = 1; i <= n; ++i) { header = header " " list[i] " |"; rule = rule "---|" }
    print header " ratio |"; print rule "---|"
    for (r = 1; r <= rows; ++r) {
      line = "| " order[r] " |"
      for (i = 1; i <= n; ++i) { m[i] = median(values[order[r] SUBSEP list[i]]); line = line sprintf(m[i] >= 100 ? " %.0f %s |" : " %.3g %s |", m[i], unit[order[r]]) }
      print line sprintf(" %.2f |", m[1] > 0 ? m[n] / m[1] : 0)
    }
  }' "$results"
