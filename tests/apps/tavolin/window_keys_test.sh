#!/usr/bin/env bash
# tavolin in a real window on a virtual display with a window manager (openbox), the display
# setting left unset: the window opens by itself, its title names the program and the film, and
# the child a frame starts while it runs; Alt+Enter makes it fullscreen (the 4:3 picture between
# black bars) and back, F12 writes a screenshot, and neither key reaches the player (any key it
# read would end this one-frame film). The child runs on the window's clock. Nothing is said on
# standard error but the screenshots, not even by the sound libraries on a host without sound.
set -euo pipefail
program=$1
frameasm=$2
child=$3
source "$(dirname "$0")/../../support/window_test.sh"
under_xvfb "$0" "$@"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup installs it)"
# The leak checker's list of what it let pass would be more standard error.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0"

work=$(mktemp -d)
manager=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$manager" ]] && kill "$manager" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
openbox >/dev/null 2>&1 &
manager=$!
child_film "$frameasm" "$child"
export TAVOLIN_SHOTS=$work
start_in_window env -u TAVOLIN_DISPLAY -u SDL_AUDIODRIVER "$program" film
xdotool windowactivate --sync "$window"

title() { xdotool getwindowname "$window"; }
titled() { [[ "$(title)" == "$1" ]]; }
until_titled() { for _ in $(seq 60); do titled "$1" && return 0; sleep 0.5; done; return 1; }
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
until_geometry() { for _ in $(seq 60); do [[ "$(geometry)" == "$1" ]] && return 0; sleep 0.5; done; return 1; }
frame_shown() { [[ "$(pixel 320 175)" == "#0000AA" ]]; }
# The whole screen: the picture in the middle, black bars at the sides (1400 x 800 holds a 4:3
# picture 1066 wide).
grab_screen() { import -window root screen.png; /usr/bin/convert screen.png -depth 8 txt:screen.txt; }
barred() { grab_screen; [[ "$(pixel 700 400)" == "#0000AA" && "$(pixel 40 400)" == "#000000" && "$(pixel 1360 400)" == "#000000" ]]; }

until_shown frame_shown || fail "the frame is $(pixel 320 175), not blue"
until_titled "Tavolin - TAVOLIN film" || fail "the title is \"$(title)\""
windowed=$(geometry)

xdotool key alt+Return
until_geometry "WIDTH=1400 HEIGHT=800 " || fail "not fullscreen: $(geometry)"
for _ in $(seq 60); do barred && break; sleep 0.5; done
barred || fail "fullscreen shows $(pixel 700 400) in the middle, $(pixel 40 400) and $(pixel 1360 400) at the sides"
xdotool key alt+Return
until_geometry "$windowed" || fail "not back from fullscreen: $(geometry), was $windowed"

xdotool key F12
for _ in $(seq 60); do [[ -s tavolin-001.png ]] && break; sleep 0.5; done
[[ "$(identify -format '%wx%h' tavolin-001.png 2>/dev/null)" == "640x350" ]] || fail "no 640x350 screenshot"
/usr/bin/convert tavolin-001.png -depth 8 txt:shot.txt
grep -q '^320,175: .*#0000AA' shot.txt || fail "the screenshot does not show the frame"
xdotool key F12
for _ in $(seq 60); do [[ -s tavolin-002.png ]] && break; sleep 0.5; done
[[ -s tavolin-002.png ]] || fail "the second screenshot is not tavolin-002.png"
until_shown frame_shown || fail "a window key reached the player: the frame is $(pixel 320 175)"

# The child the frame's object starts: its caption joins the title while it runs.
xdotool mousemove --window "$window" $(at 310 160) click 1
until_titled "Tavolin - TAVOLIN film > EXECCHLD 75 report" || fail "with the child the title is \"$(title)\""
xdotool key x Return
until_titled "Tavolin - TAVOLIN film" || fail "after the child the title is \"$(title)\""
# The frame the child's exit code chose comes with the next key.
branched() { [[ "$(pixel 320 175)" == "#00AA00" ]]; }
xdotool key Next
until_shown branched || fail "the frame after the child's code 75 is $(pixel 320 175), not green"
xdotool key minus
finish_with 0
grep -q "^clock=window$" out.txt || fail "the child did not run on the window's clock: $(cat out.txt)"
expected="screenshot $work/tavolin-001.png
screenshot $work/tavolin-002.png"
[[ "$(cat err.txt)" == "$expected" ]] || fail "standard error holds more than the screenshots"
echo "window keys test passed"
