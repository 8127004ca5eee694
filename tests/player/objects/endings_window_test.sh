#!/usr/bin/env bash
# tavolin in a real window on a virtual display, closed as a window manager closes it: with the
# plotter object's plotter open, and while a child runs (its screen saved, the swap file made,
# there being no expanded memory). Each time the show ends with exit code 0 and leaves no
# temporary file and no process behind.
set -euo pipefail
program=$1
frameasm=$2
child=$3
close_window=$4
fonts=$5

source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder
ln "$child" exec_child 2>/dev/null || cp "$child" exec_child
cp "$fonts"/trip.chr "$fonts"/scri.chr "$fonts"/litt.chr .
printf '%s\n' 'background 3' 'plotter 1.0 0 0 20' '  formula "sin(X1)"' 'end' >plot.txt
printf '%s\n' 'background 1' 'run-branch 1.0 0 0 20 "EXEC_CHILD 0" 7 "RUN.FRM"' >run.txt
"$frameasm" plot.txt PLOT.FRM
"$frameasm" run.txt RUN.FRM
"$frameasm" --film plot.glb PLOT.FRM
"$frameasm" --film run.glb RUN.FRM

temporary_files() { find . -maxdepth 1 -name '*.tmp' | wc -l; }
until_files() {
  for _ in $(seq 300); do
    (( $(temporary_files) == $1 )) && return 0
    sleep 0.1
  done
  return 1
}
# Processes of the show still there (not zombies), by the mark in their environment.
processes_left() {
  local n=0 p
  for p in /proc/[0-9]*; do
    grep -qz "^TAVOLIN_TEST_MARK=$work$" "$p/environ" 2>/dev/null || continue
    [[ "$(awk '{print $3}' "$p/stat" 2>/dev/null)" == Z ]] || n=$((n + 1))
  done
  echo "$n"
}

export TAVOLIN_TEST_MARK=$work
for film in plot run; do
  TAVOLIN_EMS_KB=0 start_in_window "$program" "$film"
  expected=$([[ $film == plot ]] && echo 1 || echo 2)
  until_files "$expected" || fail "$film: $(temporary_files) temporary files, not $expected"
  "$close_window" "$window"
  finish_with 0
  (( $(temporary_files) == 0 )) || fail "$film: left $(ls ./*.tmp)"
  for _ in $(seq 100); do
    (( $(processes_left) == 0 )) && break
    sleep 0.1
  done
  (( $(processes_left) == 0 )) || fail "$film: processes left"
done
echo "window test passed"
