#!/usr/bin/env bash
# A film in a real window on a virtual display whose first frame starts QUZ4 through a
# run-and-branch object: the exercise's screen shows in the player's window, the child gives up
# with the mouse (exit code 80), and leaving the frame shows the frame the object names for 80.
set -euo pipefail
program=$1
frameasm=$2
pictures=$3
source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder
cp "$pictures"/k1.pcx "$pictures"/pm.pcx "$pictures"/okey.pcx "$pictures"/nokey.pcx .
# The object's zone covers (5, 5): it runs the exercise as the frame is shown.
printf '%s\n' 'background 1' 'run-branch 1.0 0 0 20 "QUZ4.EXE 1" 75 "WELL.FRM" 80 "AGAIN.FRM"' >start.txt
echo "background 2" >well.txt
echo "background 4" >again.txt
"$frameasm" start.txt START.FRM
"$frameasm" well.txt WELL.FRM
"$frameasm" again.txt AGAIN.FRM
"$frameasm" --film film.glb START.FRM
start_in_window "$program" film

# The exercise's own screen in the player's window: neither the frame's blue nor black.
exercise_shown() { local c; c=$(pixel 100 200); [[ "$c" != "#0000AA" && "$c" != "#000000" ]]; }
failure_shown() { ! cmp -s before.txt screen.txt; }
back_in_player() { [[ "$(pixel 320 175)" == "#000000" && "$(pixel 100 200)" == "#000000" ]]; }
try_again_shown() { [[ "$(pixel 320 175)" == "#AA0000" ]]; }

until_shown exercise_shown || fail "QUZ4's screen is not in the window: $(pixel 100 200)"
cp screen.txt before.txt
xdotool mousemove --window "$window" $(at 320 175)
sleep 0.5
# Both buttons ask for the check; nothing has moved, so the answer is wrong.
xdotool mousedown 3; sleep 0.2; xdotool mousedown 1; sleep 0.5; xdotool mouseup 1; xdotool mouseup 3
until_shown failure_shown || fail "no answer to the check"
sleep 0.5
# The right button gives up; the branch is taken when the viewer leaves the frame.
xdotool mousedown 3; sleep 0.3; xdotool mouseup 3
until_shown back_in_player || fail "the exercise did not end: $(pixel 100 200)"
xdotool key --window "$window" Next
until_shown try_again_shown || fail "the frame after giving up is $(pixel 320 175), not the try-again frame"
xdotool key --window "$window" minus
finish_with 0
echo "window test passed"
