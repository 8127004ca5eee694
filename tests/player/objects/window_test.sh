#!/usr/bin/env bash
# tavolin in a real window on a virtual display: a click injected with xdotool on a run-and-branch
# object runs the test child on this platform in the same window (its box is seen there), a key
# typed into the window reaches the child, and its exit code 75 takes the film to the frame the
# object's table names.
set -euo pipefail
program=$1
frameasm=$2
child=$3

source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder
# The object's zone does not cover (5, 5), so it waits.
child_film "$frameasm" "$child"

start_in_window "$program" film

# The frame: blue, the object's marker in colour 12 at its corner.
frame_shown() { [[ "$(pixel 320 175)" == "#0000AA" && "$(pixel 300 150)" == "#FF5555" ]]; }
# The child: its box in colour 12 on its own black screen.
child_shown() { [[ "$(pixel 440 125)" == "#FF5555" && "$(pixel 320 175)" == "#000000" ]]; }
# The key the child read, echoed on the line after "CHILD".
echoed() { (( $(awk -F'[,:]' '$1<8 && $2>=14 && $2<28' screen.txt | grep -vc '#000000' || true) > 5 )); }
branched() { [[ "$(pixel 320 175)" == "#00AA00" ]]; }

until_shown frame_shown || fail "the frame is $(pixel 320 175) with $(pixel 300 150) at the object"
xdotool mousemove --window "$window" $(at 310 160) click 1
until_shown child_shown || fail "the child's box is not in the window: $(pixel 440 125) $(pixel 320 175)"
xdotool key --window "$window" x
until_shown echoed || fail "the key typed into the window did not reach the child"
xdotool key --window "$window" Return
sleep 1
xdotool key --window "$window" Next
until_shown branched || fail "the frame after the child's code 75 is $(pixel 320 175), not green"
xdotool key --window "$window" minus
finish_with 0
grep -q "^keys=x$" out.txt || fail "the child did not report the key: $(cat out.txt)"
echo "window test passed"
