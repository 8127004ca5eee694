#!/usr/bin/env bash
# tavolin in a real window on a virtual display: a two-frame film walked with keys injected by
# xdotool, the window's picture showing each frame's background, and the show ended with '-'.
set -euo pipefail
program=$1
frameasm=$2
source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder
echo "background 1" >a.txt
echo "background 2" >b.txt
"$frameasm" a.txt A.FRM
"$frameasm" b.txt B.FRM
"$frameasm" --film film.glb A.FRM B.FRM
start_in_window "$program" film

# The colour in the middle of the frame window.
blue() { [[ "$(pixel 320 175)" == "#0000AA" ]]; }
green() { [[ "$(pixel 320 175)" == "#00AA00" ]]; }
until_shown blue || fail "the first frame is $(pixel 320 175), not blue"
xdotool key --window "$window" Next
until_shown green || fail "the second frame is $(pixel 320 175), not green"
xdotool key --window "$window" minus
finish_with 0
grep -q "Belmarix Tavolin v1.30" out.txt || fail "no banner"
echo "window test passed"
