#!/usr/bin/env bash
# The programs' own figures, for scripts/bench, on a display (run under Xvfb):
#
#   program_bench.sh WINDOW_WATCH FRAMEASM NAME=BIN_DIR...
#
# one column per build (BIN_DIR holds its tavolin), measured in turn in this one run:
# - the headless start of tavolin on an empty film (the mean of 100 runs);
# - the window: start to the film's first frame shown (the median of 9 runs, window_watch);
# - the window: processor time while a still frame is shown for 20 s (all its threads);
# - the window's peak memory (/usr/bin/time -v: open, show a frame, end).
set -euo pipefail
watch=$(realpath "$1")
frameasm=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$frameasm" --film empty.glb
echo "background 1" >a.txt
"$frameasm" a.txt A.FRM
"$frameasm" --film film.glb A.FRM

headless_start() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq 100); do TAVOLIN_DISPLAY=headless "$1/tavolin" empty.glb >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.1f ms", ns / 100 / 1e6 }'
}

window_start() {
  for _ in $(seq 9); do
    TAVOLIN_DISPLAY=window "$watch" 0000AA 0 "$1/tavolin" film.glb 2>/dev/null | awk '/^shown_ms/ { print $2 }'
  done | sort -n | awk '{ v[NR] = $1 } END { printf "%.0f ms", v[int((NR + 1) / 2)] }'
}

still_frame() {
  TAVOLIN_DISPLAY=window "$watch" 0000AA 20 "$1/tavolin" film.glb 2>/dev/null |
    awk '/^idle_cpu_percent/ { printf "%.2f %% of a CPU", $2 }'
}

peak_memory() {
  /usr/bin/time -v env TAVOLIN_DISPLAY=window "$1/tavolin" film.glb -t1 2>&1 >/dev/null |
    awk '/Maximum resident set size/ { printf "%.0f MB", $NF / 1024 }'
}

rows=("headless start of tavolin on an empty film|headless_start"
      "window: start to the film's first frame shown|window_start"
      "window: a still frame shown for 20 s|still_frame"
      "window: peak memory|peak_memory")
header="| |" rule="|---|"
for column in "$@"; do header+=" ${column%%=*} |"; rule+="---|"; done
echo "$header"
echo "$rule"
for row in "${rows[@]}"; do
  line="| ${row%%|*} |"
  for column in "$@"; do line+=" $("${row##*|}" "${column#*=}") |"; done
  echo "$line"
done
