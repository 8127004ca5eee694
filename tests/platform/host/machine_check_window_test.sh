#!/usr/bin/env bash
# The machine check program in a real window on a virtual display: a key and a click injected
# with xdotool reach it, and a screenshot of the real window shows what it drew.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"

in_fresh_folder
start_in_window "$program"

echoed() { awk -F'[,:]' '$1>=16 && $1<24 && $2>=112 && $2<126' screen.txt | grep -c '#FFFFFF' || true; }
bars_shown() { [[ "$(pixel 20 25)" == "#000000" && "$(pixel 60 25)" == "#0000AA" && "$(pixel 620 25)" == "#FFFFFF" ]]; }
mark_shown() { [[ "$(pixel 321 201)" == "#FF5555" ]]; }
key_shown() { (( $(echoed) > 5 )); }

until_shown bars_shown || fail "colour bars are $(pixel 20 25) $(pixel 60 25) $(pixel 620 25)"
xdotool key --window "$window" x
until_shown key_shown || fail "the key typed into the window was not echoed"
xdotool mousemove --window "$window" $(at 321 201) click 1
until_shown mark_shown || fail "no mark where the click was: $(pixel 321 201)"
xdotool key --window "$window" Escape
finish_with 1  # one key before Esc
echo "window test passed"
